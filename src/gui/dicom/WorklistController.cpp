/*
 * Opens the worklist dialog and copies the chosen entry into the page header. The dialog is opened
 * without blocking, so the choice comes back later through its accepted signal and goes to fill.
 * Besides the visible fields, fill gives the entry's link to the saving object, which stores it
 * with the examination.
 */
#include "gui/dicom/WorklistController.h"

#include "core/dicom/WorklistHeader.h"
#include "core/settings/Preferences.h"
#include "gui/diagnosis/ExaminationSaving.h"
#include "gui/dicom/WorklistDialog.h"
#include "gui/platform/MessageBox.h"
#include "ui_DiagnosisPage.h"

#include <QShortcut>

using namespace Qt::StringLiterals;

WorklistController::WorklistController(QWidget *page, Ui::DiagnosisPage &form, Preferences &preferences,
                                       ExaminationSaving &saving)
    : QObject(page), m_page(page), m_form(form), m_preferences(preferences), m_saving(saving)
{
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), page);
    connect(f5, &QShortcut::activated, this, [this] {
        if (m_page->isVisible())
            openDialog();
    });
    connect(m_form.工作列表按钮, &QPushButton::clicked, this, &WorklistController::openDialog);
    connect(&m_preferences, &Preferences::dicomSettingsChanged, this, &WorklistController::showButton);
    showButton();
}

WorklistDialog *WorklistController::dialog() const
{
    return m_dialog;
}

void WorklistController::showButton()
{
    m_form.工作列表按钮->setVisible(m_preferences.dicomSettings().worklist.configured());
}

void WorklistController::openDialog()
{
    // F5 still arrives while the button is hidden, so the setting is checked here as well.
    if (!m_preferences.dicomSettings().worklist.configured())
        return;
    // The dialog deletes itself on closing, which sets this QPointer to null; while it is open, a
    // second request just brings it to the front.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    m_dialog = new WorklistDialog(m_preferences.dicomSettings(), m_form.检查日期框->date(), m_page->window());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, [this, dialog = m_dialog] {
        // The dialog is still alive here, as its deletion is deferred until control returns to the
        // event loop.
        if (const auto entry = dialog->chosen())
            fill(*entry);
    });
    m_dialog->open();
    // open returns at once, so the query starts with the dialog already showing.
    m_dialog->query();
}

void WorklistController::fill(const WorklistEntry &entry)
{
    const WorklistHeader header = WorklistHeader::of(entry, m_form.检查日期框->date());
    // Name, sex and age are written even when empty, so nothing of an earlier patient remains in
    // them. The fields below keep what they hold when the entry says nothing about them.
    m_form.姓名编辑框->setText(header.name);
    m_form.性别编辑框->setText(header.sex);
    m_form.年龄编辑框->setText(header.age);
    if (!header.ageUnit.isEmpty())
        m_form.岁标签->setText(header.ageUnit);
    if (!header.addressCaption.isEmpty()) {
        m_form.地址标签->setText(header.addressCaption);
        m_form.地址编辑框->setText(header.address);
    }
    // The department first: choosing it refills the list of its physicians.
    if (!header.department.isEmpty())
        m_form.送检科室组合框->setCurrentText(header.department);
    if (!header.referringPhysician.isEmpty())
        m_form.送检医师组合框->setCurrentText(header.referringPhysician);
    // Set before the name check, so an entry whose name must be typed by hand keeps its link too.
    m_saving.setWorklistLink(entry.link());
    if (entry.nameUnreadable) {
        m_form.姓名编辑框->setFocus();
        MessageBox::show(m_page->window(), u"提示"_s,
                         u"工作列表中此病人的姓名所用的字符集无法识别，姓名未填入，请手工填写。"_s);
        return;
    }
    // With the header filled, typing can go straight on with the findings.
    m_form.超声所见编辑框->setFocus();
}
