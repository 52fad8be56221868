#include "gui/diagnosis/ExaminationSaving.h"

#include "core/app/WorkstationState.h"
#include "gui/capture/PictureBox.h"
#include "core/capture/ReportPicture.h"
#include "gui/findings/OrganSelector.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "core/settings/NameLearner.h"
#include "core/settings/SettingsName.h"
#include "core/store/ExaminationForm.h"
#include "core/store/ExaminationStore.h"
#include "gui/templates/EditBoxText.h"
#include "core/text/TextNormalise.h"
#include "ui_DiagnosisPage.h"
#include "ui_RecordsPage.h"
#include "ui_SetupPage.h"

#include <QMouseEvent>

namespace
{

const QString saveCaption = QStringLiteral("记录备案");
const QString savedCaption = QStringLiteral("记录成功！");
const QString failedCaption = QStringLiteral("记录失败！");
const QString grabHint = QStringLiteral("如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。");

// Adds a name to a box without changing what the box shows: a box that had no choice
// keeps none, and an editable box keeps the text typed into it.
void addKeepingChoice(QComboBox *box, const QString &name)
{
    const int index = box->currentIndex();
    const QString typed = box->currentText();
    // Nothing the box shows changes, so nothing is announced.
    const QSignalBlocker quiet(box);
    box->addItem(name);
    box->setCurrentIndex(index);
    if (box->isEditable())
        box->setEditText(typed);
}

bool isRightPress(QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress &&
           static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
}

} // namespace

ExaminationSaving::ExaminationSaving(QWidget *window, Pages pages, QLabel *hintLine, Settings &settings,
                                     WorkstationState &state, ExaminationDatabase &database,
                                     RecordsController &records, OrganSelector &organs,
                                     PictureBox &pictureBox, Grab grab)
    : QObject(window), m_window(window), m_pages(pages), m_hintLine(hintLine), m_settings(settings),
      m_state(state), m_database(database), m_records(records), m_organs(organs), m_pictureBox(pictureBox),
      m_grab(std::move(grab))
{
    connect(m_pages.diagnosis.记录备案按钮, &QPushButton::clicked, this, &ExaminationSaving::save);
    connect(m_pages.diagnosis.新建按钮, &QPushButton::clicked, this, &ExaminationSaving::newExamination);
    m_pages.diagnosis.记录备案按钮->installEventFilter(this);
    m_pages.diagnosis.新建按钮->installEventFilter(this);
}

bool ExaminationSaving::eventFilter(QObject *watched, QEvent *event)
{
    if (!isRightPress(event))
        return false;
    if (watched == m_pages.diagnosis.新建按钮) {
        newExaminationWithGrab();
        return true;
    }
    if (watched == m_pages.diagnosis.记录备案按钮) {
        setCaption(saveCaption);
        return true;
    }
    return false;
}

void ExaminationSaving::setCaption(const QString &caption)
{
    m_pages.diagnosis.记录备案按钮->setText(caption);
}

ExaminationForm ExaminationSaving::form() const
{
    const Ui::DiagnosisPage &page = m_pages.diagnosis;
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
    return form;
}

bool ExaminationSaving::save()
{
    // The caption stays so unless the save completes.
    setCaption(failedCaption);
    const ExaminationForm values = form();
    const QString department = withoutSpaces(values.department);
    const QString referrer = withoutSpaces(values.referringPhysician);
    const QString examiner = withoutSpaces(values.examiningPhysician);
    // Names are learned into the settings file, whose structure some characters would break.
    if (!NameLearner::storable(department, referrer, examiner)) {
        MessageBox::show(m_window, QStringLiteral("提示"), SettingsName::refusalMessage());
        return false;
    }
    const QByteArray jpeg = ReportPicture::jpeg(m_pictureBox.picture());
    if (jpeg.isEmpty())
        return false;
    const auto saved = ExaminationStore(m_database).save(values.examination(jpeg));
    if (!saved)
        return false;
    m_records.addSaved(*saved);
    showLearnedNames(NameLearner(m_settings, m_state).learn(department, referrer, examiner), department,
                     referrer, examiner);
    setCaption(savedCaption);
    return true;
}

void ExaminationSaving::showLearnedNames(const LearnedNames &learned, const QString &department,
                                         const QString &referrer, const QString &examiner)
{
    Ui::DiagnosisPage &page = m_pages.diagnosis;
    Ui::SetupPage &setup = m_pages.setup;
    if (learned.department) {
        for (QComboBox *box : {page.送检科室组合框, setup.送检科室设置组合框, setup.送检医师所在科组合框,
                               m_pages.records.导出科组合框})
            addKeepingChoice(box, department);
    }
    if (learned.referringPhysician) {
        addKeepingChoice(page.送检医师组合框, referrer);
        if (!learned.department && setup.送检医师所在科组合框->currentText() == department)
            addKeepingChoice(setup.送检医师设置组合框, referrer);
    }
    if (learned.examiningPhysician) {
        addKeepingChoice(page.检查医师组合框, examiner);
        addKeepingChoice(setup.检查医师设置组合框, examiner);
    }
}

void ExaminationSaving::emptyForm()
{
    m_organs.resetOrgans();
    Ui::DiagnosisPage &page = m_pages.diagnosis;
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
    m_pages.diagnosis.姓名编辑框->setFocus();
}

void ExaminationSaving::newExaminationWithGrab()
{
    m_pictureBox.emptyEarlier();
    setCaption(saveCaption);
    emptyForm();
    const QString grabbed = m_grab ? m_grab() : QString();
    if (!grabbed.isEmpty()) {
        m_pictureBox.placeAlone(grabbed);
        m_hintLine->setText(grabHint);
    }
    m_pages.diagnosis.姓名编辑框->setFocus();
}
