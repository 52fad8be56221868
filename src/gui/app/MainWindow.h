#pragma once

#include "core/app/WorkstationState.h"
#include "core/platform/Environment.h"
#include "core/platform/SingleInstanceLock.h"
#include "core/settings/Settings.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MainWindow;
class LoginPage;
class DiagnosisPage;
class RecordsPage;
class SetupPage;
class KnowledgePage;
class HelpPage;
} // namespace Ui

class StatusHints;
class LoginController;
class FindingsEntry;
class RecordsController;
class ExaminationDatabase;
class PictureBox;
class CapturedImageList;
class ExaminationSaving;
class LogoSwitch;
class HelpPages;
class VideoController;
class CaptureRegionController;
class GrabController;
class GlobalHotkey;

// The workstation's one main window: the tab control 高级选择夹1 with its six pages and
// the status hint line above it.
class MainWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    enum Page { LoginPage, DiagnosisPage, RecordsPage, SetupPage, KnowledgePage, HelpPage };

    explicit MainWindow(Environment environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up: the caption, the single-instance lock, the state read from the settings
    // file into the controls, the desktop launcher; then the window is shown. False when
    // another instance holds the lock: the caller ends the process without a window.
    bool start();

    // Pages 1 to 4 are usable only after a login; 登录 and 帮助 always are.
    void lockPages();
    void unlockPages();
    void showPage(Page page);
    // The database row of the 登录 page: its label, box, 新建 and 浏览.
    void setDatabaseRowVisible(bool visible);

    // The forms, for the handlers of each page.
    Ui::MainWindow &frameForm() { return *m_ui; }
    Ui::LoginPage &loginForm() { return *m_login; }
    Ui::DiagnosisPage &diagnosisForm() { return *m_diagnosis; }
    Ui::RecordsPage &recordsForm() { return *m_records; }
    Ui::SetupPage &setupForm() { return *m_setup; }
    ExaminationDatabase &database() { return *m_database; }
    // The organ selector, form fields and text boxes of the 诊断 page (新建 resets the organs there).
    FindingsEntry &findings() { return *m_findings; }
    RecordsController &records() { return *m_recordsController; }
    // The picture box of the 诊断 page, the captured-image list, and saving with 新建.
    PictureBox &pictureBox() { return *m_pictureBox; }
    CapturedImageList &imageList() { return *m_imageList; }
    ExaminationSaving &saving() { return *m_saving; }
    // The video group, the capture region bars and grabbing (F4, 采集图像).
    VideoController &video() { return *m_video; }
    CaptureRegionController &captureRegion() { return *m_captureRegion; }
    GrabController &grabber() { return *m_grabber; }
    // The F4 hotkey; null before start() and where there is no X display.
    GlobalHotkey *hotkey() const { return m_hotkey; }

    const Environment &environment() const { return m_environment; }
    WorkstationState &state() { return m_state; }
    Settings &settings() { return m_settings; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPages();
    void fillFromSettings();
    void fillDepartments();
    void fillPhysicians();
    void showPasswordState();
    void showDatabasePath();
    void applyFontSize();
    void showReportOptions();
    void placeRegionBars();
    void showCaptureMode();
    void onPageChanged(int page);
    void onFirstActivation();

    Environment m_environment;
    Settings m_settings;
    SingleInstanceLock m_lock;
    WorkstationState m_state;
    bool m_activated = false;
    std::unique_ptr<Ui::MainWindow> m_ui;
    std::unique_ptr<Ui::LoginPage> m_login;
    std::unique_ptr<Ui::DiagnosisPage> m_diagnosis;
    std::unique_ptr<Ui::RecordsPage> m_records;
    std::unique_ptr<Ui::SetupPage> m_setup;
    std::unique_ptr<Ui::KnowledgePage> m_knowledge;
    std::unique_ptr<Ui::HelpPage> m_help;
    StatusHints *m_hints = nullptr;
    std::unique_ptr<ExaminationDatabase> m_database;
    RecordsController *m_recordsController = nullptr;
    LoginController *m_loginController = nullptr;
    FindingsEntry *m_findings = nullptr;
    PictureBox *m_pictureBox = nullptr;
    CapturedImageList *m_imageList = nullptr;
    ExaminationSaving *m_saving = nullptr;
    LogoSwitch *m_logoSwitch = nullptr;
    HelpPages *m_helpPages = nullptr;
    VideoController *m_video = nullptr;
    CaptureRegionController *m_captureRegion = nullptr;
    GrabController *m_grabber = nullptr;
    GlobalHotkey *m_hotkey = nullptr;
};
