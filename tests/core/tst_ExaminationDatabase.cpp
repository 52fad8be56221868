/*
 * Tests the life of an examination database file: creating, opening, refusing, renaming a field
 * and upgrading an older layout. The helpers build database files in a temporary folder, take
 * their bytes and delete them, so that a test can damage the bytes and write them out under a new
 * name. The tests then open such a file through ExaminationDatabase and check the result, the
 * file's bytes and the records read through ExaminationStore.
 */
#include "StoreTestSupport.h"

#include "store/ExaminationSchema.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace
{

using OpenResult = ExaminationDatabase::OpenResult;

// A file that cannot be opened gives an empty array, the same as a file of no bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Sorted by name, so that a whole folder can be compared with an expected list; a journal left
// beside a database would show up here.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A closed examination database with enough records to span many pages.
QByteArray wholeDatabase(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("whole.edb"));
    {
        // The inner scope destroys the store and then the database before the file's bytes are
        // read.
        ExaminationDatabase database;
        ExaminationDatabase::create(path);
        database.open(path);
        ExaminationStore store(database);
        for (int day = 1; day <= 20; ++day) {
            Examination e = examinationOn(QDate(2018, 6, day), QStringLiteral("张三"));
            // Twenty pictures of 3000 bytes make 60000 bytes, well above the 8 * 4096 = 32768 that
            // the refusal test asks for before it cuts pages off.
            e.picture = QByteArray(3000, char(day));
            store.save(e);
        }
    }
    const QByteArray bytes = contents(path);
    ExaminationDatabase::removeFiles(path);
    return bytes;
}

// Runs the statements on a bare connection, without ExaminationDatabase::create(), so the file
// holds nothing but what they make.
QByteArray sqliteFile(const QString &folder, const QStringList &statements)
{
    const QString path = QDir(folder).filePath(QStringLiteral("made.sqlite"));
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

// Starts from a properly created database and changes it behind the store's back. This gives files
// that are sound SQLite and differ from a real one in a single point.
QByteArray examinationShapeWith(const QString &folder, const QStringList &extra)
{
    const QString path = QDir(folder).filePath(QStringLiteral("shape.edb"));
    ExaminationDatabase::create(path);
    {
        SqliteConnection connection;
        connection.open(path, SqliteConnection::Mode::ReadWrite);
        // In this mode a commit ends up in the main file, the only one contents() reads, and not
        // in a write-ahead log beside it.
        connection.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        for (const QString &sql : extra)
            connection.execute(sql);
    }
    const QByteArray bytes = contents(path);
    ExaminationDatabase::removeFiles(path);
    return bytes;
}

// A small tree: the year at position 0 has no parent (-1), the month at 1 hangs under it, and two
// patients at 2 and 3 hang under the month. The image number also decides the picture the upgrade
// test expects: below 4, as for both patients, it is 5000 bytes; 4 and 6 have none.
const QList<OlderRecord> olderRecords{
    {0, -1, QStringLiteral("2016年"), 4, {}, {}, {}},
    {1, 0, QStringLiteral("3月"), 6, {}, {}, {}},
    {2, 1, QStringLiteral("8—赵六"), 0, QStringLiteral("赵六"), QStringLiteral("外科"),
     QStringLiteral("北京路十号")},
    {3, 1, QStringLiteral("8—钱七"), 0, QStringLiteral("钱七"), QStringLiteral("儿科"),
     QStringLiteral("上海路")},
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
        // The expected names come from the schema itself, so a field dropped there would vanish
        // from both sides of the comparison; the fixed count catches that.
        QCOMPARE(expected.size(), 25);
        QCOMPARE(scratch.database.connection().columns(ExaminationSchema::recordView), expected);
        QVERIFY(scratch.database.fieldExists(QStringLiteral("地址标识")));
        QVERIFY(!scratch.database.fieldExists(QStringLiteral("科别")));
        QVERIFY(!scratch.database.needsUpgrade());
        QCOMPARE(scratch.store.recordCount(), 0);
    }

    void createReplacesAnExistingFile()
    {
        ScratchDatabase scratch;
        scratch.store.save(examinationOn(QDate(2018, 6, 16), QStringLiteral("张三")));
        scratch.database.close();
        QVERIFY(ExaminationDatabase::create(scratch.path()));
        QCOMPARE(scratch.database.open(scratch.path()), OpenResult::Opened);
        QCOMPARE(scratch.store.recordCount(), 0);
    }

    // SQLite by default creates a file it is asked to open; the empty folder afterwards shows that
    // this did not happen.
    void missingFileIsNotOpened()
    {
        QTemporaryDir dir;
        ExaminationDatabase database;
        QCOMPARE(database.open(dir.filePath(QStringLiteral("无.edb"))), OpenResult::Missing);
        QVERIFY(!database.isOpen());
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    void foreignFilesAreRefusedAndLeftUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTemporaryDir dir;
        // The fixed seed gives the same noise in each run, so a failure can be repeated.
        QRandomGenerator random(20180616);
        QByteArray noise(16384, '\0');
        // The range is counted in 32-bit words: 16384 bytes are 4096 of them.
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        const QByteArray whole = wholeDatabase(dir.path());
        QVERIFY(whole.size() > 8 * 4096);

        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("random bytes") << noise;
        QTest::newRow("text file") << QStringLiteral("姓名,性别\r\n张三,男\r\n").toUtf8().repeated(300);
        // The length is given because the 16-byte header ends in a zero byte, which a plain string
        // literal would lose.
        QTest::newRow("SQLite header over noise") << QByteArray("SQLite format 3\0", 16) + noise;
        // Half of a whole number of 4096-byte pages leaves a remainder of 0 or 2048; the extra 100
        // bytes put the cut inside a page in both cases.
        QTest::newRow("truncated mid-page") << whole.left(whole.size() / 2 + 100);
        QTest::newRow("truncated at a page boundary") << whole.left(whole.size() - 2 * 4096);
        QTest::newRow("first page only") << whole.left(4096);
        QTest::newRow("SQLite file of another program")
            << sqliteFile(dir.path(), {QStringLiteral("CREATE TABLE patients (name TEXT, born TEXT)"),
                                       QStringLiteral("INSERT INTO patients VALUES ('张三', '1980')")});
        QTest::newRow("table of that name, other columns")
            << sqliteFile(dir.path(), {QStringLiteral("CREATE TABLE 项目树 (x)"),
                                       QStringLiteral("CREATE VIEW 超声记录 AS SELECT 1")});
        QTest::newRow("examination tables without the view")
            << examinationShapeWith(dir.path(), {QStringLiteral("DROP VIEW 超声记录")});
        // SQLite does not drop a column that a view still uses, so the view goes first and is made
        // again over the remaining columns.
        QTest::newRow("a field missing") << examinationShapeWith(
            dir.path(),
            {QStringLiteral("DROP VIEW 超声记录"), QStringLiteral("ALTER TABLE 检查内容 DROP COLUMN 诊断"),
             QStringLiteral("CREATE VIEW 超声记录 AS SELECT * FROM 项目树 "
                            "JOIN 检查内容 USING (记录) JOIN 检查图象 USING (记录)")});
        // Items 0 and 1 both exist while the gap table lists 1 to 1 as vacant: the two tables
        // contradict each other.
        QTest::newRow("an item inside a recorded gap") << examinationShapeWith(
            dir.path(), {QStringLiteral("INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (0, -1, 1)"),
                         QStringLiteral("INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (1, -1, 2)"),
                         QStringLiteral("INSERT INTO 空位 (起, 止) VALUES (1, 1)")});
        // Position 1 is absent here and no gap is recorded for it, the reverse of the row before.
        QTest::newRow("positions with a gap") << examinationShapeWith(
            dir.path(), {QStringLiteral("INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (0, -1, 1)"),
                         QStringLiteral("INSERT INTO 项目树 (项目索引, 父项索引, 记录) VALUES (2, -1, 2)")});
    }

    // A refusal must leave no trace: the bytes stay as written, and no journal or other file
    // appears beside the database.
    void foreignFilesAreRefusedAndLeftUntouched()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("病人.edb"));
        writeFile(path, bytes);

        ExaminationDatabase database;
        QCOMPARE(database.open(path), OpenResult::NotADatabase);
        QVERIFY(!database.isOpen());
        QCOMPARE(contents(path), bytes);
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("病人.edb")});
    }

    void refusalMessage()
    {
        QCOMPARE(StoreTexts::databaseRefused,
                 QStringLiteral(
                     "数据库不正确，请点击新建按钮新建一个数据库，或点击浏览按钮指定一个以前创建的数据库。"));
    }

    void renameFieldKeepsItsValues()
    {
        ScratchDatabase scratch;
        scratch.store.save(examinationOn(QDate(2018, 6, 16), QStringLiteral("张三")));
        QVERIFY(scratch.database.renameField(QStringLiteral("备注"), QStringLiteral("附注")));
        QVERIFY(scratch.database.fieldExists(QStringLiteral("附注")));
        QVERIFY(!scratch.database.fieldExists(QStringLiteral("备注")));
        // The first saved examination stands at position 2, behind its year and month items at 0
        // and 1. Reading through the view shows that it follows the rename.
        SqliteStatement read(scratch.database.connection().handle(),
                             QStringLiteral("SELECT 附注 FROM 超声记录 WHERE 项目索引 = 2"));
        QVERIFY(read.step());
        QCOMPARE(read.text(0), QStringLiteral("仅供临床参考"));

        QVERIFY(!scratch.database.renameField(QStringLiteral("无此字段"), QStringLiteral("新")));
        QVERIFY(!scratch.database.renameField(QStringLiteral("附注"), QStringLiteral("姓名")));
    }

    void upgradeKeepsEveryValueUnderTheNewNames_data()
    {
        QTest::addColumn<bool>("withAddressKind");
        QTest::newRow("older layout: rebuilt through the sort database") << false;
        QTest::newRow("address kind present, old names: renamed in place") << true;
    }

    // Runs both ways of upgrading against the same records and expects the same result. The sort
    // database lies in a folder of its own, apart from the data.
    void upgradeKeepsEveryValueUnderTheNewNames()
    {
        QFETCH(bool, withAddressKind);
        QTemporaryDir data;
        QTemporaryDir run;
        const QString path = data.filePath(QStringLiteral("旧库.edb"));
        createOlderLayout(path, olderRecords, withAddressKind);
        const QString sortPath = run.filePath(QStringLiteral("排序库.edb"));

        ExaminationDatabase database;
        QCOMPARE(database.open(path), OpenResult::Opened);
        QVERIFY(database.needsUpgrade());
        QVERIFY(database.upgrade(sortPath));
        QVERIFY(!database.needsUpgrade());
        // The rebuild leaves its sort database behind, while the renaming in place makes none.
        QCOMPARE(QFile::exists(sortPath), !withAddressKind);

        QStringList expected;
        for (const FieldDefinition &field : ExaminationSchema::fields())
            expected.append(field.name);
        QCOMPARE(database.connection().columns(ExaminationSchema::recordView), expected);

        ExaminationStore store(database);
        QCOMPARE(treeViolations(store), QStringList());
        QCOMPARE(store.recordCount(), olderRecords.size());
        for (const OlderRecord &old : olderRecords) {
            const auto record = store.record(old.position);
            QVERIFY(record);
            QCOMPARE(record->number, old.position + 1);
            // The second image number is expected one above the first: the year item with 4 gets
            // 5, a patient with 0 gets 1.
            QCOMPARE(record->item,
                     (ItemRow{old.position, old.parent, old.itemName, old.image, old.image + 1, false}));
            QCOMPARE(record->examination.name, old.name);
            QCOMPARE(record->examination.department, old.department);
            QCOMPARE(record->examination.address, old.address);
            QCOMPARE(record->examination.addressKind, 0);
            QCOMPARE(record->examination.time, QDateTime(QDate(2016, 3, 8), QTime(0, 0)));
            QCOMPARE(record->examination.picture.size(), old.image < 4 ? 5000 : 0);
        }

        // The upgraded file is an ordinary database: it saves, and it opens again as one.
        QVERIFY(store.save(examinationOn(QDate(2016, 3, 9), QStringLiteral("孙八"))));
        // The year and month of 2016-3-9 are already in the tree, so the save adds a single item:
        // position 4 under the month at 1, five records in all.
        QCOMPARE(store.item(4)->parent, 1);
        database.close();
        QCOMPARE(database.open(path), OpenResult::Opened);
        QVERIFY(!database.needsUpgrade());
        QCOMPARE(ExaminationStore(database).recordCount(), 5);
    }
};

QTEST_GUILESS_MAIN(TestExaminationDatabase)
#include "tst_ExaminationDatabase.moc"
