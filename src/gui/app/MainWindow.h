#pragma once

#include "core/login/Session.h"
#include "core/platform/Environment.h"
#include "core/platform/SingleInstanceLock.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "core/setup/MedicalLogo.h"
#include "core/store/ExaminationDatabase.h"

#include <QWidget>

#include <memory>

namespace Ui
{
class MainWindow;
} // namespace Ui

class DatabaseCare;
class DiagnosisPage;
class GlobalHotkey;
class HelpPage;
class KnowledgePage;
class LoginPage;
class PacsSending;
class PrintButtons;
class RecordsPage;
class SetupPage;
class StatusHints;

// The workstation's one main window: the tab control 高级选择夹1 with its six pages and the
// status hint line above it. It keeps what the whole process shares (the settings, the stored
// choices, the database and the login), locks and unlocks the pages, and answers page changes;
// each page owns its form and its handlers.
class MainWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    enum Page { Login, Diagnosis, Records, Setup, Knowledge, Help };

    explicit MainWindow(Environment environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up: the caption, the single-instance lock, the stored choices shown by every page,
    // the desktop launcher; then the window is shown. False when another instance holds the
    // lock: the caller ends the process without a window.
    bool start();

    // Pages 1 to 4 are usable only after a login; 登录 and 帮助 always are.
    void lockPages();
    void unlockPages();
    void showPage(Page page);

    LoginPage &loginPage() { return *m_loginPage; }
    DiagnosisPage &diagnosisPage() { return *m_diagnosisPage; }
    RecordsPage &recordsPage() { return *m_recordsPage; }
    PacsSending &pacs() { return *m_pacs; }
    SetupPage &setupPage() { return *m_setupPage; }
    DatabaseCare &care() { return *m_care; }
    // The F4 hotkey; null before start() and where there is no X display.
    GlobalHotkey *hotkey() const { return m_hotkey; }

    const Environment &environment() const { return m_environment; }
    Settings &settings() { return m_settings; }
    Preferences &preferences() { return m_preferences; }
    Session &session() { return m_session; }
    ExaminationDatabase &database() { return m_database; }
    // The medical logo the reports print.
    const MedicalLogo &logo() const { return m_logo; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPdfAndPacs();
    void buildPages();
    void buildCare();
    void onPageChanged(int page);
    void onFirstActivation();

    Environment m_environment;
    Settings m_settings;
    SingleInstanceLock m_lock;
    Preferences m_preferences;
    ExaminationDatabase m_database;
    Session m_session;
    MedicalLogo m_logo;
    bool m_activated = false;
    std::unique_ptr<Ui::MainWindow> m_ui;
    LoginPage *m_loginPage = nullptr;
    DiagnosisPage *m_diagnosisPage = nullptr;
    RecordsPage *m_recordsPage = nullptr;
    SetupPage *m_setupPage = nullptr;
    KnowledgePage *m_knowledgePage = nullptr;
    HelpPage *m_helpPage = nullptr;
    StatusHints *m_hints = nullptr;
    PrintButtons *m_printButtons = nullptr;
    PacsSending *m_pacs = nullptr;
    GlobalHotkey *m_hotkey = nullptr;
    DatabaseCare *m_care = nullptr;
};
