#include "GuiTestCase.h"
#include "PostgresTestServer.h"
#include "TreeEntries.h"
#include "core/backup/BackupTexts.h"
#include "core/settings/Settings.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/StoreTexts.h"
#include "core/store/postgres/PostgresRecordStore.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace
{

QTreeView *treeOf(const QWidget &window)
{
    return control<QTreeView>(window, "树型框1");
}

QModelIndex examinationEntry(QTreeView *tree, const QString &name)
{
    const QModelIndex entry = TreeEntries::named(tree, name);
    for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
        tree->setExpanded(up, true);
    return entry;
}

void clickEntry(QTreeView *tree, const QModelIndex &entry, Qt::MouseButton button = Qt::LeftButton)
{
    tree->scrollTo(entry);
    clickAt(tree->viewport(), button, tree->visualRect(entry).center());
}

// 记录备案 of a patient named on the 诊断 page, as an input method enters the name.
QString saveOn(const QWidget &window, const QString &name)
{
    clickPage(window, MainWindow::Diagnosis);
    control<QLineEdit>(window, "姓名编辑框")->setText(name);
    auto *save = control<QPushButton>(window, "记录备案按钮");
    clickAt(save);
    return save->text();
}

QString hintLineOf(const QWidget &window)
{
    return control<QLabel>(window, "提示透明标签")->text();
}

Examination examination(const QString &name, int day)
{
    Examination e;
    e.name = name;
    e.sex = day % 2 ? Examination::Male : Examination::Female;
    e.findings = u"肝脏大小形态正常。"_s;
    e.time = QDateTime(QDate(2019, 3, 1 + day % 28), QTime(9, 0));
    e.picture = QByteArray("\xff\xd8picture of ") + name.toUtf8();
    return e;
}

} // namespace

// Rooms of a department working on one PostgreSQL server, each through its own main window.
class TestDepartmentServer : public GuiTestCase
{
    Q_OBJECT

private:
    QString m_address;

    // A window of another room, on a machine of its own, logged in to the same server.
    std::unique_ptr<MainWindow> otherRoom(ScratchMachine &machine)
    {
        Settings(machine.runDir()).setText(Keys::databasePath, m_address);
        auto window = machine.startMainWindow();
        clickAt(control<QWidget>(*window, "确定登录按钮"));
        if (!loggedIn(*window))
            failTest(u"the other room's login did not open the 诊断 page"_s);
        return window;
    }

private slots:
    void init()
    {
        GuiTestCase::init();
        FRESH_POSTGRES_DATABASE(address);
        m_address = address;
        Settings(m_machine->runDir()).setText(Keys::databasePath, m_address);
    }

    void cleanupTestCase() { PostgresTestServer::shutDown(); }

    // The database box takes a server's address: the password row shows for it, the address is
    // kept as the database path, the password typed is used and never written anywhere.
    void logsInToTheServerAddressKeepingNoPassword()
    {
        start();
        auto *password = control<QLineEdit>(*m_window, "服务器密码编辑框");
        auto *box = control<QLineEdit>(*m_window, "数据库编辑框");
        QVERIFY(!password->isHidden());
        QCOMPARE(box->text(), m_address);
        // A file's path in the box hides the row; the address shows it again.
        box->setText(m_machine->path(u"documents/超声库.edb"_s));
        QVERIFY(password->isHidden());
        box->setText(m_address);
        QVERIFY(!password->isHidden());
        clickAt(password);
        QTest::keyClicks(password, u"Geheim-42"_s);
        logIn();
        QCOMPARE(saveOn(*m_window, u"王小明"_s), u"记录成功！"_s);
        QVERIFY(TreeEntries::named(treeOf(*m_window), u"王小明"_s).isValid());
        const QString settings = m_machine->readSettings();
        QVERIFY(settings.contains(m_address));
        QVERIFY(!settings.contains(u"Geheim"_s));

        // The server's copies are its administrators': 立即备份 says so instead of copying nothing.
        clickPage(*m_window, MainWindow::Setup);
        press("立即备份按钮");
        QCOMPARE(MessageBox::shownMessages().last(), BackupTexts::title + u'|' + BackupTexts::onServer);
    }

    void refusesAServerThatIsNotThere()
    {
        Settings(m_machine->runDir()).setText(Keys::databasePath, u"postgresql://127.0.0.1:1/none"_s);
        start();
        clickAt(control<QWidget>(*m_window, "确定登录按钮"));
        QVERIFY(!loggedIn(*m_window));
        const QStringList shown = MessageBox::shownMessages();
        QVERIFY(!shown.isEmpty());
        QVERIFY2(shown.last().contains(u"无法登录科室数据库服务器"_s), qPrintable(shown.last()));
    }

    // A save in one room appears in the other's tree without moving its current entry; a delete
    // of the examination the other room shows is said in its panel, and nothing else goes.
    void roomsSeeEachOthersSavesAndDeletes()
    {
        start();
        logIn();
        QCOMPARE(saveOn(*m_window, u"李一"_s), u"记录成功！"_s);

        ScratchMachine secondMachine;
        const auto second = otherRoom(secondMachine);
        clickPage(*second, MainWindow::Records);
        QTreeView *secondTree = treeOf(*second);
        const QModelIndex first = examinationEntry(secondTree, u"李一"_s);
        QVERIFY(first.isValid());
        clickEntry(secondTree, first);
        QCOMPARE(control<QLineEdit>(*second, "姓名记录编辑框")->text(), u"李一"_s);

        QCOMPARE(saveOn(*m_window, u"李二"_s), u"记录成功！"_s);
        QTRY_VERIFY_WITH_TIMEOUT(TreeEntries::named(secondTree, u"李二"_s).isValid(), 5000);
        QVERIFY(secondTree->currentIndex().data().toString().contains(u"李一"_s));
        QCOMPARE(control<QLineEdit>(*second, "姓名记录编辑框")->text(), u"李一"_s);

        // The first room deletes 李一 through its tree menu; the second room is showing her.
        clickPage(*m_window, MainWindow::Records);
        QTreeView *tree = treeOf(*m_window);
        const QModelIndex gone = examinationEntry(tree, u"李一"_s);
        MessageBox::setNextAnswer(true);
        clickEntry(tree, gone, Qt::RightButton);
        trigger("树形框右键", u"删除此项"_s);
        QVERIFY(!TreeEntries::named(tree, u"李一"_s).isValid());

        QTRY_COMPARE_WITH_TIMEOUT(control<QPlainTextEdit>(*second, "描述记录编辑框")->toPlainText(),
                                  StoreTexts::shownGoneElsewhere, 5000);
        QVERIFY(control<QLineEdit>(*second, "姓名记录编辑框")->text().isEmpty());
        QVERIFY(!TreeEntries::named(secondTree, u"李一"_s).isValid());
        QVERIFY(TreeEntries::named(secondTree, u"李二"_s).isValid());
        QVERIFY(TreeEntries::named(tree, u"李二"_s).isValid());
    }

    // The server restarted under a session: said on the hint line; a save meanwhile fails with
    // its reason and keeps the form; after the reconnect the same save succeeds.
    void aRestartedServerIsSaidAndSavingWorksAfterTheReconnect()
    {
        start();
        logIn();
        QCOMPARE(saveOn(*m_window, u"赵一"_s), u"记录成功！"_s);
        PostgresTestServer *server = PostgresTestServer::instance();
        QVERIFY(server->stop());

        QCOMPARE(saveOn(*m_window, u"赵二"_s), u"记录失败！"_s);
        QVERIFY(MessageBox::shownMessages().last().contains(u"记录失败！"_s));
        QCOMPARE(control<QLineEdit>(*m_window, "姓名编辑框")->text(), u"赵二"_s);
        QTRY_VERIFY_WITH_TIMEOUT(hintLineOf(*m_window).contains(u"连接已断开"_s), 10000);

        QVERIFY(server->start());
        QTRY_COMPARE_WITH_TIMEOUT(hintLineOf(*m_window), StoreTexts::serverRestored, 20000);
        QCOMPARE(saveOn(*m_window, u"赵二"_s), u"记录成功！"_s);
        QVERIFY(TreeEntries::named(treeOf(*m_window), u"赵二"_s).isValid());
        QVERIFY(TreeEntries::named(treeOf(*m_window), u"赵一"_s).isValid());
    }

    // 导入数据库文件… copies a room's file into the server the box names; a second run adds
    // nothing; the counts of both sides are shown.
    void importsARoomsFileOnce()
    {
        const QString file = m_machine->path(u"documents/二室.edb"_s);
        QVERIFY(ExaminationDatabase::create(file));
        {
            ExaminationDatabase database;
            QCOMPARE(database.open(file), ExaminationDatabase::OpenResult::Opened);
            QList<Examination> all;
            for (int i = 0; i < 1200; ++i)
                all.append(examination(u"病人%1"_s.arg(i), i));
            QVERIFY(ExaminationStore(database).saveAll(all));
        }
        start();
        for (int run = 0; run < 2; ++run) {
            FileDialog::setNextFileName(file);
            trigger("数据库菜单", u"导入数据库文件…"_s);
            const QString said = MessageBox::shownMessages().last();
            QVERIFY2(said.contains(u"导入完成"_s), qPrintable(said));
            QVERIFY2(said.contains(StoreTexts::importCounts(1200, 1200, run == 0 ? 1200 : 0)),
                     qPrintable(said));
        }
        logIn();
        QVERIFY(TreeEntries::named(treeOf(*m_window), u"病人1199"_s).isValid());
        QVERIFY(TreeEntries::named(treeOf(*m_window), u"病人0"_s).isValid());
    }
};

GUI_TEST_MAIN(TestDepartmentServer)
#include "tst_departmentserver.moc"
