/*
 * Drives the main window through clicks and logins on a sample database, then judges the outcome
 * by the files on disk, the message boxes shown and the rows in the store. The helpers near the
 * top of the class share two fields: the path of the database, which also fixes the backup folder,
 * and a clock value that a test moves by hand. A test usually starts the window, logs in and waits
 * for the backup work to end before it counts copies or compares bytes. Some tests prepare the
 * file before the window starts, because the state found at login is what they check.
 */
#include "GuiTestCase.h"
#include "SampleDatabase.h"
#include "WindowInput.h"

#include "core/backup/BackupFiles.h"
#include "core/backup/DatabaseBackup.h"
#include "core/platform/Clock.h"
#include "core/store/AuditTrail.h"
#include "core/store/ExaminationStore.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteFileHeader.h"
#include "core/store/SqliteStatement.h"
#include "gui/app/DatabaseCare.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// What keeps the physician's records: the day's backup after a login and another at closing,
// a damaged file found before it is copied, the recycle bin behind the tree menu, and the
// restore of a backup from the 登录 page.
class TestDataSafety : public GuiTestCase
{
    Q_OBJECT

private:
    QString m_database;
    // The time the program sees. The test clock reads this field on each call, so assigning to it
    // moves the day or hour at once.
    QDateTime m_now;

    // Derived from the database path, so the copies can still be listed after the window has
    // closed.
    QString backupFolder() const { return QFileInfo(m_database).absoluteDir().filePath(u"备份"_s); }
    QList<BackupFiles::Copy> copies() const { return BackupFiles::list(backupFolder(), m_database); }
    // Built anew on the window's current database at each call, so no store is kept across a
    // logout or a restore.
    ExaminationStore store() const { return ExaminationStore(m_window->database()); }
    QTreeView *tree() const { return control<QTreeView>(*m_window, "树型框1"); }

    // Needed before copies or digests are read: the backup started by a login may still be running
    // when logIn() returns.
    void settle() { m_window->care().waitForWork(); }

    QByteArray digest() const
    {
        QFile file(m_database);
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    }

    // Bytes of a page of the content table flipped, as a bad sector leaves them.
    void damageContent() const
    {
        // SQLite keeps each table as a tree of pages, and rootpage is the number of its top page.
        // Damaging that page hits the table itself while the file header stays intact.
        int root = 0;
        {
            // The inner block closes this connection before the file is opened for writing below.
            SqliteConnection probe;
            QVERIFY(probe.open(m_database, SqliteConnection::Mode::Immutable));
            SqliteStatement query(probe.handle(),
                                  u"SELECT rootpage FROM sqlite_master WHERE name = '检查内容'"_s);
            QVERIFY(query.step());
            root = query.integer(0);
        }
        QFile file(m_database);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pages count from 1, hence root - 1: with root 5 and pages of 4096 bytes the write starts
        // at 4 * 4096 + 3 = 16387. The 3 skips the page type and the free-block pointer, so the
        // six 0xff bytes begin at the cell count, which then claims far more cells than a page can
        // hold.
        file.seek(qint64(root - 1) * SqliteFileHeader::pageSize(m_database) + 3);
        file.write(QByteArray(6, '\xff'));
    }

    void chooseFromTreeMenu(const QModelIndex &entry, const QString &item)
    {
        // An entry under a collapsed parent has no visible rectangle to click, so its ancestors
        // are expanded first.
        for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
            tree()->expand(up);
        // The left click makes the entry current before the right click at the same spot asks for
        // the menu.
        clickAt(tree()->viewport(), Qt::LeftButton, tree()->visualRect(entry).center());
        clickAt(tree()->viewport(), Qt::RightButton, tree()->visualRect(entry).center());
        auto *menu = control<QMenu>(*m_window, "树形框右键");
        QTRY_VERIFY(menu->isVisible());
        WindowInput::chooseMenuItem(menu, item);
    }

    QDialog *openDialog(const char *name)
    {
        // Looked up again on each poll, since the dialog may be created only while the events of
        // the preceding click are processed.
        QDialog *dialog = nullptr;
        (void)QTest::qWaitFor([&] {
            dialog = m_window->findChild<QDialog *>(QString::fromUtf8(name));
            return dialog && dialog->isVisible();
        });
        if (!dialog)
            failTest(u"the dialog %1 did not open"_s.arg(QString::fromUtf8(name)));
        return dialog;
    }

    // A login that opens the database again, as on the next day.
    void logInAnew()
    {
        clickPage(*m_window, MainWindow::Login);
        m_window->session().logOut();
        logIn();
    }

private slots:
    void init()
    {
        GuiTestCase::init();
        m_now = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        // Set before the sample database is made, so that its audit rows fall on the test's day.
        Clock::setTestClock([this] { return m_now; });
        m_database = makeSampleDatabase(*m_machine);
    }

    void cleanup()
    {
        // The base clean-up comes first and so still runs under the test clock, whose lambda
        // points at this object.
        GuiTestCase::cleanup();
        Clock::setTestClock({});
    }

    void loginBacksUpOnceADayAndClosingAgain()
    {
        start();
        logIn();
        settle();
        QCOMPARE(copies().size(), 1);
        QCOMPARE(copies().first().time, m_now);
        clickPage(*m_window, MainWindow::Setup);
        // The label's first line is cut off; the second gives the time of the newest copy and its
        // number of examinations.
        QCOMPARE(control<QLabel>(*m_window, "备份状态标签")->text().section(u'\n', 1),
                 u"最近备份：2024-03-05 08:00，6 例检查"_s);

        // A second login the same day makes none; closing makes one.
        m_now = m_now.addSecs(3600);
        logInAnew();
        settle();
        QCOMPARE(copies().size(), 1);
        // The clock stands at 09:00 here, so the copy made at closing sorts ahead of the one from
        // 08:00.
        QVERIFY(m_window->close()); // after its backup
        QCOMPARE(copies().size(), 2);
        QCOMPARE(copies().first().time, m_now);
    }

    void failedBackupIsToldOnTheHintLineAndAtTheNextLogin()
    {
        // A chosen folder that is not there (a drive not plugged in).
        start(u"[sjk]\r\nsjkdz=%1\r\nbfml=%2\r\n"_s.arg(m_database, m_machine->path(u"移动硬盘/备份"_s)));
        logIn();
        settle();
        QVERIFY2(control<QLabel>(*m_window, "提示透明标签")->text().startsWith(u"数据库备份失败："_s),
                 qPrintable(control<QLabel>(*m_window, "提示透明标签")->text()));
        QVERIFY(MessageBox::shownMessages().isEmpty());
        m_now = m_now.addDays(1);
        logInAnew();
        QCOMPARE(MessageBox::shownMessages().size(), 1);
        QVERIFY(MessageBox::shownMessages().first().contains(u"上次数据库备份没有成功"_s));
        settle();
    }

    void damagedFileIsToldAndNothingIsWritten()
    {
        // Made before the damage, so the login has a good copy to offer.
        QVERIFY(DatabaseBackup::make({m_database, backupFolder(), true, m_now.addDays(-1)}).ok);
        damageContent();
        // Taken after the damage: an equal digest later shows that the login left the damaged file
        // as it found it.
        const QByteArray before = digest();
        start();
        // Declines the offered restore, which would otherwise replace the file.
        MessageBox::setNextAnswer(false);
        logIn();
        settle();
        const QStringList messages = MessageBox::shownMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(u"数据库文件已损坏"_s), qPrintable(messages.first()));
        QVERIFY(messages.first().contains(QFileInfo(copies().first().path).fileName()));
        QVERIFY(messages.first().contains(u"是否现在从该备份恢复"_s));
        QCOMPARE(copies().size(), 1);
        QCOMPARE(digest(), before);
    }

    void deletedMonthComesBackFromTheBin()
    {
        start();
        logIn();
        settle();
        clickPage(*m_window, MainWindow::Records);
        const int before = store().recordCount();
        MessageBox::setNextAnswer(true);
        // The inner index is the first year and the outer one its first month. Both are fetched
        // afresh at each use, because a deletion or restore can rebuild the model and leave old
        // indexes invalid.
        chooseFromTreeMenu(tree()->model()->index(0, 0, tree()->model()->index(0, 0)), u"删除此月全部记录"_s);
        // Four records go although the bin lists three entries below: the record count is not the
        // number of examinations.
        QCOMPARE(store().recordCount(), before - 4);

        chooseFromTreeMenu(tree()->model()->index(0, 0), u"回收站…"_s);
        auto *bin = openDialog("回收站");
        QCOMPARE(control<QTreeWidget>(*bin, "回收站列表")->topLevelItemCount(), 3);
        clickAt(control<QPushButton>(*bin, "回收站全选按钮"));
        clickAt(control<QPushButton>(*bin, "回收站恢复按钮"));
        QCOMPARE(store().recordCount(), before);
        QCOMPARE(tree()->model()->index(0, 0, tree()->model()->index(0, 0)).data().toString(), u"3月"_s);
        QCOMPARE(tree()->model()->rowCount(tree()->model()->index(0, 0, tree()->model()->index(0, 0))), 3);
        QStringList actions;
        const QList<AuditRow> rows = AuditTrail::rows(m_window->database()).value();
        // Audit rows come newest first; prepending the newest six puts them in the order they
        // happened, three deletions and then three restores.
        for (const AuditRow &row : rows.first(6))
            actions.prepend(row.action);
        QCOMPARE(actions, (QStringList{u"删除"_s, u"删除"_s, u"删除"_s, u"从回收站恢复"_s, u"从回收站恢复"_s,
                                       u"从回收站恢复"_s}));
    }

    void auditLogShowsExportsAndChecksTheRows()
    {
        start();
        logIn();
        settle();
        clickPage(*m_window, MainWindow::Setup);
        press("审计日志按钮");
        auto *dialog = openDialog("审计日志");
        auto *list = control<QTreeWidget>(*dialog, "审计列表");
        QCOMPARE(list->topLevelItemCount(), 6); // the sample's six saves, newest first
        QCOMPARE(list->topLevelItem(0)->text(0), u"6"_s);
        QCOMPARE(list->topLevelItem(0)->text(4), u"保存"_s);

        // The day's rows, then none of the day after.
        clickAt(control<QCheckBox>(*dialog, "审计日期筛选框"));
        QCOMPARE(list->topLevelItemCount(), 6);
        // A start date of 6 March leaves out all six rows, which shows that the filter acts as
        // soon as the date changes.
        control<QDateEdit>(*dialog, "审计起始日期框")->setDate(m_now.date().addDays(1));
        QCOMPARE(list->topLevelItemCount(), 0);

        MessageBox::clearShownMessages();
        clickAt(control<QPushButton>(*dialog, "审计检查按钮"));
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{u"提示|审计日志完整：没有发现在本程序之外被改动或删除的记录。"_s});
        SqliteConnection other;
        QVERIFY(other.open(m_database, SqliteConnection::Mode::ReadWrite));
        // Plain SQL on a second connection changes the row without passing through the audit
        // trail, and the check must then name row 4.
        other.execute(u"UPDATE 审计日志 SET 名称 = '某某' WHERE 序号 = 4"_s);
        MessageBox::clearShownMessages();
        clickAt(control<QPushButton>(*dialog, "审计检查按钮"));
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示|审计日志第 4 行已在本程序之外被改动。"_s});

        const QString workbook = m_machine->path(u"审计.xlsx"_s);
        FileDialog::setNextFileName(workbook);
        clickAt(control<QPushButton>(*dialog, "审计导出按钮"));
        QVERIFY(QFileInfo(workbook).size() > 0);
    }

    void restoreFromTheLoginPage()
    {
        const DatabaseBackup::Result yesterday =
            DatabaseBackup::make({m_database, backupFolder(), true, m_now.addDays(-1)});
        QVERIFY(yesterday.ok);
        {
            // Today 2018 was deleted.
            ExaminationDatabase database;
            QCOMPARE(database.open(m_database), ExaminationDatabase::OpenResult::Opened);
            QVERIFY(ExaminationStore(database).deleteItem(ItemKey::ofYear(2018)));
        }
        start();
        QVERIFY(control<QToolButton>(*m_window, "数据库菜单按钮")->isVisible()); // no password: the row shows
        trigger("数据库菜单", u"从备份恢复…"_s);
        auto *dialog = openDialog("从备份恢复");
        auto *list = control<QTreeWidget>(*dialog, "备份列表");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(1), u"6"_s);
        QCOMPARE(list->topLevelItem(0)->text(2), u"2019-01-05"_s);
        list->setCurrentItem(list->topLevelItem(0));
        MessageBox::setNextAnswer(true);
        clickAt(control<QPushButton>(*dialog, "恢复备份按钮"));
        QVERIFY(loggedIn(*m_window));
        QCOMPARE(store().recordCount(), 11);
        const QString kept = m_database + u".恢复前-20240305-080000"_s;
        QVERIFY2(QFileInfo::exists(kept),
                 qPrintable(QFileInfo(m_database).absoluteDir().entryList().join(u' ')));
        QCOMPARE(MessageBox::shownMessages().size(), 2);
        QVERIFY(MessageBox::shownMessages().last().contains(u"原文件保留为"_s));
        QCOMPARE(AuditTrail::rows(m_window->database()).value().first().action, u"从备份恢复"_s);
        settle();
    }
};

GUI_TEST_MAIN(TestDataSafety)
#include "tst_datasafety.moc"
