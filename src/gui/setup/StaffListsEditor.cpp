#include "gui/setup/StaffListsEditor.h"

#include "core/settings/SettingsName.h"
#include "core/text/TextNormalise.h"
#include "gui/platform/MessageBox.h"
#include "ui_SetupPage.h"

using namespace Qt::StringLiterals;

namespace
{

const QString hintTitle = u"提示"_s;
const QString successTitle = u"操作成功"_s;
const QString addText = u"增加"_s;
const QString deleteText = u"删除"_s;
const QString alreadyListedText = u"此名单已存在于列表中，无需添加。"_s;
const QString notListedText = u"此名单并不在列表中，无需删除。"_s;

} // namespace

StaffListsEditor::StaffListsEditor(QWidget *page, Ui::SetupPage &form, Preferences &preferences)
    : QObject(page), m_window(page), m_form(form), m_lists(preferences)
{
    // Each list starts on its first operation, 增加: a name typed and 确定 pressed joins the list.
    for (QComboBox *operations :
         {m_form.名单增删组合框, m_form.送检科室操作组合框, m_form.送检医师操作组合框})
        operations->setCurrentIndex(0);
    connect(m_form.检查医师增删按钮, &QPushButton::clicked, this, &StaffListsEditor::changePhysicians);
    connect(m_form.送检科室操作按钮, &QPushButton::clicked, this, &StaffListsEditor::changeDepartments);
    connect(m_form.送检医师所在科组合框, &QComboBox::activated, this,
            &StaffListsEditor::listDepartmentPhysicians);
    connect(m_form.送检医师操作按钮, &QPushButton::clicked, this,
            &StaffListsEditor::changeReferringPhysicians);
}

void StaffListsEditor::changePhysicians()
{
    const QString typed = m_form.检查医师设置组合框->currentText();
    if (withoutSpaces(typed).isEmpty()) {
        MessageBox::show(m_window, hintTitle, u"请指定具体名单再操作。"_s, MessageBox::Icon::None);
        return;
    }
    const QString operation = m_form.名单增删组合框->currentText();
    if (!operationChosen(operation))
        return;
    if (operation == addText) {
        const StaffLists::Change change = m_lists.addPhysician(typed);
        if (succeeded(change.outcome, alreadyListedText, {}))
            confirm(u"此名单已加入检查医师列表中。"_s);
        return;
    }
    const StaffLists::Change change = m_lists.removePhysician(typed);
    if (succeeded(change.outcome, {}, notListedText))
        confirm(u"此名单已从列表中删除。"_s);
}

void StaffListsEditor::changeDepartments()
{
    const QString typed = m_form.送检科室设置组合框->currentText();
    const QString operation = m_form.送检科室操作组合框->currentText();
    if (withoutSpaces(typed).isEmpty() || !operationChosen(operation))
        return;
    if (operation == addText) {
        const StaffLists::Change change = m_lists.addDepartment(typed);
        if (succeeded(change.outcome, u"此科室已存在于送检科室列表中，无需添加。"_s, {}))
            confirm(u"此科室已加入送检科室列表中。"_s);
        return;
    }
    const StaffLists::Change change = m_lists.removeDepartment(typed);
    if (succeeded(change.outcome, {}, u"此科室不在送检科室列表中，无需删除。"_s))
        confirm(u"此科室已从送检科室列表中删除。"_s);
}

void StaffListsEditor::listDepartmentPhysicians(int index)
{
    QComboBox *physicians = m_form.送检医师设置组合框;
    physicians->clear();
    if (index >= 0)
        physicians->addItems(m_lists.referringPhysicians(m_form.送检医师所在科组合框->itemText(index)));
    // Adding to an empty box selects its first item; the physician is still to be chosen.
    physicians->setCurrentIndex(-1);
    physicians->clearEditText();
}

void StaffListsEditor::changeReferringPhysicians()
{
    const QString department = m_form.送检医师所在科组合框->currentText();
    const QString typed = m_form.送检医师设置组合框->currentText();
    if (department.isEmpty()) {
        MessageBox::show(m_window, hintTitle, u"请选择一个科室。"_s, MessageBox::Icon::None);
        return;
    }
    if (withoutSpaces(typed).isEmpty()) {
        MessageBox::show(m_window, hintTitle, u"请选择或填写医师姓名。"_s, MessageBox::Icon::None);
        return;
    }
    const QString operation = m_form.送检医师操作组合框->currentText();
    if (!operationChosen(operation))
        return;
    // A physician already listed, or one to delete who is not, is told as in the other lists.
    if (operation == addText) {
        const StaffLists::Change change = m_lists.addReferringPhysician(department, typed);
        if (succeeded(change.outcome, alreadyListedText, {}))
            confirm(u"此名单已添加到当前科室中。"_s);
        return;
    }
    const StaffLists::Change change = m_lists.removeReferringPhysician(department, typed);
    if (succeeded(change.outcome, {}, notListedText))
        confirm(u"此名单已从当前科室中删除。"_s);
}

bool StaffListsEditor::operationChosen(const QString &operation)
{
    if (operation == addText || operation == deleteText)
        return true;
    MessageBox::show(m_window, hintTitle, u"请选择操作。"_s, MessageBox::Icon::None);
    return false;
}

bool StaffListsEditor::succeeded(StaffLists::Outcome outcome, const QString &alreadyListed,
                                 const QString &notListed)
{
    QString text;
    switch (outcome) {
    case StaffLists::Outcome::Done:
        return true;
    case StaffLists::Outcome::Refused:
        text = SettingsName::refusalMessage();
        break;
    case StaffLists::Outcome::AlreadyListed:
        text = alreadyListed;
        break;
    case StaffLists::Outcome::NotListed:
        text = notListed;
        break;
    case StaffLists::Outcome::NoDepartment:
        text = u"请选择一个科室。"_s;
        break;
    case StaffLists::Outcome::EmptyName:
    case StaffLists::Outcome::NotWritten: // the settings have said so
        break;
    }
    if (!text.isEmpty())
        MessageBox::show(m_window, hintTitle, text, MessageBox::Icon::None);
    return false;
}

void StaffListsEditor::confirm(const QString &text)
{
    MessageBox::show(m_window, successTitle, text, MessageBox::Icon::Information);
}
