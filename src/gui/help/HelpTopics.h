#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class HelpBrowser;
class QRadioButton;

// The topics of the 知识 or 帮助 page: one radio button per page of the help file, and the
// browser that shows the page of the ticked button.
class HelpTopics final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpTopics)

public:
    // `buttons` and `pages` go together, in order.
    HelpTopics(QObject *parent, const QList<QRadioButton *> &buttons, const QStringList &pages,
               HelpBrowser *browser, QString runDir);

    // What entering the page does: the help file is made current, then the page of the ticked
    // topic is shown.
    void enter();

private:
    struct Choice {
        QRadioButton *button;
        QString page;
    };

    void show(const QString &page);

    QList<Choice> m_choices;
    HelpBrowser *m_browser;
    QString m_runDir;
};
