#include "gui/templates/TemplateButtons.h"

#include "core/organs/OrganSelection.h"
#include "core/settings/Preferences.h"
#include "core/templates/FindingsWalk.h"
#include "core/templates/ImpressionWalk.h"
#include "core/templates/Remarks.h"
#include "gui/templates/EditBoxText.h"
#include "ui_DiagnosisPage.h"

#include <QEvent>

TemplateButtons::TemplateButtons(QObject *parent, Ui::DiagnosisPage &page, const Preferences &preferences,
                                 const OrganSelection &selection)
    : QObject(parent), m_page(page), m_preferences(preferences), m_selection(selection)
{
    connect(page.快速描述按钮, &QPushButton::clicked, this, &TemplateButtons::describe);
    connect(page.快速结论按钮, &QPushButton::clicked, this, &TemplateButtons::conclude);
    connect(page.快速备注按钮, &QPushButton::clicked, this, &TemplateButtons::remark);
    for (QPushButton *button : {page.快速描述按钮, page.快速结论按钮, page.快速备注按钮})
        button->installEventFilter(this);
}

bool TemplateButtons::eventFilter(QObject *, QEvent *event)
{
    // The window system turns a second press within the double-click interval into this event;
    // the button would take it as a press of its own.
    return event->type() == QEvent::MouseButtonDblClick;
}

// The report type is read at each press: the settings page may have changed it since.
ReportType TemplateButtons::reportType() const
{
    return m_preferences.colourReport() ? ReportType::ColourDoppler : ReportType::BMode;
}

void TemplateButtons::describe()
{
    EditBoxText::append(m_page.超声所见编辑框, FindingsWalk::compose(m_selection.choices(), reportType()));
}

void TemplateButtons::conclude()
{
    EditBoxText::append(m_page.超声提示编辑框, ImpressionWalk::compose(m_selection.choices(), reportType()));
}

void TemplateButtons::remark()
{
    EditBoxText::write(m_page.备注编辑框, Remarks::quickRemark(m_selection.choices()));
}
