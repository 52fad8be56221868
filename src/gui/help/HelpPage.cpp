/*
 * Sets up the page's form and leaves the topics to a HelpTopics, which enter() calls.
 */
#include "gui/help/HelpPage.h"

#include "core/help/HelpFile.h"
#include "gui/help/HelpTopics.h"
#include "ui_HelpPage.h"

HelpPage::HelpPage(const QString &runDir, QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui::HelpPage>())
{
    m_form->setupUi(this);
    const Ui::HelpPage &form = *m_form;
    // Buttons and pages pair by position, so reordering the buttons would open the wrong pages.
    m_topics = new HelpTopics(this,
                              {form.欢迎使用单选框, form.设备连接单选框, form.使用方法单选框,
                               form.技术支持单选框, form.其他软件单选框},
                              HelpFile::helpPages, form.帮助超文本浏览框, runDir);
}

HelpPage::~HelpPage() = default;

void HelpPage::enter()
{
    m_topics->enter();
}
