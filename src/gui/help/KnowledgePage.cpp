/*
 * Sets up the page's form and hands its ten topic buttons, their pages and the browser to a
 * HelpTopics, which enter() calls.
 */
#include "gui/help/KnowledgePage.h"

#include "core/help/HelpFile.h"
#include "gui/help/HelpTopics.h"
#include "ui_KnowledgePage.h"

KnowledgePage::KnowledgePage(const QString &runDir, QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui::KnowledgePage>())
{
    m_form->setupUi(this);
    const Ui::KnowledgePage &form = *m_form;
    m_topics =
        new HelpTopics(this,
                       {form.参考值单选框, form.头颅单选框, form.颈部单选框, form.胸部单选框, form.腹部单选框,
                        form.外阴单选框, form.四肢单选框, form.体表单选框, form.妇科单选框, form.孕产单选框},
                       HelpFile::knowledgePages, form.知识超文本浏览框, runDir);
}

// Defined here because deleting the form needs its complete type, which the header only declares.
KnowledgePage::~KnowledgePage() = default;

void KnowledgePage::enter()
{
    m_topics->enter();
}
