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

    // False, with "请选择操作。", unless 增加 or 删除 is chosen.
    bool operationChosen(const QString &operation);
    // True for a success; any other outcome is answered with its message.
    bool succeeded(StaffLists::Outcome outcome, const QString &alreadyListed, const QString &notListed);
    void confirm(const QString &text);

    QWidget *m_window;
    Ui::SetupPage &m_form;
    StaffLists m_lists;
};
