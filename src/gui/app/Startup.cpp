// The start-up sequence of the main window: from the caption to the window shown.

#include "gui/app/MainWindow.h"

#include "gui/capture/CapturedImageList.h"
#include "gui/capture/GrabController.h"
#include "gui/capture/PictureBox.h"
#include "gui/capture/VideoController.h"
#include "gui/findings/FindingsEntry.h"
#include "gui/findings/FontSizeSetting.h"
#include "gui/login/LoginTexts.h"
#include "core/platform/DesktopShortcut.h"
#include "gui/platform/GlobalHotkey.h"
#include "gui/setup/LogoSwitch.h"
#include "ui_DiagnosisPage.h"
#include "ui_LoginPage.h"
#include "ui_MainWindow.h"
#include "ui_RecordsPage.h"
#include "ui_SetupPage.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

constexpr int clientHeight = 687;


// Has to precede alignPages(), which measures the tab headers with the current style and font.
void useApplicationLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    // Group captions sit on the frame line, so the places inside a group count from its corner.
    qApp->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a8b4c4; border-radius: 3px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0 3px; }"));
}

// Filling a box chooses its first item; the department or physician is still to be chosen.
void chooseNothing(QComboBox *box)
{
    // Index -1 leaves no item chosen; the edit text is cleared as well, so an editable box shows
    // up empty.
    box->setCurrentIndex(-1);
    box->clearEditText();
}

} // namespace

// The order matters: the lock comes before the settings are read, the state before the boxes are
// filled from it, and the look before the pages are aligned. The window is shown last, when its
// contents are in place.
bool MainWindow::start()
{
    setWindowTitle(QStringLiteral("Veltrane超声工作站 V2.0"));
    switch (m_lock.acquire()) {
    case SingleInstanceLock::Result::HeldByAnother:
        return false; // before any file is touched
    case SingleInstanceLock::Result::Unavailable:
        // Nothing tells that another instance runs: the physician can work.
        qWarning("veltrane: the single-instance lock cannot be made; starting without it");
        break;
    case SingleInstanceLock::Result::Acquired:
        // Only the holder of the lock may clear these, since another instance could still be
        // writing.
        m_settings.removeInterruptedWrites();
        break;
    }

    // Read once here; the fill and show methods below take their values from this copy, apart from
    // the password and the database path, which are looked up in m_settings.
    m_state = WorkstationState::read(m_settings, m_environment);
    setFixedSize(width(), clientHeight);
    useApplicationLook();
    m_ui->高级选择夹1->alignPages();
    m_imageList->createThumbnailGroup();

    m_ui->高级选择夹1->setCurrentIndex(LoginPage);
    lockPages();
    fillFromSettings();
    DesktopShortcut::ensure(m_environment.desktopDir(), m_environment.programFile(), m_environment.runDir());
    m_logoSwitch->loadAtStartup();
    m_pictureBox->acceptFileDrops();
    m_hotkey = new GlobalHotkey(GlobalHotkey::applicationDisplay(), this);
    connect(m_hotkey, &GlobalHotkey::pressed, m_grabber, &GrabController::grabFromHotkey);
    m_records->搜姓名编辑框->setFocus();
    show();
    return true;
}

// Expects m_state to be read already. The password and database steps can each reveal the database
// row and neither hides it, so one missing value is enough to show it.
void MainWindow::fillFromSettings()
{
    fillDepartments();
    fillPhysicians();
    showPasswordState();
    showDatabasePath();
    applyFontSize();
    showReportOptions();
    placeRegionBars();
    showCaptureMode();
}

// All four boxes get the list, but the export box is left out of the second loop and keeps its
// first department chosen. addItems() appends, so a second call would list each department twice.
void MainWindow::fillDepartments()
{
    for (QComboBox *box : {m_diagnosis->送检科室组合框, m_setup->送检科室设置组合框, m_setup->送检医师所在科组合框,
                           m_records->导出科组合框})
        box->addItems(m_state.departments);
    for (QComboBox *box :
         {m_diagnosis->送检科室组合框, m_setup->送检科室设置组合框, m_setup->送检医师所在科组合框})
        chooseNothing(box);
}

void MainWindow::fillPhysicians()
{
    for (QComboBox *box : {m_diagnosis->检查医师组合框, m_setup->检查医师设置组合框}) {
        box->addItems(m_state.physicians);
        chooseNothing(box);
    }
}

// The casts give the list one element type, because the label, the edit box and the buttons are
// different classes.
void MainWindow::setDatabaseRowVisible(bool visible)
{
    for (QWidget *control : {static_cast<QWidget *>(m_login->数据库标签), static_cast<QWidget *>(m_login->数据库编辑框),
                             static_cast<QWidget *>(m_login->新建数据库按钮),
                             static_cast<QWidget *>(m_login->浏览数据库按钮)})
        control->setVisible(visible);
}

// Without a stored password the box shows a notice in readable text and the database row appears.
// With one, only the echo mode changes, so that typing is masked.
void MainWindow::showPasswordState()
{
    if (m_settings.text(Keys::password).isEmpty()) {
        m_state.currentPassword.clear();
        m_login->登陆码编辑框->setEchoMode(QLineEdit::Normal);
        m_login->登陆码编辑框->setText(LoginTexts::noPassword);
        setDatabaseRowVisible(true);
    } else {
        m_login->登陆码编辑框->setEchoMode(QLineEdit::Password);
    }
}

// An empty stored path counts as no database: the notice, the database row and the first-time
// label all appear.
void MainWindow::showDatabasePath()
{
    const QString stored = m_settings.text(Keys::databasePath);
    if (!stored.isEmpty()) {
        m_login->数据库编辑框->setText(shownDatabasePath(stored));
        return;
    }
    m_login->数据库编辑框->setText(LoginTexts::noDatabase);
    setDatabaseRowVisible(true);
    m_login->首次标签->setVisible(true);
}

void MainWindow::applyFontSize()
{
    m_findings->fontSize().show(m_state.fontSize);
}

// The two boxes count in opposite directions: A4 is the second paper entry, while colour is the
// first report type.
void MainWindow::showReportOptions()
{
    m_setup->报告单标题编辑框->setText(m_state.reportTitle);
    m_setup->报告单纸张组合框->setCurrentIndex(m_state.paperA4 ? 1 : 0);
    m_setup->报告类型组合框->setCurrentIndex(m_state.colourReport ? 0 : 1);
}

// Each bar moves along one axis only and keeps its other coordinate from the form. A region with
// left 100, top 50, width 300 and height 200 puts the left bar at x 106, the right at x 411, the
// top at y 87 and the bottom at y 292.
void MainWindow::placeRegionBars()
{
    const CaptureRegion &region = m_state.captureRegion;
    m_diagnosis->左标签->move(region.left + 6, m_diagnosis->左标签->y());
    m_diagnosis->右标签->move(region.left + region.width + 11, m_diagnosis->右标签->y());
    m_diagnosis->上标签->move(m_diagnosis->上标签->x(), region.top + 37);
    m_diagnosis->下标签->move(m_diagnosis->下标签->x(), region.top + region.height + 42);
}

void MainWindow::showCaptureMode()
{
    m_video->showMode();
    m_grabber->recomputeSizes();
}
