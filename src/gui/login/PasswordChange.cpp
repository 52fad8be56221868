/*
 * Changes the login password from three boxes of a form: the old one is checked against the
 * session, the new one against its repetition, and only then is it stored. All three entries are
 * normalised first, as the session's password is.
 */
#include "gui/login/PasswordChange.h"

#include "core/login/PasswordStore.h"
#include "core/login/PasswordText.h"
#include "core/login/Session.h"
#include "core/settings/SettingsTexts.h"
#include "gui/platform/MessageBox.h"
#include "ui_SetupPage.h"

using namespace Qt::StringLiterals;

namespace
{
const QString hintTitle = u"提示"_s;
}

PasswordChange::PasswordChange(QWidget *page, Ui::SetupPage &form, Session &session, Settings &settings)
    : QObject(page), m_page(page), m_form(form), m_session(session), m_settings(settings)
{
    connect(m_form.修改密码按钮, &QPushButton::clicked, this, &PasswordChange::change);
}

void PasswordChange::change()
{
    const QString old = normalisedPassword(m_form.原密码编辑框->text());
    const QString fresh = normalisedPassword(m_form.新密码编辑框->text());
    const QString confirmation = normalisedPassword(m_form.新确认编辑框->text());
    // With no password set the session's is empty, so an empty old password fits.
    if (old != m_session.currentPassword()) {
        MessageBox::show(m_page, hintTitle, u"原密码不正确，请重新输入。"_s);
        m_form.原密码编辑框->clear();
        m_form.原密码编辑框->setFocus();
        return;
    }
    if (fresh != confirmation) {
        MessageBox::show(m_page, hintTitle, u"新密码与确认码不一致，请重新填写。"_s);
        m_form.新密码编辑框->clear();
        m_form.新确认编辑框->clear();
        m_form.新密码编辑框->setFocus();
        return;
    }
    // An empty new password removes the password.
    if (!PasswordStore(m_settings).set(fresh)) {
        // The session still holds the old password and the boxes stay filled, so the button can
        // simply be pressed again.
        MessageBox::show(m_page, hintTitle, SettingsTexts::passwordNotWritten);
        return;
    }
    // Only after the store succeeded, so that session and settings agree.
    m_session.setCurrentPassword(fresh);
    MessageBox::show(m_page, hintTitle, u"修改密码成功"_s, MessageBox::Icon::None);
    for (QLineEdit *box : {m_form.原密码编辑框, m_form.新密码编辑框, m_form.新确认编辑框})
        box->clear();
}
