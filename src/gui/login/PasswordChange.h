#pragma once

#include <QObject>

class MainWindow;

namespace Ui {
class SetupPage;
}

// The group 软件登录密码修改 of the 设置 page: the old password, the new one twice.
class PasswordChange final : public QObject
{
    Q_OBJECT

public:
    PasswordChange(MainWindow &window, Ui::SetupPage &form);

    void change();

private:
    MainWindow &m_window;
    Ui::SetupPage &m_form;
};
