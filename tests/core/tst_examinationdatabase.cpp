/*
 * Checks how ExaminationDatabase creates, opens, refuses, renames and upgrades database files. The
 * helpers build files as byte arrays, close every connection and remove the originals, so a test
 * can lay exact bytes in a fresh folder and compare them after an attempt to open. Several tests
 * hinge on SQLite's side files: a journal or write-ahead log beside the database changes what
 * opening it means. Records are numbered through a tree in which a first save makes three items,
 * the year, the month and the examination, which explains many of the counts.
 */
#include "StoreTestSupport.h"

#include "core/store/ExaminationSchema.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteStatement.h"
#include "core/store/StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace
{

using OpenResult = ExaminationDatabase::OpenResult;

// A file that is missing gives the same empty array as an empty one; the refusal test uses this to
// compare the journal in rows that have none.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from this helper only, so after a failed open the calling test runs on, already
// marked as failed. The bytes reach the disk when the file object is destroyed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Sorted by name, so expected lists must be in that order too.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A closed examination database with enough records to span many pages.
QByteArray wholeDatabase(const QString &folder)
{
    const QString path = QDir(folder).filePath(u"whole.edb"_s);
    {
        // The block ends the connection before the bytes are read; with it still open, changes
        // might lie in the log and not in the file.
        ExaminationDatabase database;
        ExaminationDatabase::create(path);
        database.open(path);
        ExaminationStore store(database);
        for (int day = 1; day <= 20; ++day) {
            Examination e = examinationOn(QDate(2018, 6, day), u"张三"_s);
            e.picture = QByteArray(3000, char(day));
            store.save(e);
        }
    }
    const QByteArray bytes = contents(path);
    // Removes the file so that the folder can serve the next helper.
    ExaminationDatabase::removeFiles(path);
    return bytes;
}

QByteArray sqliteFile(const QString &folder, const QStringList &statements)
{
    // Runs the statements on a new, plain SQLite file and returns its bytes once the connection is
    // closed.
    const QString path = QDir(folder).filePath(u"made.sqlite"_s);
    {
        SqliteConnection connection;
        connection.open(path, SqliteConnection::Mode::Create);
        for (const QString &sql : statements)
            connection.execute(sql);
    }
    const QByteArray bytes = contents(path);
    ExaminationDatabase::removeFiles(path);
    return bytes;
}

// The rollback journal of a transaction cut off by a crash, as it lies beside its file.
QByteArray hotJournal(const QString &folder)
{
    const QString path = QDir(folder).filePath(u"crashed.sqlite"_s);
    QByteArray journal;
    {
        SqliteConnection connection;
        connection.open(path, SqliteConnection::Mode::Create);
        // In this mode SQLite keeps the old pages in a -journal file beside the database during a
        // transaction and deletes it at the end.
        connection.execute(u"PRAGMA journal_mode = DELETE"_s);
        connection.execute(u"CREATE TABLE t (x); INSERT INTO t VALUES (1)"_s);
        connection.execute(u"BEGIN; UPDATE t SET x = 2"_s);
        // Read in the middle of the transaction: the ROLLBACK below removes the journal, and with
        // it what a crash would have left.
        journal = contents(path + u"-journal"_s);
        connection.execute(u"ROLLBACK"_s);
    }
    ExaminationDatabase::removeFiles(path);
    return journal;
}

// Starts from a proper examination database and lets the extra statements spoil it, so each row
// differs from a good file in just the point it names.
QByteArray examinationShapeWith(const QString &folder, const QStringList &extra)
{
    const QString path = QDir(folder).filePath(u"shape.edb"_s);
    ExaminationDatabase::create(path);
    {
        SqliteConnection connection;
        connection.open(path, SqliteConnection::Mode::ReadWrite);
        // Leaves write-ahead logging, so the changes go into the file itself and its bytes alone
        // are the whole database.
        connection.execute(u"PRAGMA journal_mode = DELETE"_s);
        for (const QString &sql : extra)
            connection.execute(sql);
    }
    const QByteArray bytes = contents(path);
    ExaminationDatabase::removeFiles(path);
    return bytes;
}

// Each row gives position, parent, item name, image, then name, department and address. A year has
// parent -1 and image 4, a month image 6; both examinations hang under the month at position 1.
// The 8 in their item names is the day, which the upgrade test expects back as 8 March 2016.
const QList<OlderRecord> olderRecords{
    {0, -1, u"2016年"_s, 4, {}, {}, {}},
    {1, 0, u"3月"_s, 6, {}, {}, {}},
    {2, 1, u"8—赵六"_s, 0, u"赵六"_s, u"外科"_s, u"北京路十号"_s},
    {3, 1, u"8—钱七"_s, 0, u"钱七"_s, u"儿科"_s, u"上海路"_s},
};

} // namespace

class TestExaminationDatabase : public QObject
{
    Q_OBJECT

private slots:
    void createdDatabaseHasTheFieldsInOrder()
    {
        ScratchDatabase scratch;
        QStringList expected;
        for (const FieldDefinition &field : ExaminationSchema::fields())
            expected.append(field.name);
        QCOMPARE(expected.size(), 25);
        // Order counts here, not just presence: the view's columns must follow the field list one
        // by one.
        QCOMPARE(scratch.database.connection().columns(ExaminationSchema::recordView), expected);
        QVERIFY(scratch.database.fieldExists(u"地址标识"_s));
        QVERIFY(!scratch.database.fieldExists(u"科别"_s));
        QVERIFY(!scratch.database.needsUpgrade());
        QCOMPARE(scratch.store.recordCount(), 0);
    }

    void createReplacesAnExistingFile()
    {
        ScratchDatabase scratch;
        scratch.store.save(examinationOn(QDate(2018, 6, 16), u"张三"_s));
        // The file is closed before it is replaced; the store keeps working after the reopening
        // because it goes through the same database object.
        scratch.database.close();
        QVERIFY(ExaminationDatabase::create(scratch.path()));
        QCOMPARE(scratch.database.open(scratch.path()), OpenResult::Opened);
        QCOMPARE(scratch.store.recordCount(), 0);
    }

    void missingFileIsNotOpened()
    {
        QTemporaryDir dir;
        ExaminationDatabase database;
        QCOMPARE(database.open(dir.filePath(u"无.edb"_s)), OpenResult::Missing);
        QVERIFY(!database.isOpen());
        // SQLite can create a file when asked to open one that is absent; a mistyped path must not
        // leave an empty database behind.
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    void foreignFilesAreRefusedAndLeftUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("journal"); // a rollback journal beside the file
        const auto row = [](const char *name, const QByteArray &bytes, const QByteArray &journal = {}) {
            QTest::newRow(name) << bytes << journal;
        };
        // Needed only while the rows are made: each row carries its bytes, and the test writes
        // them to a folder of its own.
        QTemporaryDir dir;
        // The fixed seed gives the same noise on every run, so a failure can be repeated.
        QRandomGenerator random(20180616);
        QByteArray noise(16384, '\0');
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        const QByteArray whole = wholeDatabase(dir.path());
        // Makes sure the file spans more than eight pages of 4096 bytes, so that the cuts below
        // really take away content.
        QVERIFY(whole.size() > 8 * 4096);

        row("empty file", QByteArray());
        row("random bytes", noise);
        row("text file", u"姓名,性别\r\n张三,男\r\n"_s.toUtf8().repeated(300));
        // The length is given because the header ends in a zero byte, which a plain string
        // constant would lose.
        row("SQLite header over noise", QByteArray("SQLite format 3\0", 16) + noise);
        // The file is a whole number of pages, so half of it is a multiple of 2048 and 100 bytes
        // more never land on a page limit: 81920 bytes would be cut at 41060, ten pages and 100
        // bytes.
        row("truncated mid-page", whole.left(whole.size() / 2 + 100));
        // Here every remaining page is complete, but SQLite's header still gives the old number of
        // pages.
        row("truncated at a page boundary", whole.left(whole.size() - 2 * 4096));
        row("first page only", whole.left(4096));
        row("SQLite file of another program",
            sqliteFile(dir.path(), {u"CREATE TABLE patients (name TEXT, born TEXT)"_s,
                                    u"INSERT INTO patients VALUES ('张三', '1980')"_s}));
        // The names are right, but neither the table nor the view has the columns of an
        // examination database.
        row("table of that name, other columns",
            sqliteFile(dir.path(), {u"CREATE TABLE 项目树 (x)"_s, u"CREATE VIEW 超声记录 AS SELECT 1"_s}));
        row("examination tables without the view",
            examinationShapeWith(dir.path(), {u"DROP VIEW 超声记录"_s}));
        // The view goes first, because SQLite will not drop a column that a view still uses. It is
        // then made again over the reduced table, so the file is sound SQLite and lacks nothing
        // but the one field.
        row("a field missing",
            examinationShapeWith(dir.path(),
                                 {u"DROP VIEW 超声记录"_s, u"ALTER TABLE 检查内容 DROP COLUMN 诊断"_s,
                                  u"CREATE VIEW 超声记录 AS SELECT * FROM 项目树 "
                                  "JOIN 检查内容 USING (记录) JOIN 检查图象 USING (记录)"_s}));
        // Keys 0 and 1 are in use while key 1 is also recorded as removed. The count is off as
        // well: two keys less one removed leave one, yet there are two items.
        row("an item inside a recorded gap",
            examinationShapeWith(dir.path(),
                                 {u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (0, -1, 1)"_s,
                                  u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (1, -1, 2)"_s,
                                  u"INSERT INTO 空位 (起, 止) VALUES (1, 1)"_s}));
        // Three items for keys 0 to 3 less the one removed key: the count balances, but key 1
        // lies inside the gap.
        row("count balanced, a key inside a recorded gap",
            examinationShapeWith(dir.path(),
                                 {u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (0, -1, 1)"_s,
                                  u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (1, -1, 2)"_s,
                                  u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (3, -1, 3)"_s,
                                  u"INSERT INTO 空位 (起, 止) VALUES (1, 1)"_s}));
        // A crash left a transaction to roll back: opening would write into the file.
        row("whole database with a rollback journal beside it", whole, hotJournal(dir.path()));
        // Keys 0 and 2 without a recorded gap: 0 to 2 would be three items, and only two exist.
        row("positions with a gap",
            examinationShapeWith(dir.path(),
                                 {u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (0, -1, 1)"_s,
                                  u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (2, -1, 2)"_s}));
    }

    // Refusing isn't enough: the file may be another program's data, so its bytes, its journal and
    // the list of files beside it must be the same afterwards.
    void foreignFilesAreRefusedAndLeftUntouched()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, journal);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"病人.edb"_s);
        writeFile(path, bytes);
        QStringList files{u"病人.edb"_s};
        if (!journal.isEmpty()) {
            writeFile(path + u"-journal"_s, journal);
            files.append(u"病人.edb-journal"_s);
        }

        ExaminationDatabase database;
        QCOMPARE(database.open(path), OpenResult::NotADatabase);
        QVERIFY(!database.isOpen());
        QCOMPARE(contents(path), bytes);
        // Without a journal in the row both sides are empty, and the list of files below makes
        // sure none has appeared.
        QCOMPARE(contents(path + u"-journal"_s), journal);
        QCOMPARE(filesIn(dir.path()), files);
    }

    // While the program waits after a change, and after it closed the file, the .edb
    // file alone is the whole database: a copy of it carried away holds every examination.
    void fileAloneHoldsEveryCommittedChange()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"在用.edb"_s);
        ExaminationDatabase::create(path);
        ExaminationDatabase database;
        QCOMPARE(database.open(path), OpenResult::Opened);
        ExaminationStore store(database);
        QVERIFY(store.save(examinationOn(QDate(2018, 6, 16), u"张三"_s)));
        QVERIFY(store.save(examinationOn(QDate(2018, 6, 17), u"李四"_s)));
        // Before this the items are year, month and the two examinations, at positions 0 to 3, so
        // position 2 is the first one saved. Three items remain, and the last is the second
        // examination.
        QVERIFY(store.deleteItem(store.readTree()->key(2)));
        // Satisfied by an absent log as well as by an empty one: size is 0 in both cases.
        QCOMPARE(QFileInfo(path + u"-wal"_s).size(), 0);

        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath(u"备份.edb"_s);
        // Copied while the database is still open, as a user might do in a file manager, and
        // without its log.
        QVERIFY(QFile::copy(path, copy));
        ExaminationDatabase carried;
        QCOMPARE(carried.open(copy), OpenResult::Opened);
        QCOMPARE(ExaminationStore(carried).recordCount(), 3);
        QCOMPARE(ExaminationStore(carried).lastRecord()->examination.name, u"李四"_s);

        database.close();
        // Closing must also clear away SQLite's side files.
        QCOMPARE(filesIn(dir.path()), QStringList{u"在用.edb"_s});
    }

    // Write-ahead-log files whose log still holds changes: another program's file, and an
    // examination database whose positions are broken. Both are refused with nothing made
    // beside them and not a byte changed, in the file or in its log.
    void filesWithAPendingLogAreRefusedAndLeftUntouched_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("examinationShape");
        QTest::newRow("another program's file")
            << QStringList{u"CREATE TABLE patients (name TEXT)"_s, u"INSERT INTO patients VALUES ('张三')"_s}
            << false;
        QTest::newRow("examination database with a gap")
            << QStringList{u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (0, -1, 1)"_s,
                           u"INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (2, -1, 2)"_s}
            << true;
    }

    void filesWithAPendingLogAreRefusedAndLeftUntouched()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, examinationShape);
        QTemporaryDir dir;
        // Separate from the data folder, so that working copies left behind by open can be seen.
        QTemporaryDir scratch;
        const QString live = dir.filePath(u"live.db"_s);
        // The pair gets a folder of its own, apart from the live file and its side files, so that
        // the list checked below holds nothing else.
        const QString path = dir.filePath(u"copy/病人.edb"_s);
        QDir(dir.path()).mkdir(u"copy"_s);
        {
            if (examinationShape)
                ExaminationDatabase::create(live);
            SqliteConnection writer;
            QVERIFY(writer.open(live, SqliteConnection::Mode::Create));
            writer.execute(u"PRAGMA journal_mode = WAL"_s);
            // Stops SQLite from moving the log into the file by itself, so the statements below
            // stay in the log.
            writer.execute(u"PRAGMA wal_autocheckpoint = 0"_s);
            for (const QString &sql : statements)
                writer.execute(sql);
            // The pair as it lies while the other program runs.
            QVERIFY(QFile::copy(live, path));
            // Copied before the block ends, because closing the last connection would write the
            // log into the file and delete it.
            QVERIFY(QFile::copy(live + u"-wal"_s, path + u"-wal"_s));
        }
        // Guards the setup: with an empty log the test would prove nothing about pending changes.
        QVERIFY(QFileInfo(path + u"-wal"_s).size() > 0);
        const QByteArray file = contents(path);
        const QByteArray log = contents(path + u"-wal"_s);

        ExaminationDatabase database;
        database.setScratchFolder(scratch.path());
        QCOMPARE(database.open(path), OpenResult::NotADatabase);
        QVERIFY(!database.isOpen());
        // Opening a write-ahead-log database normally makes a -shm file beside it; a refused file
        // must not get one.
        QCOMPARE(filesIn(dir.filePath(u"copy"_s)), (QStringList{u"病人.edb"_s, u"病人.edb-wal"_s}));
        QCOMPARE(contents(path), file);
        QCOMPARE(contents(path + u"-wal"_s), log);
        // Whatever open put into the scratch folder for its check has to be removed again, also
        // after a refusal.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // After a crash between a commit and the copy into the file, the log holds the last
    // examination: the file is checked with it and opens with every examination.
    void ownDatabaseWithAPendingLogOpensWhole()
    {
        QTemporaryDir dir;
        QTemporaryDir scratch;
        const QString live = dir.filePath(u"live.edb"_s);
        const QString path = dir.filePath(u"copy/career.edb"_s);
        QDir(dir.path()).mkdir(u"copy"_s);
        ExaminationDatabase::create(live);
        {
            ExaminationDatabase database;
            QCOMPARE(database.open(live), OpenResult::Opened);
            // As if the program ended between the commit and the copy into the file.
            sqlite3_wal_hook(database.connection().handle(), nullptr, nullptr);
            // SQLite's automatic copying into the file works through the same hook cleared above.
            // Setting the limit to 0 keeps it off, so the save below stays in the log alone.
            database.connection().execute(u"PRAGMA wal_autocheckpoint = 0"_s);
            QVERIFY(ExaminationStore(database).save(examinationOn(QDate(2018, 6, 16), u"张三"_s)));
            QVERIFY(QFile::copy(live, path));
            // Taken while the connection is open, since closing it would empty the log and undo
            // the staged crash.
            QVERIFY(QFile::copy(live + u"-wal"_s, path + u"-wal"_s));
        }
        QVERIFY(QFileInfo(path + u"-wal"_s).size() > 0);

        ExaminationDatabase database;
        database.setScratchFolder(scratch.path());
        QCOMPARE(database.open(path), OpenResult::Opened);
        // Year, month and examination: all three came from the log, so a file opened without it
        // would show none of them.
        QCOMPARE(ExaminationStore(database).recordCount(), 3);
        QCOMPARE(recordAt(database, 2)->examination.name, u"张三"_s);
        QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void refusalMessage()
    {
        QCOMPARE(StoreTexts::databaseRefused,
                 u"数据库不正确，请点击新建按钮新建一个数据库，或点击浏览按钮指定一个以前创建的数据库。"_s);
    }

    // Renaming has to reach the stored column and the view alike, so the value is read back
    // through the view under its new name.
    void renameFieldKeepsItsValues()
    {
        ScratchDatabase scratch;
        scratch.store.save(examinationOn(QDate(2018, 6, 16), u"张三"_s));
        QVERIFY(scratch.database.renameField(u"备注"_s, u"附注"_s));
        QVERIFY(scratch.database.fieldExists(u"附注"_s));
        QVERIFY(!scratch.database.fieldExists(u"备注"_s));
        SqliteStatement read(scratch.database.connection().handle(),
                             u"SELECT 附注 FROM 超声记录 WHERE 项目索引 = 2"_s);
        QVERIFY(read.step());
        QCOMPARE(read.text(0), u"仅供临床参考"_s);

        // Two refusals: a field that doesn't exist, and a new name that another field already
        // bears.
        QVERIFY(!scratch.database.renameField(u"无此字段"_s, u"新"_s));
        QVERIFY(!scratch.database.renameField(u"附注"_s, u"姓名"_s));
    }

    void upgradeKeepsEveryValueUnderTheNewNames_data()
    {
        QTest::addColumn<bool>("withAddressKind");
        QTest::newRow("older layout: rebuilt through the sort database") << false;
        QTest::newRow("address kind present, old names: renamed in place") << true;
    }

    // Both older layouts must end with the same fields and the same values, whichever way the
    // upgrade takes. The database is opened first, asked whether it needs the upgrade, and only
    // then changed.
    void upgradeKeepsEveryValueUnderTheNewNames()
    {
        QFETCH(bool, withAddressKind);
        QTemporaryDir data;
        QTemporaryDir run;
        const QString path = data.filePath(u"旧库.edb"_s);
        createOlderLayout(path, olderRecords, withAddressKind);
        // In a folder of its own, so its presence afterwards tells which way was taken.
        const QString sortPath = run.filePath(u"排序库.edb"_s);

        ExaminationDatabase database;
        QCOMPARE(database.open(path), OpenResult::Opened);
        QVERIFY(database.needsUpgrade());
        QVERIFY(database.upgrade(sortPath));
        QVERIFY(!database.needsUpgrade());
        // The rebuild leaves the sort database behind, while renaming in place never makes one.
        QCOMPARE(QFile::exists(sortPath), !withAddressKind);

        QStringList expected;
        for (const FieldDefinition &field : ExaminationSchema::fields())
            expected.append(field.name);
        QCOMPARE(database.connection().columns(ExaminationSchema::recordView), expected);

        ExaminationStore store(database);
        // Positions and parents must still form a proper tree before single records are compared.
        QCOMPARE(treeViolations(store), QStringList());
        QCOMPARE(store.recordCount(), olderRecords.size());
        for (const OlderRecord &old : olderRecords) {
            const auto record = recordAt(database, old.position);
            QVERIFY(record);
            // Positions count from 0, record numbers from 1.
            QCOMPARE(record->number, old.position + 1);
            // Record ids are left out of the comparison, as the older rows have none to compare
            // with. The second image is the first plus one, so a year with 4 is expected to have
            // 5.
            QCOMPARE(withoutRecordIds({record->item}).first(),
                     (ItemRow{old.position, old.parent, old.itemName, old.image, old.image + 1, false}));
            if (old.image >= 4)
                continue; // a year or month: no examination
            QCOMPARE(record->examination.name, old.name);
            QCOMPARE(record->examination.department, old.department);
            QCOMPARE(record->examination.address, old.address);
            // The field is new to one of the layouts; records that never had an address kind are
            // expected to read 0.
            QCOMPARE(record->examination.addressKind, 0);
            QCOMPARE(record->examination.time, QDateTime(QDate(2016, 3, 8), QTime(0, 0)));
            QCOMPARE(record->examination.picture.size(), old.image < 4 ? 5000 : 0);
        }

        // The upgraded file is an ordinary database: it saves, and it opens again as one.
        QVERIFY(store.save(examinationOn(QDate(2016, 3, 9), u"孙八"_s)));
        // The new examination is of March 2016, so it joins the existing month at position 1 and
        // no second year or month is made. It becomes the fifth item, at position 4.
        QCOMPARE(store.treeRows().at(4).parent, 1);
        database.close();
        QCOMPARE(database.open(path), OpenResult::Opened);
        // Opened afresh, the file must not ask for the upgrade again, which shows that the change
        // was stored and not just held by the open connection.
        QVERIFY(!database.needsUpgrade());
        QCOMPARE(ExaminationStore(database).recordCount(), 5);
    }
};

QTEST_GUILESS_MAIN(TestExaminationDatabase)
#include "tst_examinationdatabase.moc"
