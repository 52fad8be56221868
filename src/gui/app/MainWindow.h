#pragma once

#include "app/WorkstationState.h"
#include "platform/Environment.h"
#include "platform/SingleInstanceLock.h"
#include "settings/Settings.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MainWindow;
}

// The workstation's one main window: the tab control 高级选择夹1 with its six pages and
// the status hint line above it.
class MainWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(Environment environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up: the caption, the single-instance lock, the state read from the settings
    // file into the controls, the desktop shortcut; then the window is shown. False when
    // another instance holds the lock: the caller ends the process without a window.
    bool start();

    const Environment &environment() const { return m_environment; }
    WorkstationState &state() { return m_state; }
    Settings &settings() { return m_settings; }

private:
    Environment m_environment;
    Settings m_settings;
    SingleInstanceLock m_lock;
    WorkstationState m_state;
    std::unique_ptr<Ui::MainWindow> m_ui;
};
