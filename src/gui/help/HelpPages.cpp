/*
 * Connects the radio buttons of two pages to pages of one help file. The constructor pairs buttons
 * with page names and binds their clicks; a click goes straight to show(), while entering a page
 * first runs the file check and then shows the ticked topic. Both paths build the address from the
 * same run folder.
 */
#include "gui/help/HelpPages.h"

#include "gui/help/HelpBrowser.h"
#include "core/help/HelpFile.h"
#include "ui_HelpPage.h"
#include "ui_KnowledgePage.h"

#include <QDir>

HelpPages::HelpPages(QObject *parent, Ui::KnowledgePage &knowledge, Ui::HelpPage &help, QString runDir)
    : QObject(parent), m_knowledgeBrowser(knowledge.知识超文本浏览框), m_helpBrowser(help.帮助超文本浏览框),
      m_runDir(std::move(runDir))
{
    const QList<QRadioButton *> knowledgeButtons{
        knowledge.参考值单选框, knowledge.头颅单选框, knowledge.颈部单选框, knowledge.胸部单选框,
        knowledge.腹部单选框,   knowledge.外阴单选框, knowledge.四肢单选框, knowledge.体表单选框,
        knowledge.妇科单选框,   knowledge.孕产单选框};
    const QList<QRadioButton *> helpButtons{help.欢迎使用单选框, help.设备连接单选框, help.使用方法单选框,
                                            help.技术支持单选框, help.其他软件单选框};
    // The buttons set the count, so the page list needs at least as many entries: ten here, five
    // for the help buttons below.
    for (qsizetype i = 0; i < knowledgeButtons.size(); ++i)
        m_knowledge.append({knowledgeButtons.at(i), HelpFile::knowledgePages.at(i)});
    for (qsizetype i = 0; i < helpButtons.size(); ++i)
        m_help.append({helpButtons.at(i), HelpFile::helpPages.at(i)});
    // Only the pairs already in the list get a connection, so binding follows the filling.
    bind(m_knowledge, m_knowledgeBrowser);
    bind(m_help, m_helpBrowser);
}

void HelpPages::bind(const QList<Choice> &choices, HelpBrowser *browser)
{
    // A click shows the page as the file is; only entering the page checks the file.
    for (const Choice &choice : choices)
        connect(choice.button, &QRadioButton::clicked, this,
                [this, browser, page = choice.page] { show(browser, page); });
}

void HelpPages::enterKnowledge()
{
    // The check comes before the page is shown, because the browser then reads from that very
    // file.
    HelpFile::ensure(m_runDir);
    showFirstTicked(m_knowledge, m_knowledgeBrowser);
}

void HelpPages::enterHelp()
{
    HelpFile::ensure(m_runDir);
    showFirstTicked(m_help, m_helpBrowser);
}

// The first ticked button in list order decides; with none ticked the browser keeps what it shows.
void HelpPages::showFirstTicked(const QList<Choice> &choices, HelpBrowser *browser)
{
    for (const Choice &choice : choices) {
        if (choice.button->isChecked()) {
            show(browser, choice.page);
            return;
        }
    }
}

void HelpPages::show(HelpBrowser *browser, const QString &page)
{
    browser->showAddress(HelpFile::address(QDir(m_runDir).filePath(HelpFile::fileName), page));
}
