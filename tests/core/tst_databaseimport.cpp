/*
 * Copies a station's database file of nearly ten thousand examinations into a PostgreSQL store and
 * checks that repeated and interrupted imports add each examination once. The file is built a
 * single time in initTestCase and shared by the tests, while each test starts with a fresh server
 * database. DatabaseImport::run takes the file, the open store and an optional progress callback
 * whose false return stops the import; its outcome tells what the file holds, what the server
 * holds and what was added.
 */
#include "PostgresTestServer.h"
#include "core/store/DatabaseImport.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/StoreTexts.h"
#include "core/store/postgres/PostgresRecordStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// Every value follows from the number, so a record read back from the server can be compared with
// one built anew. Number 4321 gives 10 February 2017, 09:01: 4321 % 7 = 2, % 12 = 1, % 28 = 9, %
// 10 = 1 and % 60 = 1.
Examination examination(int i)
{
    Examination e;
    e.name = u"病人%1"_s.arg(i);
    e.sex = i % 3;
    e.findings = u"肝脏大小形态正常。第%1例"_s.arg(i);
    e.time = QDateTime(QDate(2015 + i % 7, 1 + i % 12, 1 + i % 28), QTime(8 + i % 10, i % 60));
    e.picture = QByteArray("\xff\xd8") + QByteArray::number(i);
    return e;
}

} // namespace

// A room's file copied into the department's server.
class TestDatabaseImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_file;
    static constexpr int examinations = 10000;

    // The store is returned even when opening fails; the warning tells why, and the caller has to
    // check isOpen.
    std::unique_ptr<PostgresRecordStore> server(const QString &address)
    {
        auto store = std::make_unique<PostgresRecordStore>(m_dir.filePath(u"station"_s));
        if (!store->open(address, {}))
            qWarning("%s", qPrintable(store->lastError()));
        return store;
    }

private slots:
    void initTestCase()
    {
        m_file = m_dir.filePath(u"一室.edb"_s);
        QVERIFY(ExaminationDatabase::create(m_file));
        ExaminationDatabase database;
        QCOMPARE(database.open(m_file), ExaminationDatabase::OpenResult::Opened);
        QList<Examination> all;
        for (int i = 0; i < examinations; ++i)
            all.append(examination(i));
        QVERIFY(ExaminationStore(database).saveAll(all));
        // One deleted: the bin stays behind.
        QVERIFY(ExaminationStore(database).deleteItem(
            ItemKey::ofExamination(ExaminationStore(database).treeRows().last().record)));
    }

    void cleanupTestCase() { PostgresTestServer::shutDown(); }

    // Twice, and once after a stop in the middle: every examination of the file once, whole.
    void importsEveryExaminationOnce()
    {
        FRESH_POSTGRES_DATABASE(address);
        auto store = server(address);
        QVERIFY(store->isOpen());
        // One less than was saved, because initTestCase deleted one examination; the import must
        // not count or bring back what was deleted.
        const qint64 inFile = examinations - 1;

        int batches = 0;
        bool inRange = true;
        const auto stopped = DatabaseImport::run(m_file, *store, [&](qint64 done, qint64 total) {
            inRange = inRange && done <= total;
            // A call with nothing done yet doesn't count as a batch. The next two return true and
            // the third returns false, so exactly three batches are on the server when the run
            // stops.
            return done == 0 || ++batches < 3;
        });
        QVERIFY(inRange);
        QVERIFY(stopped.stopped);
        QVERIFY(!stopped.completed);
        QCOMPARE(stopped.onServer, 3 * DatabaseImport::batchSize);

        // Run 0 picks up after the stopped import and adds only what is missing; run 1 finds
        // everything there and adds nothing. Both must end with the same total on the server.
        for (int run = 0; run < 2; ++run) {
            const auto outcome = DatabaseImport::run(m_file, *store, {});
            QVERIFY2(outcome.completed, qPrintable(outcome.error));
            QCOMPARE(outcome.inFile, inFile);
            QCOMPARE(outcome.onServer, inFile);
            QCOMPARE(outcome.added, run == 0 ? inFile - 3 * DatabaseImport::batchSize : 0);
        }
        const auto tree = store->readTree();
        QVERIFY(tree);
        // The tree also holds years and months. Image numbers below 4 mark examinations, so only
        // those positions are counted.
        int shown = 0;
        for (int position = 0; position < tree->size(); ++position)
            shown += tree->image(position) < 4 ? 1 : 0;
        QCOMPARE(shown, inFile);

        // Each came over whole, the worklist and the picture with it.
        const auto found = store->search({u"病人4321"_s, {}, {}, {}});
        // The numbers stop at 9999, so no other name contains 病人4321 and one result is right for
        // an exact and for a partial match.
        QVERIFY(found);
        QCOMPARE(found->size(), 1);
        const auto record = store->record(found->first().key);
        QVERIFY(record);
        Examination expected = examination(4321);
        QCOMPARE(record->examination.name, expected.name);
        QCOMPARE(record->examination.findings, expected.findings);
        QCOMPARE(record->examination.time, expected.time);
        QCOMPARE(record->examination.picture, expected.picture);
    }

    void refusesWhatIsNoRoomsFile()
    {
        FRESH_POSTGRES_DATABASE(address);
        auto store = server(address);
        const QString other = m_dir.filePath(u"其他.edb"_s);
        QFile text(other);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a database");
        // Closed so that the text is on disk before the import reads it.
        text.close();
        const auto outcome = DatabaseImport::run(other, *store, {});
        QVERIFY(!outcome.completed);
        QCOMPARE(outcome.error, StoreTexts::importNotADatabase);
        // A refused file must leave the server as empty as it was.
        QCOMPARE(outcome.onServer, 0);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseImport)
#include "tst_databaseimport.moc"
