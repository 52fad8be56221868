#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class ExaminationDatabase;
class Preferences;
class QDialog;
class QLineEdit;
class QMenu;
class RecordsController;
class Session;
class Settings;

namespace Ui
{
class LoginPage;
}

// The 登录 page: the password box, 登录, 新建 and 浏览. A successful login opens the
// examination database, loads the records tree and lets the physician in.
class LoginController final : public QObject
{
    Q_OBJECT

public:
    struct Files {
        QString documentsDir;     // where the database dialogs open
        QString sortDatabasePath; // scratch space of a database upgrade
        QString stationFolder;    // what this station keeps for itself when on the server
    };

    LoginController(QWidget *loginPage, Ui::LoginPage &page, Session &session, Settings &settings,
                    Preferences &preferences, ExaminationDatabase &database, RecordsController &records,
                    QWidget *tree, Files files);

    // Shows the password box and the database row as the stored settings ask, as start-up does.
    void showStoredState();
    // The database row of the 登录 page: its label, box, 新建 and 浏览.
    void setDatabaseRowVisible(bool visible);

    void login();
    void createDatabase();
    void chooseDatabase();
    // "从备份恢复…" of the database menu: after the password, a copy of the chosen database is
    // chosen, put in its place and logged in to.
    void restoreFromBackup();
    // "导入数据库文件…" of the database menu: a room's file copied into the server the database box
    // names, with progress; the counts of both sides are shown at the end.
    void importDatabaseFile();
    // Makes the keyword index of the open file again, with its progress shown; a failure is said.
    void buildKeywordIndex();
    // Puts the copy in the place of the database at `path` and logs in to it; the physician has
    // said yes already.
    void restoreAndEnter(const QString &path, const QString &backupPath);
    // Where the backups of a database are, as the settings say.
    void setBackupFolders(std::function<QString(const QString &)> folderOf)
    {
        m_backupFolderOf = std::move(folderOf);
    }
    QMenu *databaseMenu() const { return m_databaseMenu; }

signals:
    // The physician is in, by a login or by typing the password again: the other pages open.
    void entered();
    // A database was opened by a login (not by typing the password again).
    void loggedIn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool passwordAccepted();
    bool enter(const QString &path);
    bool enterServer(const QString &address);
    void finishLogin();
    // The password row shows while the database box names a server.
    void showServerPasswordRow();
    void restoreChosen(QDialog *dialog);
    void checkTypedPassword();
    void loginAgain();
    bool openDatabase(const QString &path);
    void offerFirstPassword();

    QWidget *m_window;
    Ui::LoginPage &m_page;
    Session &m_session;
    Settings &m_settings;
    Preferences &m_preferences;
    ExaminationDatabase &m_database;
    RecordsController &m_records;
    QWidget *m_tree;
    Files m_files;
    // Checking a typed password costs a digest: it waits for a pause in the typing.
    QTimer m_typingPause;
    QMenu *m_databaseMenu;
    std::function<QString(const QString &)> m_backupFolderOf;
};
