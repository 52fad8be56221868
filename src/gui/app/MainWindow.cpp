/*
 * Builds the main window's pages and helpers, connects them, and runs start-up, page changes and
 * shutdown. The constructor makes the pages first, because the print, PACS and backup helpers take
 * buttons, menus and controllers from them. start() then takes the lock, loads the preferences and
 * fills the pages while they are locked. The login controller's entered signal unlocks them and
 * brings up the diagnosis page; going back to the login page locks them again. Closing must pass
 * the examination saving and the database care before the destructor stops the remaining work and
 * closes the database.
 */
#include "gui/app/MainWindow.h"

#include "core/dicom/PacsSender.h"
#include "core/platform/DesktopShortcut.h"
#include "core/settings/SettingsTexts.h"
#include "core/store/AuditTrail.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "gui/app/DatabaseCare.h"
#include "gui/app/StatusHints.h"
#include "gui/capture/CaptureRegionController.h"
#include "gui/capture/GrabController.h"
#include "gui/capture/VideoController.h"
#include "gui/diagnosis/DiagnosisPage.h"
#include "gui/diagnosis/ExaminationSaving.h"
#include "gui/dicom/PacsSending.h"
#include "gui/help/HelpPage.h"
#include "gui/help/KnowledgePage.h"
#include "gui/login/LoginPage.h"
#include "gui/platform/GlobalHotkey.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "gui/records/RecordsPage.h"
#include "gui/report/PrintButtons.h"
#include "gui/setup/BuiltInLogo.h"
#include "gui/setup/SetupPage.h"
#include "ui_MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace
{

constexpr int clientHeight = 687;

// Must run before alignPages(): the style and the font decide how tall the tab headers are, and
// the page surfaces are placed by that height.
void useApplicationLook()
{
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    QFont font(u"Noto Sans CJK SC"_s);
    // Pixels instead of points keep the text the same height at any screen resolution, as the
    // fixed window size needs.
    font.setPixelSize(12);
    QApplication::setFont(font);
    // Group captions sit on the frame line, so the places inside a group count from its corner.
    qApp->setStyleSheet(
        u"QGroupBox { border: 1px solid #a8b4c4; border-radius: 3px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0 3px; }"_s);
}

} // namespace

// The members are initialised in the order the class declares them, and several depend on it: the
// settings and the lock take their paths from m_environment, the preferences take m_settings, the
// session takes m_database, and the logo takes m_preferences. Reordering the declarations would
// hand out members that are not yet constructed.
MainWindow::MainWindow(Environment environment, QWidget *parent)
    : QWidget(parent), m_environment(std::move(environment)), m_settings(m_environment.settingsDir()),
      m_lock(QDir(m_environment.tempDir()).filePath(SingleInstanceLock::fileName())),
      m_preferences(m_settings), m_session(m_database),
      m_logo(m_preferences, m_environment.runFile(MedicalLogo::ownLogoFileName()), builtInLogo()),
      m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    m_database.setScratchFolder(m_environment.tempDir());
    // Needs the tab control and the status label that setupUi() has just made, and must come
    // before the print buttons, which ask the pages for their buttons.
    buildPages();
    m_hints = new StatusHints(this, m_ui->提示透明标签, m_ui->高级选择夹1,
                              [this] { return m_preferences.paperA4(); });
    m_printButtons = new PrintButtons(this, m_preferences, m_logo, m_ui->提示透明标签);
    // Copied into both print callbacks below. A server login skips the row, and a row that cannot
    // be written only changes the status line. The diagnosis page passes number 0, the records
    // page the number it shows.
    const auto audited = [this](int number, const QString &name) {
        // The audit rows are kept in the room's file.
        if (!m_session.onServer() &&
            !AuditTrail::record(m_database, AuditTrail::Action::print, {{number, name}}))
            m_ui->提示透明标签->setText(StoreTexts::auditNotWritten);
    };
    m_printButtons->add(
        m_diagnosisPage->printButton(), [this] { return m_diagnosisPage->report(); }, {},
        [audited](const ReportContents &report) { audited(0, report.name); });
    m_printButtons->add(
        m_recordsPage->printButton(), [this] { return m_recordsPage->report(); },
        [this] { return m_recordsPage->reportChosen(); },
        [this, audited](const ReportContents &report) {
            audited(m_recordsPage->records().shownNumber(), report.name);
        });
    buildPdfAndPacs();
    buildCare();
    connect(&m_loginPage->controller(), &LoginController::entered, this, [this] {
        unlockPages();
        showPage(Diagnosis);
    });
    // Connected after the pages are added, so that the index change caused by the first tab does
    // not reach onPageChanged().
    connect(m_ui->高级选择夹1, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    connect(&m_preferences, &Preferences::writeFailed, this, [this](const QString &what) {
        MessageBox::show(this, u"提示"_s, SettingsTexts::notWritten(what, m_settings.file().path()));
    });
}

// The child pages and helpers outlive this class's members, because QWidget deletes its children
// only after the members are gone. Work that uses the database or holds the mouse is therefore
// ended here, before the file is closed.
MainWindow::~MainWindow()
{
    // No copy or check is left reading the file when it closes.
    m_care->stop();
    // A bar drag still under way lets go of the pointer.
    m_diagnosisPage->captureRegion().releasePointer();
    m_database.close();
    // The sort database is scratch space of the database upgrade: the instance that made
    // one removes it; a second start, which ends at once, made none and touches none.
    if (!m_database.madeSortDatabase().isEmpty())
        ExaminationDatabase::removeFiles(m_database.madeSortDatabase());
}

// Relies on the pages and on m_printButtons, so the constructor calls it after both exist. PDF
// rows follow the same rules as print rows, but carry their own audit action.
void MainWindow::buildPdfAndPacs()
{
    m_printButtons->setPdfFolders(m_environment.documentsDir(), m_environment.tempDir());
    m_diagnosisPage->printMenu()->addSeparator();
    const auto audited = [this](int number, const QString &name) {
        if (!m_session.onServer() &&
            !AuditTrail::record(m_database, AuditTrail::Action::pdf, {{number, name}}))
            m_ui->提示透明标签->setText(StoreTexts::auditNotWritten);
    };
    m_printButtons->addPdfSaving(
        m_diagnosisPage->printMenu(), [this] { return m_diagnosisPage->report(); }, {},
        [audited](const ReportContents &report) { audited(0, report.name); });
    m_printButtons->addPdfSaving(
        m_recordsPage->printMenu(), [this] { return m_recordsPage->report(); },
        [this] { return m_recordsPage->reportChosen(); },
        [this, audited](const ReportContents &report) {
            audited(m_recordsPage->records().shownNumber(), report.name);
        });
    m_pacs = new PacsSending(this,
                             {m_database, m_session, m_settings.file(), *m_printButtons,
                              m_recordsPage->records(), m_recordsPage->pacsState(), m_environment.tempDir()});
    ExaminationSaving &saving = m_diagnosisPage->saving();
    saving.setAlongWithSave([this] { return m_pacs->alongWithSave(); });
    // The save never waits for the network: the sender takes it from the outbox.
    connect(&saving, &ExaminationSaving::saved, &m_pacs->sender(), &PacsSender::wake);
    // What an earlier run left queued goes out once a database is open.
    connect(&m_loginPage->controller(), &LoginController::entered, &m_pacs->sender(), &PacsSender::wake);
    // The server's outbox could not be read while the connection was lost.
    connect(&m_session, &Session::connectionRestored, &m_pacs->sender(), &PacsSender::wake);
}

// The records page is made first, because its records go to the login and diagnosis pages and its
// tree to the login page.
void MainWindow::buildPages()
{
    m_recordsPage = new RecordsPage(m_database, m_session, m_preferences, m_environment.documentsDir(),
                                    m_ui->提示透明标签);
    m_loginPage = new LoginPage(
        m_session, m_settings, m_preferences, m_database, m_recordsPage->records(), m_recordsPage->tree(),
        {m_environment.documentsDir(), m_environment.runFile(ExaminationDatabase::sortDatabaseName),
         m_environment.runDir()});
    m_diagnosisPage =
        new DiagnosisPage(m_environment, m_preferences, m_session, m_database, m_recordsPage->records(),
                          {m_ui->提示透明标签, m_ui->高级选择夹1, m_ui->设备原始图片画板, m_ui->截图画板,
                           m_ui->模拟诊断画板, m_ui->合并图片画板});
    m_setupPage = new SetupPage(m_preferences, m_session, m_settings, m_logo, m_environment.documentsDir());
    m_knowledgePage = new KnowledgePage(m_environment.runDir());
    m_helpPage = new HelpPage(m_environment.runDir());

    // The order of these calls must match the Page enum, whose values are used as tab indexes:
    // Records is 2, so its page has to be the third one added.
    QTabWidget *tabs = m_ui->高级选择夹1;
    tabs->addTab(m_loginPage, u"登录"_s);
    tabs->addTab(m_diagnosisPage, u"诊断"_s);
    tabs->addTab(m_recordsPage, u"记录"_s);
    tabs->addTab(m_setupPage, u"设置"_s);
    tabs->addTab(m_knowledgePage, u"知识"_s);
    tabs->addTab(m_helpPage, u"帮助"_s);

    // A name typed into a box joins its list when the examination is saved or on the 设置
    // page, never by pressing Enter.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        if (box->isEditable())
            box->setInsertPolicy(QComboBox::NoInsert);
    }
    // The label stays above the tab control where the two overlap.
    m_ui->提示透明标签->raise();
}

// Needs the login and setup pages. The two loggedIn connections run in the order they are made, so
// the database care handles the login before the setup page lists the backups.
void MainWindow::buildCare()
{
    m_care = new DatabaseCare(this, m_database, m_preferences, m_ui->提示透明标签);
    LoginController &login = m_loginPage->controller();
    login.setBackupFolders([this](const QString &path) { return m_care->folderOf(path); });
    connect(&login, &LoginController::loggedIn, m_care, &DatabaseCare::afterLogin);
    connect(&login, &LoginController::loggedIn, m_setupPage, &SetupPage::showBackups);
    connect(m_care, &DatabaseCare::keywordIndexDamaged, &login, &LoginController::buildKeywordIndex);
    // The signal carries only the backup; the database to restore is the one whose path m_database
    // holds when the signal arrives.
    connect(m_care, &DatabaseCare::restoreChosen, this, [this](const QString &backup) {
        m_loginPage->controller().restoreAndEnter(m_database.path(), backup);
    });
    m_setupPage->bindBackups(*m_care, m_database);
}

bool MainWindow::start()
{
    setWindowTitle(u"Veltrane超声工作站 V2.0"_s);
    switch (m_lock.acquire()) {
    case SingleInstanceLock::Result::HeldByAnother:
        return false; // before any file is touched
    case SingleInstanceLock::Result::Unavailable:
        // Nothing tells that another instance runs: the physician can work.
        qWarning("veltrane: the single-instance lock cannot be made; starting without it");
        break;
    case SingleInstanceLock::Result::Acquired:
        // Done only while holding the lock: when it is unavailable, another instance might be in
        // the middle of such a write.
        m_settings.removeInterruptedWrites();
        break;
    }

    // Loaded before the fill() calls below, so that the pages show the stored choices.
    m_preferences.load();
    setFixedSize(width(), clientHeight);
    useApplicationLook();
    m_ui->高级选择夹1->alignPages();

    // Nobody is logged in yet, so if this changes the page, the login branch of onPageChanged()
    // does nothing and lockPages() has to be called here.
    m_ui->高级选择夹1->setCurrentIndex(Login);
    lockPages();
    m_diagnosisPage->fill();
    m_recordsPage->fill();
    m_setupPage->fill();
    m_loginPage->fill();
    DesktopShortcut::ensure(m_environment.desktopDir(), m_environment.programFile(), m_environment.runDir());
    m_hotkey = new GlobalHotkey(GlobalHotkey::applicationDisplay(), this);
    connect(m_hotkey, &GlobalHotkey::pressed, &m_diagnosisPage->grabber(), &GrabController::grabFromHotkey);
    // This focus lasts until the window is first activated; onFirstActivation() then moves it to
    // the password.
    m_recordsPage->focusNameSearch();
    show();
    return true;
}

// Counts through the enum, so the pages to lock must stay next to each other, from Diagnosis (1)
// to Knowledge (4).
void MainWindow::lockPages()
{
    for (int page = Diagnosis; page <= Knowledge; ++page)
        m_ui->高级选择夹1->setTabEnabled(page, false);
}

void MainWindow::unlockPages()
{
    for (int page = Knowledge; page >= Diagnosis; --page)
        m_ui->高级选择夹1->setTabEnabled(page, true);
}

void MainWindow::showPage(Page page)
{
    m_ui->高级选择夹1->setCurrentIndex(page);
}

// Returning to the login page locks the others but does not end the session here. The status line
// is cleared last, so a hint from the previous page goes, and so would a text written by the
// handlers above.
void MainWindow::onPageChanged(int page)
{
    if (page == Login && m_session.isLoggedIn()) {
        lockPages();
        m_loginPage->focusPassword();
    }
    if (page == Records)
        m_recordsPage->focusResults();
    if (page == Setup) {
        m_ui->高级选择夹1->setFocus();
        m_setupPage->showBackups();
    }
    if (page == Knowledge)
        m_knowledgePage->enter();
    if (page == Help)
        m_helpPage->enter();
    m_ui->提示透明标签->clear();
}

// WindowActivate arrives each time the window becomes active again. The flag limits the first-time
// work to one run, and is set before the call so that an activation arriving during that work
// cannot start it twice.
bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        onFirstActivation();
    }
    return QWidget::event(event);
}

// The saving is asked before the backup, so a close refused there does not run a backup for
// nothing. The video driver is disconnected only once both have agreed, which keeps the picture
// running when the window stays open.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_diagnosisPage->saving().mayClose()) {
        event->ignore();
        return;
    }
    // The closing backup runs first.
    if (!m_care->mayClose()) {
        event->ignore();
        return;
    }
    m_diagnosisPage->video().disconnectDriver();
    QWidget::closeEvent(event);
}

// Runs after start() has shown the window. The capture window is created before the video starts,
// and the password gets the focus last.
void MainWindow::onFirstActivation()
{
    m_diagnosisPage->video().createCaptureWindow();
    m_diagnosisPage->video().start();
    m_loginPage->focusPassword();
}
