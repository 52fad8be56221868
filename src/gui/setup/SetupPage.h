#pragma once

#include "core/setup/ReportOptions.h"

#include <QWidget>

#include <memory>

class DatabaseCare;
class ExaminationDatabase;
class LogoSwitch;
class MedicalLogo;
class NetworkSettingsGroup;
class Preferences;
class Session;
class Settings;

namespace Ui
{
class SetupPage;
}

// The 设置 page: its form bound to the stored choices (font size, report title, type and paper,
// the way of taking pictures, the name lists), the list editor, the password change and the
// medical-logo switch.
class SetupPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetupPage)

public:
    SetupPage(Preferences &preferences, Session &session, Settings &settings, MedicalLogo &logo,
              QString documentsDir, QWidget *parent = nullptr);
    ~SetupPage() override;

    // Start-up: every control shows the stored choice; the logo picture is read.
    void fill();
    // The backup line: the folder, the newest copy, 立即备份 and 审计日志.
    void bindBackups(DatabaseCare &care, ExaminationDatabase &database);
    void showBackups();

private:
    void bindReportOptions();
    void bindCaptureMode();
    void bindNameLists();
    void setTitle();
    void showFontSize(int points);

    std::unique_ptr<Ui::SetupPage> m_form;
    Preferences &m_preferences;
    Session &m_session;
    ReportOptions m_options;
    LogoSwitch *m_logoSwitch;
    QString m_documentsDir;
    DatabaseCare *m_care = nullptr;
    NetworkSettingsGroup *m_network;
};
