#pragma once

#include "core/setup/ReportOptions.h"
#include "core/setup/StaffLists.h"

#include <QObject>

class PaperChoice;
class QComboBox;
class QWidget;

namespace Ui
{
class SetupPage;
class DiagnosisPage;
class RecordsPage;
} // namespace Ui

// The lists and report options of the 设置 page: examining physicians, referring departments and
// their physicians, the report title, type and paper. Each change is stored at once and shown in
// every combo box that lists it; names join the lists only through the page's 确定 buttons.
class SettingsPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsPage)

public:
    SettingsPage(QWidget *window, Ui::SetupPage &form, Ui::DiagnosisPage &diagnosis, Ui::RecordsPage &records,
                 WorkstationState &state, Settings &settings, PaperChoice &paper);

private:
    void changePhysicians();
    void changeDepartments();
    void listDepartmentPhysicians(int index);
    void changeReferringPhysicians();
    void setTitle();
    void setReportType(int index);
    void setPaper(int index);

    // Answers an outcome that is no success with its message; true for a success.
    bool refuse(StaffLists::Outcome outcome, const QString &alreadyListed, const QString &notListed);
    void confirm(const QString &text);
    QList<QComboBox *> departmentBoxes() const;

    QWidget *m_window;
    Ui::SetupPage &m_form;
    Ui::DiagnosisPage &m_diagnosis;
    Ui::RecordsPage &m_records;
    PaperChoice &m_paper;
    StaffLists m_lists;
    ReportOptions m_options;
};
