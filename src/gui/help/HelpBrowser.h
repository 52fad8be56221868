#pragma once

#include <QTextBrowser>

// A browser box that reads its pages and pictures from inside a compiled help file, by
// addresses of the form its:<file>::<page>; links and pictures of a page are found
// relative to it.
class HelpBrowser final : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    // Shows the page of that address, read again from the file even when it is shown.
    void showAddress(const QString &address);

    QVariant loadResource(int type, const QUrl &name) override;
};
