#pragma once

#include "core/setup/StaffLists.h"

#include <QObject>

class Preferences;
class QWidget;

namespace Ui
{
class SetupPage;
} // namespace Ui

// The lists of the 设置 page: examining physicians, referring departments and their physicians.
// Each change is stored at once; every combo box that lists the names follows the stored list.
// Names join the lists only through the page's 确定 buttons.
class StaffListsEditor final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffListsEditor)

public:
    StaffListsEditor(QWidget *page, Ui::SetupPage &form, Preferences &preferences);

private:
    void changePhysicians();
    void changeDepartments();
    void listDepartmentPhysicians(int index);
    void changeReferringPhysicians();

    // Answers an outcome that is no success with its message; true for a success.
    bool refuse(StaffLists::Outcome outcome, const QString &alreadyListed, const QString &notListed);
    void confirm(const QString &text);

    QWidget *m_window;
    Ui::SetupPage &m_form;
    StaffLists m_lists;
};
