#include "GuiTestCase.h"
#include "SampleDatabase.h"

#include "core/store/StoreTexts.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QFile>
#include <QProcess>
#include <QTreeView>

using namespace Qt::StringLiterals;

// One program per database file, with two real processes on one file: the workstation and a
// second program that opens the same database through the same store.
class TestDatabaseLock : public GuiTestCase
{
    Q_OBJECT

private:
    QString m_path;

    // The other program, started on the sample database; its first line says how the open went.
    QByteArray startOther(QProcess &other) const
    {
        other.start(QString::fromUtf8(HOLD_DATABASE_PROGRAM), {m_path});
        if (!other.waitForStarted() || !other.waitForReadyRead(20000))
            return {};
        return other.readLine().trimmed();
    }

    int treeRows() const { return control<QTreeView>(*m_window, "树型框1")->model()->rowCount(); }

private slots:
    void init()
    {
        GuiTestCase::init();
        m_path = makeSampleDatabase(*m_machine);
    }

    // A second login into a database another program holds opens nothing, and says so; once
    // the other program has ended, the same login opens it.
    void loginIntoADatabaseInUseOpensNothing()
    {
        QProcess other;
        QCOMPARE(startOther(other), QByteArray("opened"));
        start();
        press("确定登录按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|数据库正在被其他程序使用。"_s});
        QVERIFY(!loggedIn(*m_window));
        QVERIFY(!m_window->database().isOpen());
        QCOMPARE(treeRows(), 0);

        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(20000));
        QCOMPARE(other.exitCode(), 0);
        MessageBox::clearShownMessages();
        logIn();
        QCOMPARE(treeRows(), 2);
        QCOMPARE(MessageBox::shownMessages(), QStringList());

        // The lock goes with the database; nothing is left beside the file.
        m_window.reset();
        QVERIFY(!QFile::exists(m_path + u"-lock"_s));
    }

    // While the workstation has the database open, another program cannot open it.
    void databaseOpenHereIsRefusedToAnotherProgram()
    {
        start();
        logIn();
        QProcess other;
        QCOMPARE(startOther(other), QByteArray("in use"));
        QVERIFY(other.waitForFinished(20000));
        QCOMPARE(other.exitCode(), 3);

        // After the workstation closed it, the other program opens it.
        m_window.reset();
        QProcess later;
        QCOMPARE(startOther(later), QByteArray("opened"));
        later.closeWriteChannel();
        QVERIFY(later.waitForFinished(20000));
    }

    // 新建 does not replace a database another program has open.
    void newDatabaseOverOneInUseIsRefused()
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QProcess other;
        QCOMPARE(startOther(other), QByteArray("opened"));
        start();
        FileDialog::setNextFileName(m_path);
        press("新建数据库按钮");
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|数据库正在被其他程序使用。"_s});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(20000));
    }

    // The lock goes with a program that dies without closing the database.
    void lockGoesWithAProgramThatDies()
    {
        QProcess other;
        QCOMPARE(startOther(other), QByteArray("opened"));
        other.kill();
        QVERIFY(other.waitForFinished(20000));
        start();
        logIn();
        QCOMPARE(treeRows(), 2);
    }
};

GUI_TEST_MAIN(TestDatabaseLock)
#include "tst_databaselock.moc"
