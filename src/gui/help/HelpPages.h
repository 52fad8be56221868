#pragma once

#include <QList>
#include <QObject>
#include <QString>

class HelpBrowser;
class QRadioButton;

namespace Ui
{
class KnowledgePage;
class HelpPage;
} // namespace Ui

// The 知识 and 帮助 pages: each radio button shows its page of the help file in the
// page's browser box; entering either page first makes sure the help file is current.
class HelpPages final : public QObject
{
    Q_OBJECT

public:
    HelpPages(QObject *parent, Ui::KnowledgePage &knowledge, Ui::HelpPage &help, QString runDir);

    // What entering the 知识 or 帮助 page does: the help file is made current, then the
    // page of the first ticked radio button is shown.
    void enterKnowledge();
    void enterHelp();

private:
    struct Choice {
        QRadioButton *button;
        QString page;
    };

    void bind(const QList<Choice> &choices, HelpBrowser *browser);
    void showFirstTicked(const QList<Choice> &choices, HelpBrowser *browser);
    void show(HelpBrowser *browser, const QString &page);

    QList<Choice> m_knowledge;
    QList<Choice> m_help;
    HelpBrowser *m_knowledgeBrowser;
    HelpBrowser *m_helpBrowser;
    QString m_runDir;
};
