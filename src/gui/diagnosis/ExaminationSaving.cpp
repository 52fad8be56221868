#include "gui/diagnosis/ExaminationSaving.h"

#include "core/capture/CompositePicture.h"
#include "core/capture/ReportPicture.h"
#include "core/login/Session.h"
#include "core/settings/NameLearner.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsName.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationForm.h"
#include "core/store/ExaminationStore.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "core/text/TextNormalise.h"
#include "gui/capture/PictureBox.h"
#include "gui/organs/OrganSelector.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "gui/templates/EditBoxText.h"
#include "ui_DiagnosisPage.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace
{

const QString saveCaption = u"记录备案"_s;
const QString savedCaption = u"记录成功！"_s;
const QString failedCaption = u"记录失败！"_s;
const QString grabHint = u"如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"_s;
const QString questionTitle = u"询问"_s;

// Adds a name to a box without changing what the box shows: a box that had no choice
// keeps none, and an editable box keeps the text typed into it.
bool isRightPress(QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress &&
           static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
}

} // namespace

ExaminationSaving::ExaminationSaving(QWidget *window, Ui::DiagnosisPage &page, QLabel *hintLine,
                                     Preferences &preferences, Session &session,
                                     ExaminationDatabase &database, RecordsController &records,
                                     OrganSelector &organs, PictureBox &pictureBox, Grab grab)
    : QObject(window), m_window(window), m_page(page), m_hintLine(hintLine), m_preferences(preferences),
      m_session(session), m_database(database), m_records(records), m_organs(organs),
      m_pictureBox(pictureBox), m_grab(std::move(grab))
{
    connect(m_page.记录备案按钮, &QPushButton::clicked, this, &ExaminationSaving::save);
    connect(m_page.新建按钮, &QPushButton::clicked, this, &ExaminationSaving::newExamination);
    m_page.记录备案按钮->installEventFilter(this);
    m_page.新建按钮->installEventFilter(this);
}

bool ExaminationSaving::eventFilter(QObject *watched, QEvent *event)
{
    if (!isRightPress(event))
        return false;
    if (watched == m_page.新建按钮) {
        newExaminationWithGrab();
        return true;
    }
    if (watched == m_page.记录备案按钮) {
        setCaption(saveCaption);
        return true;
    }
    return false;
}

void ExaminationSaving::setCaption(const QString &caption)
{
    m_page.记录备案按钮->setText(caption);
}

ExaminationForm ExaminationSaving::form() const
{
    const Ui::DiagnosisPage &page = m_page;
    ExaminationForm form;
    form.date = page.检查日期框->date();
    form.name = page.姓名编辑框->text();
    form.sex = page.性别编辑框->text();
    form.age = page.年龄编辑框->text();
    form.ageUnitCaption = page.岁标签->text();
    form.addressCaption = page.地址标签->text();
    form.address = page.地址编辑框->text();
    form.findings = EditBoxText::read(page.超声所见编辑框);
    form.impression = EditBoxText::read(page.超声提示编辑框);
    form.remarks = EditBoxText::read(page.备注编辑框);
    form.referringPhysician = page.送检医师组合框->currentText();
    form.examiningPhysician = page.检查医师组合框->currentText();
    form.department = page.送检科室组合框->currentText();
    form.worklist = m_worklist;
    return form;
}

ExaminationSaving::Snapshot ExaminationSaving::snapshot() const
{
    const CompositePicture &picture = m_pictureBox.composite();
    return {form(), picture.latest(), picture.earlier(), picture.side()};
}

bool ExaminationSaving::confirmSave(const Snapshot &now)
{
    if (m_saved && *m_saved == now)
        return MessageBox::ask(m_window, questionTitle,
                               u"当前检查已经记录过，是否再记录一次，作为另一个检查？"_s,
                               MessageBox::Answer::No);
    if (withoutSpaces(now.form.name).isEmpty())
        return MessageBox::ask(m_window, questionTitle, u"尚未填写姓名，是否仍然记录此检查？"_s,
                               MessageBox::Answer::No);
    return true;
}

bool ExaminationSaving::save()
{
    const Snapshot now = snapshot();
    if (!confirmSave(now))
        return false;
    // The caption stays so unless the save completes.
    setCaption(failedCaption);
    // The examination's time is the time of this save; the question above compares the form only.
    ExaminationForm values = now.form;
    values.savedAt = m_clock().time();
    const QString department = withoutSpaces(values.department);
    const QString referrer = withoutSpaces(values.referringPhysician);
    const QString examiner = withoutSpaces(values.examiningPhysician);
    // Names are learned into the settings file, whose structure some characters would break.
    if (!NameLearner::storable(department, referrer, examiner)) {
        MessageBox::show(m_window, u"提示"_s, SettingsName::refusalMessage());
        return false;
    }
    const QByteArray jpeg = ReportPicture::jpeg(m_pictureBox.picture());
    if (jpeg.isEmpty())
        return false;
    const Examination examination = values.examination(jpeg);
    // What goes along with the save is the outbox entry, when sending on save is on; the server
    // writes its own entry in the save's transaction.
    const ExaminationStore::AlongWithSave alongWith =
        m_alongWith ? m_alongWith() : ExaminationStore::AlongWithSave();
    const auto saved = m_session.onServer() ? m_session.store().save(examination, bool(alongWith))
                                            : ExaminationStore(m_database).save(examination, alongWith);
    if (!saved) {
        // The server always says why (it may be unreachable for a while: the form stays as it is).
        if (m_session.onServer())
            MessageBox::show(m_window, u"提示"_s, failedCaption + m_session.store().lastError());
        else if (m_database.changedOutside())
            MessageBox::show(m_window, u"提示"_s, StoreTexts::changedOutside);
        return false;
    }
    m_records.addSaved(*saved);
    // Every page that lists these names adds the new ones itself.
    NameLearner(m_preferences).learn(department, referrer, examiner);
    m_saved = now;
    setCaption(savedCaption);
    emit this->saved();
    return true;
}

bool ExaminationSaving::holdsUnsavedExamination() const
{
    const Snapshot now = snapshot();
    const bool holds =
        now.form.holdsPatient() || !now.latestPicture.isEmpty() || !now.earlierPicture.isEmpty();
    return holds && (!m_saved || !(*m_saved == now));
}

bool ExaminationSaving::mayClose()
{
    return !holdsUnsavedExamination() ||
           MessageBox::ask(m_window, questionTitle, u"当前检查尚未记录，是否退出？"_s,
                           MessageBox::Answer::No);
}

// Both forms of 新建: the next patient is examined now, whatever date the last one carried.
void ExaminationSaving::beginExamination()
{
    m_saved.reset();
    m_page.检查日期框->setDateTime(m_clock());
}

void ExaminationSaving::emptyForm()
{
    m_organs.resetOrgans();
    m_worklist = {};
    Ui::DiagnosisPage &page = m_page;
    for (QLineEdit *box : {page.姓名编辑框, page.性别编辑框, page.年龄编辑框, page.地址编辑框})
        box->clear();
    for (QPlainTextEdit *box : {page.超声所见编辑框, page.超声提示编辑框, page.备注编辑框})
        box->clear();
}

void ExaminationSaving::newExamination()
{
    setCaption(saveCaption);
    m_pictureBox.clearPicture();
    emptyForm();
    beginExamination();
    m_page.姓名编辑框->setFocus();
}

void ExaminationSaving::newExaminationWithGrab()
{
    // The next patient starts without the last one's picture, whether the grab succeeds or not.
    m_pictureBox.clearPicture();
    setCaption(saveCaption);
    emptyForm();
    beginExamination();
    const QString grabbed = m_grab ? m_grab() : QString();
    if (!grabbed.isEmpty()) {
        m_pictureBox.placeAlone(grabbed);
        m_hintLine->setText(grabHint);
    }
    m_page.姓名编辑框->setFocus();
}
