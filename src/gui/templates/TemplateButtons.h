#pragma once

#include "core/templates/ReportType.h"

#include <QObject>

class Preferences;

namespace Ui
{
class DiagnosisPage;
}
class OrganSelection;

// 快速描述, 快速结论 and 快速备注: the drafts written from the organ selection into the three boxes.
// A double click writes once: its second press is not a second draft.
class TemplateButtons final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TemplateButtons)

public:
    TemplateButtons(QObject *parent, Ui::DiagnosisPage &page, const Preferences &preferences,
                    const OrganSelection &selection);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void describe();
    void conclude();
    void remark();
    ReportType reportType() const;

    Ui::DiagnosisPage &m_page;
    const Preferences &m_preferences;
    const OrganSelection &m_selection;
};
