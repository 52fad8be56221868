/*
 * Leads from the password box to a loaded record tree, for a database file and a server address
 * alike. login() has passwordAccepted() judge the typed password, then enter() picks the route by
 * the text of the database box. Both routes load the tree through m_records and meet in
 * finishLogin(), which marks the session as logged in and emits the signals. Each route logs the
 * session out before it opens its store, so a refused store leaves nobody logged in. Restoring a
 * backup ends in the same enter(), while an import uses a server connection of its own.
 */
#include "gui/login/LoginController.h"

#include "core/backup/BackupFiles.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/BackupTexts.h"
#include "core/login/PasswordStore.h"
#include "core/login/PasswordText.h"
#include "core/login/Session.h"
#include "core/login/ShownDatabasePath.h"
#include "core/platform/Clock.h"
#include "core/settings/Preferences.h"
#include "core/store/AuditTrail.h"
#include "core/store/DatabaseAddress.h"
#include "core/store/DatabaseImport.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/RecordStore.h"
#include "core/store/ServerStore.h"
#include "core/store/StoreTexts.h"
#include "core/store/postgres/PostgresRecordStore.h"
#include "gui/login/BackupRestoreDialog.h"
#include "gui/login/FirstPasswordDialog.h"
#include "gui/login/LoginTexts.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "gui/records/RecordsController.h"
#include "ui_LoginPage.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressDialog>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace
{
const QString hintTitle = u"提示"_s;
// The text the dialogs show, and the pattern they filter by.
const QString databaseFilter = u"数据库文件（*.edb） (*.edb)"_s;
const QString databaseSuffix = u"edb"_s;
// Each change of the text starts the wait again: four keys typed 100 ms apart give one check, 250
// ms after the last.
constexpr int typingPauseMs = 250;

// A long task's progress over the page, with 取消; shown after `showAfterMs`.
void prepareProgress(QProgressDialog &progress, const QString &name, const QString &title, int showAfterMs)
{
    progress.setObjectName(name);
    progress.setWindowTitle(title);
    progress.setCancelButtonText(u"取消"_s);
    // With a window-modal dialog setValue() also processes events, which lets a click on the
    // cancel button arrive while the task runs in this same thread.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(showAfterMs);
    // Otherwise reaching the maximum would reset and hide the dialog; the callers close it
    // themselves.
    progress.setAutoReset(false);
}
} // namespace

// The controller and its menu are children of the login page, so Qt deletes them with it. The form
// and the services are held by reference and have to outlive the controller.
LoginController::LoginController(QWidget *loginPage, Ui::LoginPage &page, Session &session,
                                 Settings &settings, Preferences &preferences, ExaminationDatabase &database,
                                 RecordsController &records, QWidget *tree, Files files)
    : QObject(loginPage), m_window(loginPage), m_page(page), m_session(session), m_settings(settings),
      m_preferences(preferences), m_database(database), m_records(records), m_tree(tree),
      m_files(std::move(files)), m_databaseMenu(new QMenu(u"数据库菜单"_s, loginPage))
{
    m_databaseMenu->setObjectName(u"数据库菜单"_s);
    m_databaseMenu->addAction(u"从备份恢复…"_s, this, &LoginController::restoreFromBackup);
    m_databaseMenu->addAction(u"导入数据库文件…"_s, this, &LoginController::importDatabaseFile);
    m_page.数据库菜单按钮->setMenu(m_databaseMenu);
    m_page.数据库菜单按钮->setPopupMode(QToolButton::InstantPopup);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(typingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &LoginController::checkTypedPassword);
    // The login state is asked because finishLogin() clears this box after logIn(): that change
    // must not start another check.
    connect(m_page.登陆码编辑框, &QLineEdit::textChanged, this, [this] {
        if (!m_session.isLoggedIn())
            m_typingPause.start();
    });
    connect(m_page.确定登录按钮, &QPushButton::clicked, this, &LoginController::login);
    connect(m_page.新建数据库按钮, &QPushButton::clicked, this, &LoginController::createDatabase);
    connect(m_page.浏览数据库按钮, &QPushButton::clicked, this, &LoginController::chooseDatabase);
    // textChanged is raised by setText() too, so code that fills the database box need not update
    // the server password row itself.
    connect(m_page.数据库编辑框, &QLineEdit::textChanged, this, &LoginController::showServerPasswordRow);
    // Enter in the server's password box is 登录, as in the login password box.
    connect(m_page.服务器密码编辑框, &QLineEdit::returnPressed, this, &LoginController::login);
    m_page.登陆码编辑框->installEventFilter(this);
}

// Sees the password box's events before the box does. Only Enter is swallowed; a click is passed
// on, so the cursor is still placed as usual.
bool LoginController::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *box = m_page.登陆码编辑框;
    if (watched != box)
        return false;
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        box->setEchoMode(QLineEdit::Password);
        // The notice is real text in the box, not a placeholder, so it has to go before typing
        // starts or it would become part of the password.
        if (box->text() == LoginTexts::noPassword)
            box->clear();
    } else if (event->type() == QEvent::KeyPress) {
        // Enter is 登录, at the first login as after going back to the 登录 page.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main Enter key, Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            login();
            return true;
        }
    }
    return false;
}

// Reveals the database row once the typed password matches, before any login, so that another
// database can be chosen first.
void LoginController::checkTypedPassword()
{
    if (m_session.isLoggedIn())
        return;
    const QString typed = m_page.登陆码编辑框->text();
    // No message here: the text may be a half-typed password. Only passwordAccepted() reports a
    // wrong one.
    if (!PasswordStore(m_settings).matches(typed))
        return;
    // The session keeps the normalised form; loginAgain() and PasswordChange normalise their input
    // before they compare it.
    m_session.setCurrentPassword(normalisedPassword(typed));
    const QString stored = m_preferences.databasePath();
    if (!stored.isEmpty())
        m_page.数据库编辑框->setText(shownDatabasePath(stored));
    setDatabaseRowVisible(true);
}

void LoginController::login()
{
    // A database changed outside the program is opened again by a whole login.
    if (m_session.isLoggedIn() && !m_database.changedOutside()) {
        loginAgain();
        return;
    }
    if (!passwordAccepted())
        return;
    enter(m_page.数据库编辑框->text());
}

// Shared by login, import and restore. On success it also sets the session's current password, so
// a caller needs no further step for it.
bool LoginController::passwordAccepted()
{
    // A check still waiting would otherwise fire later, for instance while a message box below
    // runs its event loop.
    m_typingPause.stop();
    const QString typed = m_page.登陆码编辑框->text();
    PasswordStore passwords(m_settings);
    const bool passwordSet = passwords.isSet();
    // The notice counts as a password only while none is stored. Once one is set, the same text is
    // compared like any other entry and gets no special treatment.
    if (!passwords.matches(typed) && !(!passwordSet && typed == LoginTexts::noPassword)) {
        MessageBox::show(m_window, hintTitle, u"密码有误，请重新填写。"_s);
        return false;
    }
    // Without a stored password the current one is empty, so the notice text is never remembered
    // as a password.
    m_session.setCurrentPassword(passwordSet ? normalisedPassword(typed) : QString());
    return true;
}

// Returns true only after finishLogin(). Each failing path has already told the user why or had an
// upgrade declined, so callers just stop.
bool LoginController::enter(const QString &path)
{
    // The box shows a notice when no database is chosen; it must not be taken for a path.
    if (path.isEmpty() || path == LoginTexts::noDatabase) {
        MessageBox::show(
            m_window, hintTitle,
            u"数据库尚未创建，请点击新建按钮新建一数据库，或点击浏览按钮指定一个以前创建的数据库。"_s);
        return false;
    }
    if (DatabaseAddress::isServer(path))
        return enterServer(path.trimmed());
    if (!openDatabase(path))
        return false;
    if (!m_records.load()) {
        // The file did open, but a login without its tree is not completed, so the session is
        // logged out before the message.
        m_session.logOut();
        MessageBox::show(m_window, hintTitle, StoreTexts::treeUnreadable);
        return false;
    }
    // The recycle bin and the audit trail of this version, for a file made by an older one.
    m_database.completeSchema();
    // The index is no condition for the login: after a cancelled or failed build the code still
    // goes on to finishLogin().
    if (!m_database.keywordIndexReady())
        buildKeywordIndex();
    finishLogin();
    return true;
}

// The server counterpart of openDatabase() and the rest of enter(): connects, loads the tree,
// stores the address and empties old entries from the bin.
bool LoginController::enterServer(const QString &address)
{
    m_session.logOut();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    auto store = openServerStore(address, m_page.服务器密码编辑框->text(), m_files.stationFolder, &error);
    // Restored before the result is looked at, so a message box does not appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!store) {
        MessageBox::show(m_window, hintTitle, StoreTexts::serverRefused(error));
        return false;
    }
    // Ownership passes to the session here; from now on the store is reached through
    // m_session.store().
    m_session.useServer(std::move(store));
    if (!m_records.load()) {
        // Copied first, because the text comes from the store of the session that is logged out
        // next.
        const QString why = m_session.store().lastError();
        m_session.logOut();
        MessageBox::show(m_window, hintTitle, StoreTexts::serverRefused(why));
        return false;
    }
    // The address is kept as a file's path is; the password never is.
    m_preferences.setDatabasePath(address);
    m_page.服务器密码编辑框->clear();
    // The limit is the present time less keptDays. A failed purge is reported, but the login still
    // goes through.
    if (!m_session.store().purgeBin(Clock::now().addDays(-RecycleBin::keptDays)))
        MessageBox::show(m_window, hintTitle, StoreTexts::serverPurgeFailed(m_session.store().lastError()));
    finishLogin();
    return true;
}

void LoginController::finishLogin()
{
    // Comes before clear(), whose textChanged would start the typing check while the session still
    // counted as logged out.
    m_session.logIn();
    m_page.首次标签->hide();
    m_page.登陆码编辑框->clear();
    setDatabaseRowVisible(false);
    // loggedIn goes out before entered, so listeners hear of the opened database before the pages
    // open. loginAgain() emits entered alone.
    emit loggedIn();
    emit entered();
}

void LoginController::buildKeywordIndex()
{
    QProgressDialog progress(m_window);
    prepareProgress(progress, u"建立索引进度框"_s, StoreTexts::keywordIndexTitle, 300);
    progress.setLabelText(StoreTexts::keywordIndexProgress(0, 0));
    bool canceled = false;
    // The build calls back from inside this call; returning false asks it to stop.
    const bool built = m_database.buildKeywordIndex([&](qint64 done, qint64 total) {
        progress.setMaximum(int(total));
        progress.setValue(int(done));
        progress.setLabelText(StoreTexts::keywordIndexProgress(done, total));
        // Kept in a variable of its own because closing a QProgressDialog counts as cancelling it:
        // asked after close(), wasCanceled() could not tell a stop from a failure.
        canceled = progress.wasCanceled();
        return !canceled;
    });
    progress.close();
    // Stopped by the physician, the search reads every text until the next login builds it.
    if (!built && !canceled)
        MessageBox::show(m_window, hintTitle, StoreTexts::keywordIndexFailed);
}

// Checks the address and the password before asking for a file, and connects only once a file is
// chosen. The session is not logged in by it.
void LoginController::importDatabaseFile()
{
    const QString address = m_page.数据库编辑框->text().trimmed();
    if (!DatabaseAddress::isServer(address)) {
        MessageBox::show(m_window, hintTitle, StoreTexts::importNeedsServer);
        return;
    }
    if (!passwordAccepted())
        return;
    const QString path =
        FileDialog::openFileName(m_window, StoreTexts::importTitle, m_files.documentsDir, databaseFilter);
    if (path.isEmpty())
        return;
    // A connection for this import alone, which ends with the function; the session's own store is
    // not used for the copying.
    PostgresRecordStore server(m_files.stationFolder);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = server.open(address, m_page.服务器密码编辑框->text());
    QApplication::restoreOverrideCursor();
    if (!opened) {
        MessageBox::show(m_window, hintTitle, StoreTexts::serverRefused(server.lastError()));
        return;
    }
    QProgressDialog progress(m_window);
    prepareProgress(progress, u"导入进度框"_s, StoreTexts::importTitle, 0);
    progress.setLabelText(StoreTexts::importProgress(0, 0));
    const DatabaseImport::Outcome outcome =
        DatabaseImport::run(path, server, [&progress](qint64 done, qint64 total) {
            progress.setMaximum(int(total));
            progress.setValue(int(done));
            progress.setLabelText(StoreTexts::importProgress(done, total));
            return !progress.wasCanceled();
        });
    progress.close();
    // Shown after a complete, a stopped and a failed import alike; the outcome tells them apart.
    MessageBox::show(m_window, hintTitle,
                     StoreTexts::importFinished(outcome.completed, outcome.stopped, outcome.error,
                                                outcome.inFile, outcome.onServer, outcome.added));
    // Logged in to the server, the tree shows what came in.
    if (m_session.onServer())
        m_records.reloadForOthers();
}

void LoginController::restoreFromBackup()
{
    if (!passwordAccepted())
        return;
    const QString path = m_page.数据库编辑框->text();
    if (path.isEmpty() || path == LoginTexts::noDatabase) {
        MessageBox::show(m_window, hintTitle, u"请先点击浏览按钮指定要恢复的数据库。"_s);
        return;
    }
    if (DatabaseAddress::isServer(path)) {
        MessageBox::show(m_window, hintTitle, BackupTexts::onServer);
        return;
    }
    // Until setBackupFolders() has supplied a function, the folder is derived from the database
    // path with an empty second argument.
    const QString folder = m_backupFolderOf ? m_backupFolderOf(path) : BackupFiles::folderFor(path, {});
    auto *dialog = new BackupRestoreDialog(folder, path, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { restoreChosen(dialog); });
    // open() returns at once, so the choice arrives through accepted, and the dialog deletes
    // itself when closed.
    dialog->open();
}

void LoginController::restoreChosen(QDialog *dialog)
{
    // The cast holds because restoreFromBackup(), the only caller, passes a BackupRestoreDialog,
    // which is still alive while accepted is handled.
    const QString backup = static_cast<BackupRestoreDialog *>(dialog)->chosen();
    const QString path = m_page.数据库编辑框->text();
    if (backup.isEmpty())
        return;
    const QDateTime time = BackupFiles::timeOf(QFileInfo(backup).fileName(), path);
    if (!MessageBox::ask(m_window, hintTitle, BackupTexts::restoreQuestion(backup, time, path),
                         MessageBox::Answer::No))
        return;
    restoreAndEnter(path, backup);
}

void LoginController::restoreAndEnter(const QString &path, const QString &backupPath)
{
    // The file is let go of before it is replaced; the physician logs in to the copy.
    m_records.clear();
    m_database.close();
    m_session.logOut();
    const BackupRestore::Result restored = BackupRestore::restore(path, backupPath, Clock::now());
    // After a failed restore the user stays logged out with the tree cleared, and has to log in
    // again.
    if (!restored.ok) {
        MessageBox::show(m_window, hintTitle, BackupTexts::restoreFailed(restored.error));
        return;
    }
    if (!enter(path))
        return;
    // Written only after enter() has opened the restored file, so the entry lands in the copy now
    // in use.
    AuditTrail::record(m_database, AuditTrail::Action::restoreFromBackup,
                       {{0, QFileInfo(backupPath).fileName()}});
    MessageBox::show(m_window, hintTitle, BackupTexts::restored(restored.keptPath));
}

// Opens the file and brings its format up to date if the user agrees. True means that it is open
// and needs no upgrade any more; a declined or failed upgrade closes it again.
bool LoginController::openDatabase(const QString &path)
{
    m_session.logOut();
    switch (m_database.open(path)) {
    case ExaminationDatabase::OpenResult::Opened:
        break;
    case ExaminationDatabase::OpenResult::InUse:
        MessageBox::show(m_window, hintTitle, StoreTexts::databaseInUse);
        return false;
    case ExaminationDatabase::OpenResult::Unlockable:
        MessageBox::show(m_window, hintTitle, StoreTexts::databaseUnlockable);
        return false;
    case ExaminationDatabase::OpenResult::Missing:
    case ExaminationDatabase::OpenResult::NotADatabase:
        MessageBox::show(m_window, hintTitle, StoreTexts::databaseRefused);
        return false;
    }
    if (!m_database.needsUpgrade())
        return true;
    if (!MessageBox::ask(m_window, StoreTexts::upgradeQuestionTitle, StoreTexts::upgradeQuestion)) {
        m_database.close();
        return false;
    }
    m_page.升级数据库标签->show();
    m_page.升级提醒图片框->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The upgrade blocks this thread, so the two notices just shown are painted now or not at all
    // before it ends.
    QApplication::processEvents();
    const bool upgraded = m_database.upgrade(m_files.sortDatabasePath);
    QApplication::restoreOverrideCursor();
    m_page.升级数据库标签->hide();
    m_page.升级提醒图片框->hide();
    if (!upgraded) {
        m_database.close();
        MessageBox::show(m_window, hintTitle, StoreTexts::upgradeFailed(m_database.upgradeError()));
    }
    return upgraded;
}

// Compares with the session's password only; the database stays open and the tree is not loaded
// again.
void LoginController::loginAgain()
{
    QLineEdit *box = m_page.登陆码编辑框;
    if (normalisedPassword(box->text()) == m_session.currentPassword()) {
        box->clear();
        emit entered();
        return;
    }
    MessageBox::show(m_window, hintTitle, u"您输入的密码不正确。"_s, MessageBox::Icon::None);
    box->clear();
    box->setFocus();
}

void LoginController::createDatabase()
{
    // The paths below all run on to the show() at the end; an early return added between them
    // would leave the tree hidden.
    m_tree->hide();
    // The dialog gives the name its ".edb" before it asks whether an existing file may be
    // replaced; the new file is then made beside it and moved into its place.
    QString path = FileDialog::saveFileName(m_window, u"新建数据库"_s, m_files.documentsDir, databaseFilter,
                                            databaseSuffix);
    // "ward" becomes "ward.edb", while "WARD.EDB" stays as it is. An empty path means the dialog
    // was cancelled and must stay empty.
    if (!path.isEmpty() && !path.endsWith(u'.' + databaseSuffix, Qt::CaseInsensitive))
        path += u'.' + databaseSuffix;
    if (!path.isEmpty()) {
        m_session.logOut();
        if (ExaminationDatabase::isInUse(path)) {
            MessageBox::show(m_window, hintTitle, StoreTexts::databaseInUse);
        } else if (ExaminationDatabase::create(path)) {
            // A path the settings file did not take is not shown either (the settings say so).
            if (m_preferences.setDatabasePath(path)) {
                m_page.数据库编辑框->setText(path);
                offerFirstPassword();
            }
        } else {
            MessageBox::show(m_window, hintTitle, StoreTexts::creationFailed);
        }
    }
    m_tree->show();
}

void LoginController::offerFirstPassword()
{
    // Only while no password is stored: a stored one is changed on the 设置 page, by
    // whoever knows it.
    PasswordStore passwords(m_settings);
    if (passwords.isSet())
        return;
    // exec() blocks until the dialog is closed, and the temporary is destroyed in this statement,
    // before the `passwords` it refers to.
    FirstPasswordDialog(passwords, m_page.登陆码编辑框, m_window).exec();
    // The next login sets the current password.
    m_session.setCurrentPassword({});
}

void LoginController::chooseDatabase()
{
    const QString path =
        FileDialog::openFileName(m_window, u"打开数据库"_s, m_files.documentsDir, databaseFilter);
    // Only the choice is stored here; the file itself is opened by the next login.
    if (path.isEmpty() || !m_preferences.setDatabasePath(path))
        return;
    m_page.数据库编辑框->setText(path);
}

void LoginController::showStoredState()
{
    if (!PasswordStore(m_settings).isSet()) {
        m_session.setCurrentPassword({});
        // Readable echo, so the notice can be read; a click in the box switches it to hidden
        // characters.
        m_page.登陆码编辑框->setEchoMode(QLineEdit::Normal);
        m_page.登陆码编辑框->setText(LoginTexts::noPassword);
        setDatabaseRowVisible(true);
    } else {
        m_page.登陆码编辑框->setEchoMode(QLineEdit::Password);
    }
    const QString stored = m_preferences.databasePath();
    if (!stored.isEmpty()) {
        m_page.数据库编辑框->setText(shownDatabasePath(stored));
        return;
    }
    // No database yet: the row is shown even if a password is set, since one has to be created or
    // chosen first.
    m_page.数据库编辑框->setText(LoginTexts::noDatabase);
    setDatabaseRowVisible(true);
    m_page.首次标签->setVisible(true);
}

void LoginController::showServerPasswordRow()
{
    // isHidden() rather than isVisible(): the latter is false for every control as long as the
    // page itself is not on screen, as at start-up.
    const bool server =
        !m_page.数据库编辑框->isHidden() && DatabaseAddress::isServer(m_page.数据库编辑框->text());
    m_page.服务器密码标签->setVisible(server);
    m_page.服务器密码编辑框->setVisible(server);
}

void LoginController::setDatabaseRowVisible(bool visible)
{
    for (QWidget *control :
         {static_cast<QWidget *>(m_page.数据库标签), static_cast<QWidget *>(m_page.数据库编辑框),
          static_cast<QWidget *>(m_page.新建数据库按钮), static_cast<QWidget *>(m_page.浏览数据库按钮),
          static_cast<QWidget *>(m_page.数据库菜单按钮)})
        control->setVisible(visible);
    // Has to come last, since it reads whether the database box was just hidden.
    showServerPasswordRow();
}
