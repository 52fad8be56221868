/*
 * Asks whether to go on without a password or to set one. Choosing or clicking into a password box
 * ticks the second option, and confirm() acts on the options: the first accepts at once, the
 * second compares the two entries, stores the password and copies it to the login box. A mismatch
 * or a failed write keeps the dialog open.
 */
#include "gui/login/FirstPasswordDialog.h"

#include "core/login/PasswordStore.h"
#include "core/login/PasswordText.h"
#include "core/settings/SettingsTexts.h"
#include "gui/platform/MessageBox.h"
#include "ui_FirstPasswordDialog.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace
{
constexpr int clientHeight = 132;
}

// The password store and the login box are borrowed and have to outlive the dialog.
FirstPasswordDialog::FirstPasswordDialog(PasswordStore &passwords, QLineEdit *loginBox, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FirstPasswordDialog>()), m_passwords(passwords),
      m_loginBox(loginBox)
{
    m_ui->setupUi(this);
    setFixedSize(width(), clientHeight);
    // toggled also fires when the option is switched off, hence the test.
    connect(m_ui->单选框2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_ui->新密码编辑框->setFocus();
    });
    connect(m_ui->确认登录密码按钮, &QPushButton::clicked, this, &FirstPasswordDialog::confirm);
    m_ui->新密码编辑框->installEventFilter(this);
    m_ui->新密码确认编辑框->installEventFilter(this);
    m_ui->确认登录密码按钮->setDefault(true);
    m_ui->确认登录密码按钮->setFocus();
}

FirstPasswordDialog::~FirstPasswordDialog() = default;

bool FirstPasswordDialog::eventFilter(QObject *, QEvent *event)
{
    // Clicking into a password box means the user wants to set one.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        m_ui->单选框2->setChecked(true);
    // The click goes on to the box, which still places its cursor.
    return false;
}

void FirstPasswordDialog::confirm()
{
    if (m_ui->单选框1->isChecked()) {
        accept();
        return;
    }
    // Both entries are compared in normalised form, and that same form is stored and put in the
    // login box.
    const QString password = normalisedPassword(m_ui->新密码编辑框->text());
    if (password != normalisedPassword(m_ui->新密码确认编辑框->text())) {
        MessageBox::show(this, u"提示"_s, u"两次输入的密码不一致。"_s);
        m_ui->新密码编辑框->clear();
        m_ui->新密码确认编辑框->clear();
        m_ui->新密码编辑框->setFocus();
        return;
    }
    // Without a stored password the login box stays as it is; the physician may try again or
    // choose to go on without one.
    if (!m_passwords.set(password)) {
        MessageBox::show(this, u"提示"_s, SettingsTexts::firstPasswordNotWritten);
        return;
    }
    // Masking comes before the text, so the password does not appear in clear.
    m_loginBox->setEchoMode(QLineEdit::Password);
    m_loginBox->setText(password);
    accept();
}
