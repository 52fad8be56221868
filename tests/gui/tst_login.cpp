/*
 * Drives the login page of the main window through its own controls and checks the outcome in the
 * settings, on disk, in the recorded messages and in the records tree. A password, database path
 * or database file that the window must find is written to the scratch machine before start()
 * builds the window. Answers to file dialogs and questions are queued before the click that needs
 * them, because that click runs the whole exchange. Messages are read back as "title|text" strings
 * and compared as a complete list, so an extra message fails a test as surely as a missing one.
 */
#include "GuiTestCase.h"
#include "StoreTestSupport.h"
#include "TreeEntries.h"

#include "core/login/PasswordStore.h"
#include "core/settings/Settings.h"
#include "core/store/Examination.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/StoreTexts.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

using namespace Qt::StringLiterals;

class TestLogin : public GuiTestCase
{
    Q_OBJECT

private:
    static void click(const QWidget &window, const char *name) { clickAt(control<QWidget>(window, name)); }

    // Aborts with qFatal instead of QVERIFY because QVERIFY leaves a function with a bare return,
    // which a function returning QString cannot have.
    static QString makeDatabase(const ScratchMachine &machine, const QString &name)
    {
        const QString path = machine.path(u"documents/"_s + name);
        if (!ExaminationDatabase::create(path))
            qFatal("cannot create the scratch database");
        return path;
    }

private slots:
    void firstUseCreatesADatabaseAndLogsInWithoutPassword()
    {
        ScratchMachine &machine = *m_machine;
        const auto window = start();
        const QString path = machine.path(u"documents/超声 数据/2018.edb"_s);
        // The folder has to exist before a database can be created in it. Its name mixes Chinese
        // characters and a space, so the path is also tested for surviving both on its way to the
        // edit box, the settings and the disk.
        QDir().mkpath(machine.path(u"documents/超声 数据"_s));
        FileDialog::setNextFileName(path);
        // Registered before the click, since the checks right after the click already expect the
        // password dialog to have been answered.
        whenDialogOpens([](QDialog &dialog) { dialog.accept(); }); // 不设登录密码
        click(*window, "新建数据库按钮");
        QCOMPARE(control<QLineEdit>(*window, "数据库编辑框")->text(), path);
        QCOMPARE(window->settings().text(Keys::databasePath), path);
        QVERIFY(QFile::exists(path));

        click(*window, "确定登录按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList());
        QVERIFY(loggedIn(*window));
        QVERIFY(!control<QWidget>(*window, "首次标签")->isVisible());
        QVERIFY(!control<QWidget>(*window, "数据库编辑框")->isVisible());
    }

    void nameWithoutExtensionGetsEdb()
    {
        ScratchMachine &machine = *m_machine;
        const auto window = start();
        // The chosen name has no suffix: documents/2019 must come back as documents/2019.edb both
        // in the edit box and as the file on disk.
        FileDialog::setNextFileName(machine.path(u"documents/2019"_s));
        whenDialogOpens([](QDialog &dialog) { dialog.accept(); });
        click(*window, "新建数据库按钮");
        QCOMPARE(control<QLineEdit>(*window, "数据库编辑框")->text(), machine.path(u"documents/2019.edb"_s));
        QVERIFY(QFile::exists(machine.path(u"documents/2019.edb"_s)));
    }

    void noDatabaseChosenIsTold()
    {
        // Nothing is put into the settings beforehand, so the login button meets an empty database
        // path.
        const auto window = start();
        click(*window, "确定登录按钮");
        QCOMPARE(
            MessageBox::shownMessages(),
            QStringList{
                u"提示|数据库尚未创建，请点击新建按钮新建一数据库，或点击浏览按钮指定一个以前创建的数据库。"_s});
        QVERIFY(!loggedIn(*window));
    }

    void wrongPasswordChangesNothing()
    {
        ScratchMachine &machine = *m_machine;
        Settings settings(machine.runDir());
        // Password and path are both stored before start(). With a valid database in place, the
        // password is the only thing left that can stop the login.
        QVERIFY(PasswordStore(settings).set(u"abc1"_s));
        settings.setText(Keys::databasePath, makeDatabase(machine, u"a.edb"_s));
        const auto window = start();
        // Differs from the stored abc1 in one letter.
        QTest::keyClicks(control<QLineEdit>(*window, "登陆码编辑框"), u"abd1"_s);
        click(*window, "确定登录按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|密码有误，请重新填写。"_s});
        QVERIFY(!loggedIn(*window));
        // The database row stays hidden after a wrong password; the next test shows that the right
        // one reveals it.
        QVERIFY(!control<QWidget>(*window, "数据库编辑框")->isVisible());
    }

    void fullWidthSpacedPasswordRevealsTheRowAndLogsIn()
    {
        ScratchMachine &machine = *m_machine;
        Settings settings(machine.runDir());
        QVERIFY(PasswordStore(settings).set(u"abc1"_s));
        const QString path = makeDatabase(machine, u"b.edb"_s);
        settings.setText(Keys::databasePath, path);
        const auto window = start();
        auto *box = control<QLineEdit>(*window, "登陆码编辑框");
        // Full-width a, c and 1 with spaces between the characters must count as the stored abc1.
        // The text is set directly because simulated key clicks stand for plain keys, not for
        // input method text.
        box->setText(u"ａ b ｃ １"_s); // as an input method enters it
        // Polls while events are processed, so the row may appear a little after the text has
        // changed. No button has been clicked yet: the matching text alone reveals the row.
        QTRY_VERIFY(control<QWidget>(*window, "数据库编辑框")->isVisible());
        QCOMPARE(control<QLineEdit>(*window, "数据库编辑框")->text(), path);
        click(*window, "确定登录按钮");
        QVERIFY(loggedIn(*window));

        // Back on the 登录 page the password is asked again.
        clickPage(*window, MainWindow::Login);
        // Going back to the login page locks the other pages again, so the earlier login no longer
        // counts.
        QVERIFY(!control<QTabWidget>(*window, "高级选择夹1")->isTabEnabled(MainWindow::Diagnosis));
        QTest::keyClicks(box, u"abc2"_s);
        QTest::keyClick(box, Qt::Key_Return);
        // The wording differs from the message for a wrong password at the first login, which
        // wrongPasswordChangesNothing checks.
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|您输入的密码不正确。"_s});
        // The refused text must be gone before the next attempt; otherwise the keys below would
        // add up to abc2abc1 and the right password would fail.
        QVERIFY(box->text().isEmpty());
        QTest::keyClicks(box, u"abc1"_s);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(loggedIn(*window));
    }

    // Enter in the password box answers as 登录 does, before the first login too.
    void enterIsTheLoginButton_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("clickFirst"); // a click into the box empties "尚未设密码可直接登录"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList wrong{u"提示|密码有误，请重新填写。"_s};
        // The one row that leaves the box unclicked, so Enter has to work while the hint text
        // still stands in it.
        QTest::newRow("no password, box untouched") << QString() << false << QString() << none;
        QTest::newRow("no password, box emptied") << QString() << true << QString() << none;
        QTest::newRow("password typed") << u"abc1"_s << true << u"abc1"_s << none;
        QTest::newRow("wrong password") << u"abc1"_s << true << u"abd1"_s << wrong;
    }

    void enterIsTheLoginButton()
    {
        QFETCH(QString, stored);
        QFETCH(bool, clickFirst);
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        ScratchMachine &machine = *m_machine;
        Settings settings(machine.runDir());
        // An empty stored value means that no password is set at all, not that an empty one is
        // set.
        if (!stored.isEmpty())
            QVERIFY(PasswordStore(settings).set(stored));
        // A valid database is needed in every row; without it even a right password would end in a
        // message about the database.
        settings.setText(Keys::databasePath, makeDatabase(machine, u"e.edb"_s));
        const auto window = start();
        auto *box = control<QLineEdit>(*window, "登陆码编辑框");
        if (clickFirst)
            clickAt(box);
        else
            box->setFocus(); // as the window gives it on the 登录 page
        // The keys below are sent to the window, not to the box, and Qt passes them on to the
        // focused widget. Without the focus here they would go elsewhere and the rows would prove
        // nothing.
        QVERIFY(box->hasFocus());
        // toLatin1() is enough because the typed passwords are plain ASCII; a character outside
        // Latin-1 would become 0.
        for (const QChar c : typed)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QCOMPARE(MessageBox::shownMessages(), messages);
        // Login is expected exactly when no message is: the wrong password row has one message and
        // must stay logged out, the other three have none and must get in.
        QCOMPARE(loggedIn(*window), messages.isEmpty());
    }

    void fileThatIsNotADatabaseIsRefusedAndKept()
    {
        ScratchMachine &machine = *m_machine;
        const QString path = machine.path(u"documents/notes.edb"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("这不是数据库\r\n");
        // Closing flushes the text to disk before the window reads the file. The same QFile is
        // opened again at the end to show that the refusal left its bytes alone.
        file.close();
        Settings(machine.runDir()).setText(Keys::databasePath, path);
        const auto window = start();
        click(*window, "确定登录按钮");
        QCOMPARE(
            MessageBox::shownMessages(),
            QStringList{
                u"提示|数据库不正确，请点击新建按钮新建一个数据库，或点击浏览按钮指定一个以前创建的数据库。"_s});
        QVERIFY(!loggedIn(*window));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("这不是数据库\r\n"));
    }

    void loginLoadsTheRecordsTree()
    {
        ScratchMachine &machine = *m_machine;
        const QString path = makeDatabase(machine, u"c.edb"_s);
        {
            // The inner block destroys this database object before the window opens the same file.
            ExaminationDatabase database;
            QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
            ExaminationStore store(database);
            Examination first;
            first.name = u"张三"_s;
            first.sex = Examination::Male;
            first.time = QDateTime(QDate(2018, 3, 5), QTime(9, 0));
            // A copy of the first record with name, sex and time replaced, so the two fall into
            // different months of one year.
            Examination second = first;
            second.name = u"李四"_s;
            second.sex = Examination::Female;
            second.time = QDateTime(QDate(2018, 4, 1), QTime(10, 0));
            QVERIFY(store.save(first));
            QVERIFY(store.save(second));
        }
        FileDialog::setNextFileName(path);
        const auto window = start();
        click(*window, "浏览数据库按钮");
        QCOMPARE(window->settings().text(Keys::databasePath), path);
        click(*window, "确定登录按钮");
        QVERIFY(loggedIn(*window));

        const auto *tree = control<QTreeView>(*window, "树型框1");
        const QAbstractItemModel *entries = tree->model();
        // The tree goes year, month, record. Dates of 5 March and 1 April 2018 give one year with
        // two months, and {0, 1, 0} is the first record of the second month, April.
        QCOMPARE(entries->rowCount(), 1);
        QCOMPARE(entries->rowCount(TreeEntries::at(tree, {0})), 2);
        QCOMPARE(entries->rowCount(TreeEntries::at(tree, {0, 1})), 1);
        QVERIFY(TreeEntries::at(tree, {0, 1, 0}).data().toString().contains(u"李四"_s));
        QCOMPARE(TreeEntries::at(tree, {0, 1, 0}).data(Qt::UserRole).toInt(), 4);
    }

    void olderDatabaseIsUpgradedOnlyWithConsent()
    {
        ScratchMachine &machine = *m_machine;
        const QString path = machine.path(u"documents/older.edb"_s);
        // The second number of a row names its parent by that row's first number, with -1 at the
        // top: record 2 hangs under month 1, and that under year 0. After the upgrade the record
        // is therefore looked up at {0, 0, 0}.
        createOlderLayout(path,
                          {{0, -1, u"2016年"_s, 4, {}, {}, {}},
                           {1, 0, u"3月"_s, 4, {}, {}, {}},
                           {2, 1, u"8—张三"_s, 0, u"张三"_s, u"内科"_s, u"东城区"_s}},
                          false);
        Settings(machine.runDir()).setText(Keys::databasePath, path);
        const auto window = start();

        // Refusing comes first, while the file still has the old layout. The second click can only
        // reach the upgrade if the refusal left the file as it was.
        MessageBox::setNextAnswer(false);
        click(*window, "确定登录按钮");
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{StoreTexts::upgradeQuestionTitle + u"|"_s + StoreTexts::upgradeQuestion});
        QVERIFY(!loggedIn(*window));
        QCOMPARE(control<QTabWidget>(*window, "高级选择夹1")->currentIndex(), int(MainWindow::Login));

        MessageBox::setNextAnswer(true);
        click(*window, "确定登录按钮");
        QVERIFY(loggedIn(*window));
        QVERIFY(!control<QWidget>(*window, "升级数据库标签")->isVisible());
        QCOMPARE(TreeEntries::at(control<QTreeView>(*window, "树型框1"), {0, 0, 0}).data().toString(),
                 u"8—张三"_s);
        // Asked of the window's own open database, so it shows the upgrade took effect there and
        // not just that the login went through.
        QVERIFY(!window->database().needsUpgrade());
    }
};

// The moc include below is required because the Q_OBJECT class is defined in this source file and
// not in a header.
GUI_TEST_MAIN(TestLogin)
#include "tst_login.moc"
