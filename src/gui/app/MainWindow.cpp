#include "app/MainWindow.h"

#include "ui_MainWindow.h"

#include <QDir>

MainWindow::MainWindow(Environment environment, QWidget *parent)
    : QWidget(parent),
      m_environment(std::move(environment)),
      m_settings(m_environment.runDir()),
      m_lock(QDir(m_environment.tempDir()).filePath(SingleInstanceLock::fileName())),
      m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
}

MainWindow::~MainWindow() = default;

bool MainWindow::start()
{
    setWindowTitle(QStringLiteral("Veltrane超声工作站 V2.0"));
    if (!m_lock.acquire())
        return false;
    m_state = WorkstationState::read(m_settings, m_environment);
    show();
    return true;
}
