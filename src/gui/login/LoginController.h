#pragma once

#include <QObject>
#include <QTimer>

class MainWindow;
class ExaminationDatabase;
class QLineEdit;
class QTabWidget;
class QTreeView;
class RecordsController;

namespace Ui {
class LoginPage;
}

// The 登录 page: the password box, 登录, 新建 and 浏览. A successful login opens the
// examination database, loads the records tree and unlocks the other pages.
class LoginController final : public QObject
{
    Q_OBJECT

public:
    LoginController(MainWindow &window, Ui::LoginPage &page, ExaminationDatabase &database,
                    RecordsController &records, QTreeView *tree);

    void login();
    void createDatabase();
    void chooseDatabase();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkTypedPassword();
    void loginAgain();
    bool openDatabase(const QString &path);
    void offerFirstPassword();

    MainWindow &m_window;
    Ui::LoginPage &m_page;
    ExaminationDatabase &m_database;
    RecordsController &m_records;
    QTreeView *m_tree;
    // Checking a typed password costs a digest: it waits for a pause in the typing.
    QTimer m_typingPause;
};
