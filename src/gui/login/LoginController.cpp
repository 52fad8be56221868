#include "gui/login/LoginController.h"

#include "gui/app/MainWindow.h"
#include "core/app/WorkstationState.h"
#include "gui/login/FirstPasswordDialog.h"
#include "gui/login/LoginTexts.h"
#include "core/login/PasswordStore.h"
#include "core/login/PasswordText.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/StoreTexts.h"
#include "ui_LoginPage.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTreeView>

namespace {
const QString hintTitle = QStringLiteral("提示");
// The text the dialogs show, and the pattern they filter by.
const QString databaseFilter = QStringLiteral("数据库文件（*.edb） (*.edb)");
const QString databaseSuffix = QStringLiteral("edb");
constexpr int typingPauseMs = 250;
} // namespace

LoginController::LoginController(MainWindow &window, Ui::LoginPage &page, ExaminationDatabase &database,
                                 RecordsController &records, QTreeView *tree)
    : QObject(&window), m_window(window), m_page(page), m_database(database), m_records(records), m_tree(tree)
{
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(typingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &LoginController::checkTypedPassword);
    connect(m_page.登陆码编辑框, &QLineEdit::textChanged, this, [this] {
        if (!m_window.state().loggedIn)
            m_typingPause.start();
    });
    connect(m_page.确定登录按钮, &QPushButton::clicked, this, &LoginController::login);
    connect(m_page.新建数据库按钮, &QPushButton::clicked, this, &LoginController::createDatabase);
    connect(m_page.浏览数据库按钮, &QPushButton::clicked, this, &LoginController::chooseDatabase);
    m_page.登陆码编辑框->installEventFilter(this);
}

bool LoginController::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *box = m_page.登陆码编辑框;
    if (watched != box)
        return false;
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        box->setEchoMode(QLineEdit::Password);
        if (box->text() == LoginTexts::noPassword)
            box->clear();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_window.state().loggedIn) {
            loginAgain();
            return true;
        }
    }
    return false;
}

void LoginController::checkTypedPassword()
{
    if (m_window.state().loggedIn)
        return;
    const QString typed = m_page.登陆码编辑框->text();
    if (!PasswordStore(m_window.settings()).matches(typed))
        return;
    m_window.state().currentPassword = normalisedPassword(typed);
    const QString stored = m_window.settings().text(Keys::databasePath);
    if (!stored.isEmpty())
        m_page.数据库编辑框->setText(shownDatabasePath(stored));
    m_window.setDatabaseRowVisible(true);
}

void LoginController::login()
{
    if (m_window.state().loggedIn) {
        loginAgain();
        return;
    }
    m_typingPause.stop();
    const QString typed = m_page.登陆码编辑框->text();
    PasswordStore passwords(m_window.settings());
    const bool passwordSet = passwords.isSet();
    if (!passwords.matches(typed) && !(!passwordSet && typed == LoginTexts::noPassword)) {
        MessageBox::show(&m_window, hintTitle, QStringLiteral("密码有误，请重新填写。"));
        return;
    }
    m_window.state().currentPassword = passwordSet ? normalisedPassword(typed) : QString();

    const QString path = m_page.数据库编辑框->text();
    if (path.isEmpty() || path == LoginTexts::noDatabase) {
        MessageBox::show(&m_window, hintTitle,
                         QStringLiteral("数据库尚未创建，请点击新建按钮新建一数据库，或点击浏览按钮指定一个以前创建的数据库。"));
        return;
    }
    if (!openDatabase(path))
        return;
    if (!m_records.load()) {
        m_database.close();
        m_records.clear();
        MessageBox::show(&m_window, hintTitle, StoreTexts::treeUnreadable);
        return;
    }

    m_window.state().loggedIn = true;
    m_page.首次标签->hide();
    m_page.登陆码编辑框->clear();
    m_window.setDatabaseRowVisible(false);
    m_window.unlockPages();
    m_window.showPage(MainWindow::DiagnosisPage);
}

bool LoginController::openDatabase(const QString &path)
{
    m_database.close();
    m_window.state().loggedIn = false;
    m_records.clear();
    if (m_database.open(path) != ExaminationDatabase::OpenResult::Opened) {
        MessageBox::show(&m_window, hintTitle, StoreTexts::databaseRefused);
        return false;
    }
    if (!m_database.needsUpgrade())
        return true;
    if (!MessageBox::ask(&m_window, StoreTexts::upgradeQuestionTitle, StoreTexts::upgradeQuestion)) {
        m_database.close();
        return false;
    }
    m_page.升级数据库标签->show();
    m_page.升级提醒图片框->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    const bool upgraded = m_database.upgrade(m_window.state().sortDatabasePath);
    QApplication::restoreOverrideCursor();
    m_page.升级数据库标签->hide();
    m_page.升级提醒图片框->hide();
    if (!upgraded) {
        m_database.close();
        MessageBox::show(&m_window, hintTitle, StoreTexts::upgradeFailed(m_database.upgradeError()));
    }
    return upgraded;
}

void LoginController::loginAgain()
{
    QLineEdit *box = m_page.登陆码编辑框;
    if (normalisedPassword(box->text()) == m_window.state().currentPassword) {
        box->clear();
        m_window.unlockPages();
        m_window.showPage(MainWindow::DiagnosisPage);
        return;
    }
    MessageBox::show(&m_window, hintTitle, QStringLiteral("您输入的密码不正确。"), MessageBox::Icon::None);
    box->clear();
    box->setFocus();
}

void LoginController::createDatabase()
{
    m_tree->hide();
    // The dialog gives the name its ".edb" before it asks whether an existing file may be
    // replaced; the new file is then made beside it and moved into its place.
    QString path =
        FileDialog::saveFileName(&m_window, QStringLiteral("新建数据库"),
                                 m_window.environment().documentsDir(), databaseFilter, databaseSuffix);
    if (!path.isEmpty() && !path.endsWith(u'.' + databaseSuffix, Qt::CaseInsensitive))
        path += u'.' + databaseSuffix;
    if (!path.isEmpty()) {
        m_database.close();
        m_window.state().loggedIn = false;
        m_records.clear();
        if (ExaminationDatabase::create(path)) {
            m_window.settings().setText(Keys::databasePath, path);
            m_page.数据库编辑框->setText(path);
            offerFirstPassword();
        } else {
            MessageBox::show(&m_window, hintTitle, StoreTexts::creationFailed);
        }
    }
    m_tree->show();
}

void LoginController::offerFirstPassword()
{
    // Only while no password is stored: a stored one is changed on the 设置 page, by
    // whoever knows it.
    PasswordStore passwords(m_window.settings());
    if (passwords.isSet())
        return;
    FirstPasswordDialog(passwords, m_page.登陆码编辑框, &m_window).exec();
    // The next login sets the current password.
    m_window.state().currentPassword.clear();
}

void LoginController::chooseDatabase()
{
    const QString path = FileDialog::openFileName(&m_window, QStringLiteral("打开数据库"),
                                                  m_window.environment().documentsDir(), databaseFilter);
    if (path.isEmpty())
        return;
    m_window.settings().setText(Keys::databasePath, path);
    m_page.数据库编辑框->setText(path);
}
