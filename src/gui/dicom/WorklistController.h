#pragma once

#include <QObject>
#include <QPointer>

class ExaminationSaving;
class Preferences;
class QPushButton;
class QWidget;
class WorklistDialog;
struct WorklistEntry;

namespace Ui
{
class DiagnosisPage;
}

// The worklist on the 诊断 page: F5 and the 工作列表 button open the dialog, and the entry chosen
// fills the header and goes with the examination when it is saved. Without a configured worklist
// server the button is hidden and F5 does nothing.
class WorklistController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorklistController)

public:
    WorklistController(QWidget *page, Ui::DiagnosisPage &form, Preferences &preferences,
                       ExaminationSaving &saving);

    void openDialog();
    // The button shows whether a worklist server is configured; the page calls it once the
    // settings are read, and it follows every change after.
    void showButton();
    // The dialog while it is open.
    WorklistDialog *dialog() const;

private:
    void fill(const WorklistEntry &entry);

    QWidget *m_page;
    Ui::DiagnosisPage &m_form;
    Preferences &m_preferences;
    ExaminationSaving &m_saving;
    QPointer<WorklistDialog> m_dialog;
};
