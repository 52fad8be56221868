/*
 * Checks the audit rows that PostgresRecordStore writes when several stations work on one server
 * database. Each test opens its stores on a fresh database, lets them save, delete, restore or
 * print, then reads the rows back and has the store check the chain. Changes made over a plain
 * PgConnection go past the store, so the check has something to find. Every store gets a folder of
 * its own under one temporary directory, as separate stations would have.
 */
#include "PostgresTestServer.h"
#include "core/store/postgres/PostgresRecordStore.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace
{

// The day is a day in May 2020, so callers must stay between 1 and 31. The physician given here is
// the one expected on the save rows of a station that has set none.
Examination examination(const QString &name, int day)
{
    Examination e;
    e.name = name;
    e.examiningPhysician = u"王医生"_s;
    e.time = QDateTime(QDate(2020, 5, day), QTime(10, 0));
    return e;
}

// The chain read and whole, or read and broken at a row.
using Checked = std::optional<std::optional<AuditBreak>>;
// The outer optional is filled and the inner one is empty: the rows could be read and no break was
// found. Writing {} instead would leave the outer one empty, which stands for rows that could not
// be read.
const Checked chainHolds{std::in_place};

Checked brokenAt(AuditBreak::Kind kind, qint64 row)
{
    return Checked(std::in_place, AuditBreak{kind, row});
}

} // namespace

// The audit rows on the department's server: one chain across every station.
class TestPostgresAudit : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A store that does not open is still returned, with a warning that gives the reason, so the
    // caller's next check is the one that fails.
    std::unique_ptr<PostgresRecordStore> station(const QString &address, const QString &folder)
    {
        auto store = std::make_unique<PostgresRecordStore>(m_dir.filePath(folder));
        if (!store->open(address, {}))
            qWarning("%s", qPrintable(store->lastError()));
        return store;
    }

private slots:
    void cleanupTestCase() { PostgresTestServer::shutDown(); }

    // Two stations' saves, deletes, restores and prints go into one chain, numbered without gaps,
    // each row naming its action, examination and physician; a row changed outside is found.
    void stationsShareOneChain()
    {
        FRESH_POSTGRES_DATABASE(address);
        auto one = station(address, u"一"_s);
        auto two = station(address, u"二"_s);
        two->setPhysician(u"李医生"_s);
        const auto first = one->save(examination(u"张三"_s, 1));
        const auto second = two->save(examination(u"李四"_s, 2));
        QVERIFY(first && second);
        QCOMPARE(two->deleteItem(first->examination)->examinations, 1);
        // The other station did the deleting, so finding the entry here shows that the bin is
        // shared too.
        const auto bin = one->binEntries();
        QVERIFY(bin && bin->size() == 1);
        QCOMPARE(one->restoreFromBin({bin->first().id}), 1);
        QVERIFY(two->audit(AuditTrail::Action::print, {{int(second->examination.record), u"李四"_s}}));

        const auto rows = one->auditRows({}, {});
        QVERIFY(rows);
        QCOMPARE(rows->size(), 5);
        const QStringList actions{AuditTrail::Action::print, AuditTrail::Action::restoreFromBin,
                                  AuditTrail::Action::remove, AuditTrail::Action::save,
                                  AuditTrail::Action::save};
        for (int i = 0; i < rows->size(); ++i) {
            // Rows come newest first and are numbered from 1, so with 5 rows index 0 holds row 5
            // and index 4 holds row 1. The list of actions above runs backwards for the same
            // reason.
            QCOMPARE(rows->at(i).row, rows->size() - i);
            QCOMPARE(rows->at(i).action, actions.at(i));
            QVERIFY(!rows->at(i).database.isEmpty());
        }
        QCOMPARE(rows->at(2).name, u"张三"_s);
        // Index 2 is row 3, the deletion made by the second station, so it carries the physician
        // set there and not the one in the examination.
        QCOMPARE(rows->at(2).physician, u"李医生"_s);
        QCOMPARE(rows->at(4).physician, u"王医生"_s);
        QCOMPARE(one->checkAudit(), chainHolds);

        PgConnection admin;
        QVERIFY(admin.connect(address, {}, 5));
        admin.execScript("UPDATE audit SET name = '王五' WHERE row_number = 3");
        QCOMPARE(two->checkAudit(), brokenAt(AuditBreak::Changed, 3));
        admin.execScript("DELETE FROM audit WHERE row_number = 2");
        // Row 3 is still altered at this point, but the gap at row 2 comes earlier in the chain
        // and is the break reported.
        QCOMPARE(two->checkAudit(), brokenAt(AuditBreak::Removed, 2));
    }

    // Stations saving at the same moment never share a row number or a link.
    void concurrentSavesKeepTheChain()
    {
        FRESH_POSTGRES_DATABASE(address);
        constexpr int perStation = 40;
        QList<QThread *> threads;
        for (int s = 0; s < 4; ++s) {
            threads.append(QThread::create([this, address, s] {
                // Each thread opens a store of its own, so the threads meet only on the server, as
                // real stations do. They check nothing themselves: a store that does not open or a
                // save that fails shows up later as a count below 160.
                PostgresRecordStore store(m_dir.filePath(u"station%1"_s.arg(s)));
                if (!store.open(address, {}))
                    return;
                for (int i = 0; i < perStation; ++i)
                    store.save(examination(u"站%1病人%2"_s.arg(s).arg(i), 1 + i % 28));
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // QThread::create leaves the thread to its caller, and a thread must have finished
            // before it is deleted. All saves are therefore done before the rows are counted.
            thread->wait();
            delete thread;
        }
        auto store = station(address, u"check"_s);
        QCOMPARE(store->auditRows({}, {})->size(), 4 * perStation);
        QCOMPARE(store->checkAudit(), chainHolds);
    }

    // An address holding a password never puts it into the rows.
    void theAuditedAddressHoldsNoPassword()
    {
        FRESH_POSTGRES_DATABASE(address);
        QString withPassword = address;
        // Relies on the test server's address holding the user part postgres@; otherwise nothing
        // is replaced and the test would run without a password.
        withPassword.replace(u"postgres@"_s, u"postgres:Sekret99@"_s);
        auto store = station(withPassword, u"pw"_s);
        QVERIFY(store->isOpen());
        QVERIFY(store->save(examination(u"赵六"_s, 3)));
        const auto rows = store->auditRows({}, {});
        QVERIFY(rows && rows->size() == 1);
        QVERIFY2(!rows->first().database.contains(u"Sekret99"_s), qPrintable(rows->first().database));
        // The host has to remain, so leaving the whole address out of the row would not pass
        // either.
        QVERIFY(rows->first().database.contains(u"127.0.0.1"_s));
    }
};

QTEST_GUILESS_MAIN(TestPostgresAudit)
#include "tst_postgresaudit.moc"
