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

} // namespace

StaffListsEditor::StaffListsEditor(QWidget *page, Ui::SetupPage &form, Preferences &preferences)
    : QObject(page), m_window(page), m_form(form), m_lists(preferences)
{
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
    switch (m_form.名单增删组合框->currentIndex()) {
    case 0: {
        const StaffLists::Change change = m_lists.addPhysician(typed);
        if (!refuse(change.outcome, u"此名单于已存在于列表中，无需添加。"_s, {}))
            return;
        confirm(u"此名单已加入检查医师列表中。"_s);
        return;
    }
    case 1: {
        const StaffLists::Change change = m_lists.removePhysician(typed);
        if (!refuse(change.outcome, {}, u"此名单并不在列表中，无需删除。"_s))
            return;
        confirm(u"此名单已从列表中删除。"_s);
        return;
    }
    default:
        // No operation chosen yet: there is nothing to do.
        return;
    }
}

void StaffListsEditor::changeDepartments()
{
    const QString typed = m_form.送检科室设置组合框->currentText();
    const QString operation = m_form.送检科室操作组合框->currentText();
    if (withoutSpaces(typed).isEmpty() || (operation != addText && operation != deleteText))
        return;
    if (operation == addText) {
        const StaffLists::Change change = m_lists.addDepartment(typed);
        if (!refuse(change.outcome, u"此科室已存在于送检科室列表中，无需添加。"_s, {}))
            return;
        confirm(u"此科室已加入送检科室列表中。"_s);
        return;
    }
    const StaffLists::Change change = m_lists.removeDepartment(typed);
    if (!refuse(change.outcome, {}, u"此科室不在送检科室列表中，无需删除。"_s))
        return;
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

    // A physician already listed, or one to delete that is not, is left as it is without a word.
    if (operation == addText) {
        const StaffLists::Change change = m_lists.addReferringPhysician(department, typed);
        if (change.outcome == StaffLists::Outcome::AlreadyListed || !refuse(change.outcome, {}, {}))
            return;
        confirm(u"此名单已添加到当前科室中。"_s);
    } else if (operation == deleteText) {
        const StaffLists::Change change = m_lists.removeReferringPhysician(department, typed);
        if (change.outcome == StaffLists::Outcome::NotListed || !refuse(change.outcome, {}, {}))
            return;
        confirm(u"此名单已从当前科室中删除。"_s);
    }
}

bool StaffListsEditor::refuse(StaffLists::Outcome outcome, const QString &alreadyListed,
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
