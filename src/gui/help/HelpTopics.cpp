/*
 * Pairs radio buttons with help pages and shows the page of a clicked or ticked one in the
 * browser. Clicks and enter() meet in show(), which builds the address from the run folder;
 * enter() alone checks the file first.
 */
#include "gui/help/HelpTopics.h"

#include "core/help/HelpFile.h"
#include "gui/help/HelpBrowser.h"

#include <QDir>
#include <QRadioButton>

HelpTopics::HelpTopics(QObject *parent, const QList<QRadioButton *> &buttons, const QStringList &pages,
                       HelpBrowser *browser, QString runDir)
    : QObject(parent), m_browser(browser), m_runDir(std::move(runDir))
{
    // The shorter list ends the pairing: ten buttons with nine pages would leave the tenth
    // unconnected.
    for (qsizetype i = 0; i < buttons.size() && i < pages.size(); ++i)
        m_choices.append({buttons.at(i), pages.at(i)});
    // A click shows the page as the file is; only entering the page checks the file.
    for (const Choice &choice : std::as_const(m_choices))
        connect(choice.button, &QRadioButton::clicked, this, [this, page = choice.page] { show(page); });
}

void HelpTopics::enter()
{
    HelpFile::ensure(m_runDir);
    for (const Choice &choice : std::as_const(m_choices)) {
        if (choice.button->isChecked()) {
            show(choice.page);
            return;
        }
    }
}

void HelpTopics::show(const QString &page)
{
    m_browser->showAddress(HelpFile::address(QDir(m_runDir).filePath(HelpFile::fileName), page));
}
