#include "gui/app/MainWindow.h"

#include "gui/app/StatusHints.h"
#include "gui/capture/CaptureRegionController.h"
#include "gui/capture/CapturedImageList.h"
#include "gui/capture/GrabController.h"
#include "gui/capture/PictureBox.h"
#include "gui/capture/VideoController.h"
#include "gui/diagnosis/ExaminationSaving.h"
#include "gui/findings/FindingsEntry.h"
#include "gui/help/HelpPages.h"
#include "gui/login/LoginController.h"
#include "gui/login/PasswordChange.h"
#include "gui/records/RecordsController.h"
#include "gui/report/PrintButtons.h"
#include "gui/search/SearchController.h"
#include "gui/setup/LogoSwitch.h"
#include "gui/setup/SettingsPage.h"
#include "gui/search/ExportController.h"
#include "core/store/ExaminationDatabase.h"
#include "ui_DiagnosisPage.h"
#include "ui_HelpPage.h"
#include "ui_KnowledgePage.h"
#include "ui_LoginPage.h"
#include "ui_MainWindow.h"
#include "ui_RecordsPage.h"
#include "ui_SetupPage.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>

MainWindow::MainWindow(Environment environment, QWidget *parent)
    : QWidget(parent),
      m_environment(std::move(environment)),
      m_settings(m_environment.runDir()),
      m_lock(QDir(m_environment.tempDir()).filePath(SingleInstanceLock::fileName())),
      m_ui(std::make_unique<Ui::MainWindow>()),
      m_login(std::make_unique<Ui::LoginPage>()),
      m_diagnosis(std::make_unique<Ui::DiagnosisPage>()),
      m_records(std::make_unique<Ui::RecordsPage>()),
      m_setup(std::make_unique<Ui::SetupPage>()),
      m_knowledge(std::make_unique<Ui::KnowledgePage>()),
      m_help(std::make_unique<Ui::HelpPage>()),
      m_database(std::make_unique<ExaminationDatabase>())
{
    m_ui->setupUi(this);
    m_database->setScratchFolder(m_environment.tempDir());
    buildPages();
    m_hints = new StatusHints(this, m_ui->提示透明标签, m_ui->高级选择夹1, [this] { return m_state.paperA4; });
    m_recordsController = new RecordsController(this, *m_records, *m_database);
    m_loginController =
        new LoginController(*this, *m_login, *m_database, *m_recordsController, m_records->树型框1);
    new SearchController(this, *m_records, *m_database, *m_recordsController);
    new ExportController(this, *m_records, *m_database, m_environment.documentsDir());
    new PasswordChange(*this, *m_setup);
    m_findings = new FindingsEntry(*this);
    m_video = new VideoController(this, *m_diagnosis, *m_setup, m_ui->设备原始图片画板, m_settings, m_state);
    m_captureRegion =
        new CaptureRegionController(this, *m_diagnosis, m_ui->提示透明标签, m_settings, m_state.captureRegion,
                                    [this] { return m_video->isVideoOn(); });
    m_pictureBox = new PictureBox(this, m_diagnosis->诊断画板, m_ui->模拟诊断画板, m_ui->合并图片画板);
    m_grabber = new GrabController(*m_diagnosis, m_ui->高级选择夹1, DiagnosisPage, m_ui->提示透明标签,
                                   {m_ui->截图画板, m_ui->合并图片画板, m_ui->模拟诊断画板}, *m_video,
                                   m_state.captureRegion, m_environment.desktopDir());
    connect(m_captureRegion, &CaptureRegionController::regionChanged, m_grabber,
            &GrabController::recomputeSizes);
    // The composite picture follows the canvas sizes the grab gives.
    const auto takeGrabSizes = [this] {
        m_pictureBox->setCanvasSizes(m_ui->模拟诊断画板->size(), m_ui->合并图片画板->size());
    };
    connect(m_grabber, &GrabController::sizesChanged, this, takeGrabSizes);
    takeGrabSizes();
    m_imageList = new CapturedImageList(this, *m_diagnosis, m_ui->提示透明标签, *m_pictureBox, m_environment);
    connect(m_grabber, &GrabController::pictureGrabbed, m_imageList, &CapturedImageList::addPicture);
    m_saving = new ExaminationSaving(this, {*m_diagnosis, *m_setup, *m_records}, m_ui->提示透明标签,
                                     m_settings, m_state, *m_database, *m_recordsController,
                                     m_findings->organs(), *m_pictureBox, [this] { return m_grabber->grab(); });
    new SettingsPage(this, *m_setup, *m_diagnosis, *m_records, m_state, m_settings, m_findings->paper());
    m_logoSwitch = new LogoSwitch(this, m_setup->显示标志选择框, m_state, m_settings, m_environment);
    m_helpPages = new HelpPages(this, *m_knowledge, *m_help, m_environment.runDir());
    new PrintButtons(this, *m_diagnosis, *m_records, m_recordsController->panel(), *m_pictureBox, m_state,
                     m_ui->提示透明标签);
    connect(m_ui->高级选择夹1, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
}

MainWindow::~MainWindow()
{
    // A bar drag still under way lets go of the pointer.
    m_captureRegion->releasePointer();
    m_database->close();
    // The sort database is scratch space of the database upgrade: the instance that made
    // one removes it; a second start, which ends at once, made none and touches none.
    if (!m_database->madeSortDatabase().isEmpty())
        ExaminationDatabase::removeFiles(m_database->madeSortDatabase());
}

void MainWindow::buildPages()
{
    const auto addPage = [this](auto &form, const QString &title) {
        auto *page = new QWidget;
        form->setupUi(page);
        m_ui->高级选择夹1->addTab(page, title);
    };
    addPage(m_login, QStringLiteral("登录"));
    addPage(m_diagnosis, QStringLiteral("诊断"));
    addPage(m_records, QStringLiteral("记录"));
    addPage(m_setup, QStringLiteral("设置"));
    addPage(m_knowledge, QStringLiteral("知识"));
    addPage(m_help, QStringLiteral("帮助"));

    // Lists whose choice is an action start with nothing chosen.
    for (QComboBox *box : {m_setup->名单增删组合框, m_setup->送检科室操作组合框, m_setup->送检医师操作组合框,
                           m_setup->字体大小组合框, m_setup->报告类型组合框, m_setup->报告单纸张组合框})
        box->setCurrentIndex(-1);
    // A name typed into a box joins its list when the examination is saved or on the 设置
    // page, never by pressing Enter.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        if (box->isEditable())
            box->setInsertPolicy(QComboBox::NoInsert);
    }
    const QDate today = QDate::currentDate();
    for (QDateEdit *box : {m_diagnosis->检查日期框, m_records->时间段日期框1, m_records->时间段日期框2})
        box->setDate(today);
    m_records->记录日期框->setDateTime(QDateTime::currentDateTime());
    m_ui->提示透明标签->raise();
}

void MainWindow::lockPages()
{
    for (int page = DiagnosisPage; page <= KnowledgePage; ++page)
        m_ui->高级选择夹1->setTabEnabled(page, false);
}

void MainWindow::unlockPages()
{
    for (int page = KnowledgePage; page >= DiagnosisPage; --page)
        m_ui->高级选择夹1->setTabEnabled(page, true);
}

void MainWindow::showPage(Page page)
{
    m_ui->高级选择夹1->setCurrentIndex(page);
}

void MainWindow::onPageChanged(int page)
{
    if (page == LoginPage && m_state.loggedIn) {
        lockPages();
        m_login->登陆码编辑框->setFocus();
    }
    if (page == RecordsPage)
        m_records->搜索结果超级列表框->setFocus();
    if (page == SetupPage) {
        m_setup->报告单纸张组合框->setCurrentIndex(m_state.paperA4 ? 1 : 0);
        m_ui->高级选择夹1->setFocus();
    }
    if (page == KnowledgePage)
        m_helpPages->enterKnowledge();
    if (page == HelpPage)
        m_helpPages->enterHelp();
    m_ui->提示透明标签->clear();
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        onFirstActivation();
    }
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_video->disconnectDriver();
    QWidget::closeEvent(event);
}

void MainWindow::onFirstActivation()
{
    m_video->createCaptureWindow();
    m_video->start();
    m_login->登陆码编辑框->setFocus();
}
