#pragma once

#include <QDialog>

#include <memory>

class PasswordStore;
class QLineEdit;

namespace Ui
{
class FirstPasswordDialog;
}

// 是否设置软件登录密码: offered after a database is created while no password is set.
// With 我要设置密码 and two equal entries the password is stored and put into the login box.
class FirstPasswordDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FirstPasswordDialog)

public:
    FirstPasswordDialog(PasswordStore &passwords, QLineEdit *loginBox, QWidget *parent);
    ~FirstPasswordDialog() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();

    std::unique_ptr<Ui::FirstPasswordDialog> m_ui;
    PasswordStore &m_passwords;
    QLineEdit *m_loginBox;
};
