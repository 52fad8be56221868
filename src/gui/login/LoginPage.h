#pragma once

#include "gui/login/LoginController.h"

#include <QWidget>

#include <memory>

namespace Ui
{
class LoginPage;
}

// The 登录 page: its form and the login handler.
class LoginPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginPage)

public:
    LoginPage(Session &session, Settings &settings, Preferences &preferences, ExaminationDatabase &database,
              RecordsController &records, QWidget *recordsTree, LoginController::Files files,
              QWidget *parent = nullptr);
    ~LoginPage() override;

    // Start-up: the password box and the database row as the stored settings ask.
    void fill();
    // The password box takes the keys, as on entering the page.
    void focusPassword();
    void setDatabaseRowVisible(bool visible);
    LoginController &controller() { return *m_controller; }

private:
    std::unique_ptr<Ui::LoginPage> m_form;
    LoginController *m_controller;
};
