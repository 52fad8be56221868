#pragma once

#include <QObject>

class QWidget;
class Session;
class Settings;

namespace Ui
{
class SetupPage;
}

// The group 软件登录密码修改 of the 设置 page: the old password, the new one twice.
class PasswordChange final : public QObject
{
    Q_OBJECT

public:
    PasswordChange(QWidget *page, Ui::SetupPage &form, Session &session, Settings &settings);

    void change();

private:
    QWidget *m_page;
    Ui::SetupPage &m_form;
    Session &m_session;
    Settings &m_settings;
};
