/*
 * Builds the examination form and the controllers that work on it, and links them. The constructor
 * creates the text-entry helpers, then video and grabbing, then saving and the worklist, because
 * later objects take references to earlier ones. Grabbed pictures go by signal to the
 * captured-image list, and saving reaches the grabber through a callback. fill() then loads the
 * stored settings into the finished page, and report() reads the form's widgets afresh at each
 * call.
 */
#include "gui/diagnosis/DiagnosisPage.h"

#include "core/login/Session.h"

#include "core/platform/Environment.h"
#include "core/settings/Preferences.h"
#include "core/store/ExaminationDatabase.h"
#include "core/text/TextNormalise.h"
#include "gui/capture/CaptureRegionController.h"
#include "gui/capture/CapturedImageList.h"
#include "gui/capture/GrabController.h"
#include "gui/capture/PictureBox.h"
#include "gui/capture/VideoController.h"
#include "gui/diagnosis/ExaminationSaving.h"
#include "gui/diagnosis/FontSizeSetting.h"
#include "gui/diagnosis/PaperChoice.h"
#include "gui/diagnosis/PatientHeader.h"
#include "gui/diagnosis/ReferringPhysicians.h"
#include "gui/dicom/WorklistController.h"
#include "gui/organs/OrganSelector.h"
#include "gui/setup/ComboItems.h"
#include "gui/setup/NameListBinding.h"
#include "gui/templates/EditBoxText.h"
#include "gui/templates/TemplateButtons.h"
#include "gui/templates/TextBoxCommands.h"
#include "ui_DiagnosisPage.h"

using namespace Qt::StringLiterals;

DiagnosisPage::DiagnosisPage(const Environment &environment, Preferences &preferences, Session &session,
                             ExaminationDatabase &database, RecordsController &records, Frame frame,
                             QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui::DiagnosisPage>()), m_preferences(preferences)
{
    m_form->setupUi(this);
    // A starting value only: ExaminationSaving sets the date again from its clock when a new
    // examination begins.
    m_form->检查日期框->setDate(QDate::currentDate());
    buildFindingsEntry(frame);
    buildCapture(environment, frame);
    // Both build steps must have run, since m_organs and m_pictureBox are dereferenced here.
    // m_grabber is read only when the callback is called.
    m_saving = new ExaminationSaving(this, *m_form, frame.hintLine, m_preferences, session, database, records,
                                     *m_organs, *m_pictureBox, [this] { return m_grabber->grab(); });
    bindNameLists();
    // The physician named on the form is the one the audit rows name.
    connect(m_form->检查医师组合框, &QComboBox::currentTextChanged, this,
            [&session](const QString &name) { session.setPhysician(withoutSpaces(name)); });
    // The connection reports only later changes, so the text already in the box is handed over
    // once. The lambda holds the session by reference, so the session must outlive these signals.
    session.setPhysician(withoutSpaces(m_form->检查医师组合框->currentText()));
    m_worklist = new WorklistController(this, *m_form, m_preferences, *m_saving);
}

// Defined here, where ui_DiagnosisPage.h makes the form a complete type; the unique_ptr in the
// header could not delete a type that is only declared.
DiagnosisPage::~DiagnosisPage() = default;

// The order matters: the patient header and the referring physicians take *m_paper, the text box
// commands take *m_fontSize, and the template buttons take the selection of m_organs. Moving one
// of them above its source would dereference a null member.
void DiagnosisPage::buildFindingsEntry(Frame frame)
{
    m_organs = new OrganSelector(this, *m_form);
    m_paper = new PaperChoice(this, m_form->打印诊断报告按钮, frame.hintLine, m_preferences);
    new PatientHeader(this, *m_form, *m_paper);
    new ReferringPhysicians(this, *m_form, m_preferences, *m_paper);
    m_fontSize = new FontSizeSetting(this, m_preferences,
                                     {m_form->超声所见编辑框, m_form->超声提示编辑框, m_form->备注编辑框});
    new TextBoxCommands(this, *m_form, *m_fontSize);
    new TemplateButtons(this, *m_form, m_preferences, m_organs->selection());
}

// The video controller comes before the grabber, and the picture box before the image list, since
// each is passed on by reference.
void DiagnosisPage::buildCapture(const Environment &environment, Frame frame)
{
    m_video = new VideoController(this, *m_form, frame.rawFrameCanvas, m_preferences,
                                  environment.runFile(u"临时图片.bmp"_s));
    m_captureRegion = new CaptureRegionController(this, *m_form, frame.hintLine, m_preferences,
                                                  [this] { return m_video->isVideoOn(); });
    m_pictureBox = new PictureBox(this, m_form->诊断画板, frame.compositeCanvas, frame.cellCanvas);
    m_grabber = new GrabController(*m_form, frame.pages, this, frame.hintLine,
                                   {frame.grabCanvas, frame.cellCanvas, frame.compositeCanvas}, *m_video,
                                   m_preferences, environment.desktopDir());
    connect(&m_preferences, &Preferences::captureRegionChanged, m_grabber, &GrabController::recomputeSizes);
    // The composite picture follows the canvas sizes the grab gives.
    const auto takeGrabSizes = [this, frame] {
        // The lambda copies frame, a struct of pointers, because it runs long after this method's
        // argument is gone; the canvases must live as long as the connection.
        m_pictureBox->setCanvasSizes(frame.compositeCanvas->size(), frame.cellCanvas->size());
    };
    connect(m_grabber, &GrabController::sizesChanged, this, takeGrabSizes);
    // Run once by hand, so that the picture box has canvas sizes before the first sizesChanged
    // arrives.
    takeGrabSizes();
    m_imageList = new CapturedImageList(this, *m_form, frame.hintLine, *m_pictureBox, environment);
    connect(m_grabber, &GrabController::pictureGrabbed, m_imageList, &CapturedImageList::addPicture);
}

void DiagnosisPage::bindNameLists()
{
    NameListBinding::physicians(this, m_preferences, m_form->检查医师组合框);
    NameListBinding::departments(this, m_preferences, m_form->送检科室组合框);
    // The department is read when the callback runs, not now, so it gives the one shown at that
    // moment, without spaces.
    NameListBinding::referringPhysicians(this, m_preferences, m_form->送检医师组合框, [this] {
        return withoutSpaces(m_form->送检科室组合框->currentText());
    });
}

// Needs the fully constructed page, as it calls into nearly all of the controllers.
void DiagnosisPage::fill()
{
    m_imageList->createThumbnailGroup();
    m_form->送检科室组合框->addItems(m_preferences.departments());
    ComboItems::chooseNothing(m_form->送检科室组合框);
    m_form->检查医师组合框->addItems(m_preferences.physicians());
    // Adding names to an empty box normally makes the first one current, which currentTextChanged
    // passes to the session as the physician; so the choice is reset after the names are in.
    ComboItems::chooseNothing(m_form->检查医师组合框);
    m_fontSize->apply(m_preferences.fontSize());
    m_captureRegion->placeBars();
    m_video->showMode();
    m_grabber->recomputeSizes();
    m_pictureBox->acceptFileDrops();
    m_worklist->showButton();
}

QAbstractButton *DiagnosisPage::printButton() const
{
    return m_form->打印诊断报告按钮;
}

QMenu *DiagnosisPage::printMenu() const
{
    return m_paper->menu();
}

// Text is taken as it stands, without the space removal the session's physician name gets.
// ExaminationSaving::form() reads the same widgets for the stored record, so a field added to one
// is likely needed in the other.
ReportContents DiagnosisPage::report() const
{
    const Ui::DiagnosisPage &form = *m_form;
    ReportContents contents;
    contents.kind = ReportContents::DiagnosisReport;
    contents.name = form.姓名编辑框->text();
    contents.sex = form.性别编辑框->text();
    contents.age = form.年龄编辑框->text();
    // The age unit and the address caption come from the labels themselves, so the report carries
    // whatever wording the form shows.
    contents.ageUnit = form.岁标签->text();
    contents.addressCaption = form.地址标签->text();
    contents.address = form.地址编辑框->text();
    contents.department = form.送检科室组合框->currentText();
    contents.findings = EditBoxText::read(form.超声所见编辑框);
    contents.impression = EditBoxText::read(form.超声提示编辑框);
    contents.remarks = EditBoxText::read(form.备注编辑框);
    contents.date = form.检查日期框->date();
    contents.referringPhysician = form.送检医师组合框->currentText();
    contents.examiningPhysician = form.检查医师组合框->currentText();
    // The composite picture the physician placed, at its full size: what is also stored.
    contents.picture = m_pictureBox->picture();
    // The size of the on-screen board, passed beside the picture because the picture has its own
    // size.
    contents.pictureCanvas = form.诊断画板->size();
    return contents;
}
