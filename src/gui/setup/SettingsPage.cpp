#include "gui/setup/SettingsPage.h"

#include "gui/findings/PaperChoice.h"
#include "gui/platform/MessageBox.h"
#include "core/settings/SettingsName.h"
#include "gui/setup/ComboItems.h"
#include "core/text/TextNormalise.h"
#include "ui_DiagnosisPage.h"
#include "ui_RecordsPage.h"
#include "ui_SetupPage.h"

namespace
{

const QString hintTitle = QStringLiteral("提示");
const QString successTitle = QStringLiteral("操作成功");
const QString addText = QStringLiteral("增加");
const QString deleteText = QStringLiteral("删除");

} // namespace

SettingsPage::SettingsPage(QWidget *window, Ui::SetupPage &form, Ui::DiagnosisPage &diagnosis,
                           Ui::RecordsPage &records, WorkstationState &state, Settings &settings,
                           PaperChoice &paper)
    : QObject(window), m_window(window), m_form(form), m_diagnosis(diagnosis), m_records(records),
      m_paper(paper), m_lists(state, settings), m_options(state, settings)
{
    connect(m_form.检查医师增删按钮, &QPushButton::clicked, this, &SettingsPage::changePhysicians);
    connect(m_form.送检科室操作按钮, &QPushButton::clicked, this, &SettingsPage::changeDepartments);
    connect(m_form.送检医师所在科组合框, &QComboBox::activated, this,
            &SettingsPage::listDepartmentPhysicians);
    connect(m_form.送检医师操作按钮, &QPushButton::clicked, this, &SettingsPage::changeReferringPhysicians);
    connect(m_form.报告单标题按钮, &QPushButton::clicked, this, &SettingsPage::setTitle);
    connect(m_form.报告类型组合框, &QComboBox::activated, this, &SettingsPage::setReportType);
    connect(m_form.报告单纸张组合框, &QComboBox::activated, this, &SettingsPage::setPaper);
}

void SettingsPage::changePhysicians()
{
    const QString typed = m_form.检查医师设置组合框->currentText();
    if (withoutSpaces(typed).isEmpty()) {
        MessageBox::show(m_window, hintTitle, QStringLiteral("请指定具体名单再操作。"),
                         MessageBox::Icon::None);
        return;
    }
    const QList<QComboBox *> boxes{m_diagnosis.检查医师组合框, m_form.检查医师设置组合框};
    switch (m_form.名单增删组合框->currentIndex()) {
    case 0: {
        const StaffLists::Change change = m_lists.addPhysician(typed);
        if (!refuse(change.outcome, QStringLiteral("此名单于已存在于列表中，无需添加。"), {}))
            return;
        for (QComboBox *box : boxes)
            ComboItems::append(box, change.name);
        confirm(QStringLiteral("此名单已加入检查医师列表中。"));
        return;
    }
    case 1: {
        const StaffLists::Change change = m_lists.removePhysician(typed);
        if (!refuse(change.outcome, {}, QStringLiteral("此名单并不在列表中，无需删除。")))
            return;
        for (QComboBox *box : boxes)
            ComboItems::remove(box, change.removedRows);
        confirm(QStringLiteral("此名单已从列表中删除。"));
        return;
    }
    default:
        // No operation chosen yet: there is nothing to do.
        return;
    }
}

QList<QComboBox *> SettingsPage::departmentBoxes() const
{
    return {m_diagnosis.送检科室组合框, m_form.送检科室设置组合框, m_form.送检医师所在科组合框};
}

void SettingsPage::changeDepartments()
{
    const QString typed = m_form.送检科室设置组合框->currentText();
    const QString operation = m_form.送检科室操作组合框->currentText();
    if (withoutSpaces(typed).isEmpty() || (operation != addText && operation != deleteText))
        return;
    QComboBox *exportBox = m_records.导出科组合框;
    if (operation == addText) {
        const StaffLists::Change change = m_lists.addDepartment(typed);
        if (!refuse(change.outcome, QStringLiteral("此科室已存在于送检科室列表中，无需添加。"), {}))
            return;
        for (QComboBox *box : departmentBoxes())
            ComboItems::append(box, change.name);
        ComboItems::append(exportBox, change.name);
        confirm(QStringLiteral("此科室已加入送检科室列表中。"));
        return;
    }
    const StaffLists::Change change = m_lists.removeDepartment(typed);
    if (!refuse(change.outcome, {}, QStringLiteral("此科室不在送检科室列表中，无需删除。")))
        return;
    const bool shownHere = m_form.送检医师所在科组合框->currentText() == change.name;
    for (QComboBox *box : departmentBoxes())
        ComboItems::remove(box, change.removedRows);
    // The export list keeps "所有科" first; its departments follow from item 1.
    ComboItems::remove(exportBox, change.removedRows, 1);
    if (exportBox->currentIndex() < 0)
        exportBox->setCurrentIndex(0);
    // The physicians of a department that is gone are no longer shown for it.
    if (shownHere) {
        m_form.送检医师设置组合框->clear();
        m_form.送检医师设置组合框->clearEditText();
    }
    confirm(QStringLiteral("此科室已从送检科室列表中删除。"));
}

void SettingsPage::listDepartmentPhysicians(int index)
{
    QComboBox *physicians = m_form.送检医师设置组合框;
    physicians->clear();
    if (index >= 0)
        physicians->addItems(m_lists.referringPhysicians(m_form.送检医师所在科组合框->itemText(index)));
    // Adding to an empty box selects its first item; the physician is still to be chosen.
    physicians->setCurrentIndex(-1);
    physicians->clearEditText();
}

void SettingsPage::changeReferringPhysicians()
{
    const QString department = m_form.送检医师所在科组合框->currentText();
    const QString typed = m_form.送检医师设置组合框->currentText();
    if (department.isEmpty()) {
        MessageBox::show(m_window, hintTitle, QStringLiteral("请选择一个科室。"), MessageBox::Icon::None);
        return;
    }
    if (withoutSpaces(typed).isEmpty()) {
        MessageBox::show(m_window, hintTitle, QStringLiteral("请选择或填写医师姓名。"),
                         MessageBox::Icon::None);
        return;
    }
    const QString operation = m_form.送检医师操作组合框->currentText();
    const bool shownOnDiagnosisPage = withoutSpaces(m_diagnosis.送检科室组合框->currentText()) == department;
    QList<QComboBox *> boxes{m_form.送检医师设置组合框};
    if (shownOnDiagnosisPage)
        boxes.append(m_diagnosis.送检医师组合框);

    // A physician already listed, or one to delete that is not, is left as it is without a word.
    if (operation == addText) {
        const StaffLists::Change change = m_lists.addReferringPhysician(department, typed);
        if (change.outcome == StaffLists::Outcome::AlreadyListed || !refuse(change.outcome, {}, {}))
            return;
        for (QComboBox *box : boxes)
            ComboItems::append(box, change.name);
        confirm(QStringLiteral("此名单已添加到当前科室中。"));
    } else if (operation == deleteText) {
        const StaffLists::Change change = m_lists.removeReferringPhysician(department, typed);
        if (change.outcome == StaffLists::Outcome::NotListed || !refuse(change.outcome, {}, {}))
            return;
        for (QComboBox *box : boxes)
            ComboItems::remove(box, change.removedRows);
        confirm(QStringLiteral("此名单已从当前科室中删除。"));
    }
}

void SettingsPage::setTitle()
{
    if (m_options.setTitle(m_form.报告单标题编辑框->text()))
        MessageBox::show(m_window, hintTitle, QStringLiteral("报告单标题设置成功"), MessageBox::Icon::None);
    else
        MessageBox::show(m_window, hintTitle, QStringLiteral("报告单标题：超声影像报告单 "),
                         MessageBox::Icon::None);
}

void SettingsPage::setReportType(int index)
{
    m_options.setColourReport(index == 0);
}

void SettingsPage::setPaper(int index)
{
    m_paper.choose(index == 1);
}

bool SettingsPage::refuse(StaffLists::Outcome outcome, const QString &alreadyListed, const QString &notListed)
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
        text = QStringLiteral("请选择一个科室。");
        break;
    case StaffLists::Outcome::EmptyName:
        break;
    }
    if (!text.isEmpty())
        MessageBox::show(m_window, hintTitle, text, MessageBox::Icon::None);
    return false;
}

void SettingsPage::confirm(const QString &text)
{
    MessageBox::show(m_window, successTitle, text, MessageBox::Icon::Information);
}
