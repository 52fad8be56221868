#pragma once

#include <QObject>
#include <QTimer>

class ExaminationDatabase;
class Preferences;
class QLineEdit;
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

signals:
    // The physician is in, by a login or by typing the password again: the other pages open.
    void entered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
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
};
