/*
 * Checks that the worklist link of an examination survives saving and reading, in a new file and
 * in files that lack its columns. Such files are produced by creating a database, closing it and
 * dropping the columns through a separate connection. Two ways back are covered: open() adds the
 * columns by itself when only they are absent, while a file in the older layout keeps its state
 * until upgrade() is called. Each test works in its own temporary folder and ends by comparing the
 * whole link with the one that was saved.
 */
#include "StoreTestSupport.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationSchema.h"
#include "core/store/ExaminationStore.h"
#include "core/store/SqliteConnection.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// The five values differ from one another, so two columns exchanged on the way in or out would
// show in the comparison. The name carries both a Latin and a Chinese group.
const WorklistLink scheduled{u"P0001"_s, QDate(1980, 2, 15), u"A0001"_s, u"1.2.826.0.1.3680043.2.1143.1"_s,
                             u"Wang^Xiaoming=王^小明"_s};

// A database as the program made it before the worklist columns existed.
void dropWorklistColumns(const QString &path)
{
    // A second connection to the file: callers must have no ExaminationDatabase open on it at this
    // point.
    SqliteConnection connection;
    QVERIFY(connection.open(path, SqliteConnection::Mode::ReadWrite));
    // SQLite drops one column per ALTER TABLE, hence a statement for each. The names come from the
    // schema, so a column added to that list is dropped here as well.
    for (const FieldDefinition &column : ExaminationSchema::worklistColumns())
        connection.execute(u"ALTER TABLE 检查内容 DROP COLUMN "_s + ExaminationSchema::quoted(column.name));
    connection.close();
}

} // namespace

// The worklist item an examination came from is stored with it, and files made before it are
// given its columns in place.
class TestWorklistLink : public QObject
{
    Q_OBJECT

private slots:
    void savedAndReadBack()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"库.edb"_s);
        QVERIFY(ExaminationDatabase::create(path));
        ExaminationDatabase database;
        QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
        Examination fromWorklist = examinationOn(QDate(2026, 12, 14), u"王小明"_s);
        fromWorklist.worklist = scheduled;
        ExaminationStore store(database);
        const auto saved = store.save(fromWorklist);
        QVERIFY(saved);
        // Saved without a link, as an examination typed by hand; it must read back with an empty
        // one and not with that of the record before.
        const auto typed = store.save(examinationOn(QDate(2026, 12, 14), u"李四"_s));
        QVERIFY(typed);
        QCOMPARE(store.record(saved->examination)->examination.worklist, scheduled);
        QVERIFY(store.record(typed->examination)->examination.worklist.isEmpty());
        // The 25 fields of the record stay what they were.
        QCOMPARE(database.connection().columns(ExaminationSchema::recordView).size(), 25);
    }

    void olderFileGetsTheColumnsInPlace()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"旧库.edb"_s);
        QVERIFY(ExaminationDatabase::create(path));
        {
            // The scope ends the life of this database object before the columns are dropped from
            // its file.
            ExaminationDatabase database;
            QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
            QVERIFY(ExaminationStore(database).save(examinationOn(QDate(2025, 3, 1), u"张三"_s)));
        }
        dropWorklistColumns(path);

        ExaminationDatabase database;
        QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
        // Opening alone has added the columns; this kind of file does not lead to the upgrade
        // question.
        QVERIFY(!database.needsUpgrade());
        ExaminationStore store(database);
        // The count takes in two records besides the one saved above, which is the last in the
        // tree, at index 2.
        QCOMPARE(store.recordCount(), 3);
        const auto old = store.record(store.readTree()->key(2));
        QVERIFY(old);
        QCOMPARE(old->examination.name, u"张三"_s);
        QVERIFY(old->examination.worklist.isEmpty());
        Examination fromWorklist = examinationOn(QDate(2026, 12, 14), u"王小明"_s);
        fromWorklist.worklist = scheduled;
        const auto saved = store.save(fromWorklist);
        QVERIFY(saved);
        // Closed so that the next open() reads the layout from the file again and meets columns
        // that are already there.
        database.close();

        // Opened again, as it now is: nothing more to add, the scheduled is there.
        QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
        QCOMPARE(ExaminationStore(database).record(saved->examination)->examination.worklist, scheduled);
    }

    // The older layout is upgraded only after the question: until then its file is not changed.
    void olderLayoutGetsTheColumnsWithItsUpgrade_data()
    {
        QTest::addColumn<bool>("withAddressKind");
        QTest::newRow("renamed in place") << true;
        QTest::newRow("rebuilt") << false;
    }
    void olderLayoutGetsTheColumnsWithItsUpgrade()
    {
        QFETCH(bool, withAddressKind);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"老库.edb"_s);
        // The flag decides which upgrade path the file takes: with the address kind it is renamed
        // in place, without it rebuilt.
        createOlderLayout(path, {}, withAddressKind);
        dropWorklistColumns(path);
        ExaminationDatabase database;
        database.setScratchFolder(folder.path());
        QCOMPARE(database.open(path), ExaminationDatabase::OpenResult::Opened);
        QVERIFY(database.needsUpgrade());
        // open() has succeeded but must not have touched the table: one column, looked up by its
        // name, stands for the rest.
        QVERIFY(!database.connection().columns(ExaminationSchema::contentTable).contains(u"检查实例号"_s));
        // The columns may appear only from here on; the loop then looks for each one that the
        // schema lists.
        QVERIFY(database.upgrade(folder.filePath(u"排序库.edb"_s)));
        for (const FieldDefinition &column : ExaminationSchema::worklistColumns())
            QVERIFY(database.connection().columns(ExaminationSchema::contentTable).contains(column.name));
        Examination fromWorklist = examinationOn(QDate(2026, 12, 14), u"王小明"_s);
        fromWorklist.worklist = scheduled;
        const auto saved = ExaminationStore(database).save(fromWorklist);
        QVERIFY(saved);
        // The link goes through a save and a read after the upgrade, since the presence of the
        // columns does not yet show that the store can use them.
        QCOMPARE(ExaminationStore(database).record(saved->examination)->examination.worklist, scheduled);
    }
};

QTEST_GUILESS_MAIN(TestWorklistLink)
#include "tst_worklistlink.moc"
