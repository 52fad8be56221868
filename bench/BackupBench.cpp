// Times what keeps a career's database safe: the check after a login, a backup while the window
// thread keeps saving, and a year deleted into the recycle bin and put back. It measures; it does
// not judge.
//   backup_bench [--file path.edb] [--records N] [--years Y]

#include "BenchFigures.h"
#include "ExaminationGenerator.h"

#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseCheck.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationSchema.h"
#include "core/store/ExaminationStore.h"
#include "core/store/FieldDefinition.h"
#include "core/store/SqliteStatement.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

using namespace Qt::StringLiterals;

namespace
{

// All times are in milliseconds. The gap spans one whole pass of the loop in beside(), its 10 ms
// sleep included, so an undisturbed run reads a little over 10 rather than 0.
struct WindowThread {
    double longestGapMs = 0;
    double slowestSaveMs = 0;
    int saves = 0;
};

// Runs `work` on a worker while this thread acts as the window: it wakes every 10 ms, as the
// event loop would, and saves an examination every 500 ms; the longest time it could not
// answer is what a physician would feel.
WindowThread beside(const std::function<void()> &work, ExaminationStore *store)
{
    // Written by the worker and read by the loop below, so it has to be atomic. It is set only
    // after `work` has returned, and the loop notices it on its next pass, up to one sleep later.
    std::atomic_bool done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    WindowThread window;
    ExaminationGenerator generator(1, 1, 42);
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    // In nanoseconds since the clock started: the first save falls due after half a second, so
    // work that ends sooner sees no save.
    qint64 nextSave = 500'000'000;
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A null store means that nothing is saved and only the pauses are measured, as for the
        // two checks in main().
        if (store && clock.nsecsElapsed() >= nextSave) {
            QElapsedTimer save;
            save.start();
            // The minute comes from the number of successful saves: 08:00, 08:01 and so on, back
            // to 08:00 after sixty. A failed save leaves the count alone, so the next attempt uses
            // the same minute. The year 2030 lies after every generated date.
            if (store->save(generator.one(QDateTime(QDate(2030, 1, 1), QTime(8, window.saves % 60)))))
                ++window.saves;
            window.slowestSaveMs = std::max(window.slowestSaveMs, save.nsecsElapsed() / 1e6);
            // The due time moves on by a fixed step, not from the present moment. If the save due
            // at 500 ms ends at 1700 ms, the next one was due at 1000 ms and runs on the following
            // pass, so the lost saves are caught up.
            nextSave += 500'000'000;
        }
        const qint64 now = clock.nsecsElapsed();
        // `last` is the end of the previous pass, so the gap takes in the sleep and any save made
        // in this pass.
        window.longestGapMs = std::max(window.longestGapMs, (now - last) / 1e6);
        last = now;
    }
    // The worker uses `done` and `work` by reference, so it must end before this function returns;
    // destroying a thread that is still joinable would also terminate the program.
    worker.join();
    return window;
}

// Every record as the 25 fields of the records view, pictures included, in file order.
QByteArray digestOfRecords(const ExaminationDatabase &database)
{
    QStringList names;
    for (const FieldDefinition &field : ExaminationSchema::fields())
        names.append(ExaminationSchema::quoted(field.name));
    // The fixed order makes two digests comparable: the same records give the same hash however
    // SQLite would otherwise return them.
    SqliteStatement query(database.connection().handle(),
                          u"SELECT "_s + names.join(u',') + u" FROM 超声记录 ORDER BY 项目索引"_s);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (query.step()) {
        for (int column = 0; column < names.size(); ++column) {
            // A null is hashed as a marker text, so a field that turns from null to empty changes
            // the digest.
            const QByteArray value = query.isNull(column) ? QByteArray("<null>") : query.blob(column);
            // The length goes in before the value to keep field borders visible. Without it, "ab"
            // then "c" would hash like "a" then "bc"; with it they are 2ab1c and 1a2bc.
            hash.addData(QByteArray::number(value.size()));
            hash.addData(value);
        }
    }
    return hash.result();
}

// Returns a position in the tree, not a calendar year. With 15 year rows it takes index 7, the
// eighth; with two it takes the second. The list must hold at least one year row.
int middleYear(const QList<ItemRow> &rows)
{
    QList<int> years;
    for (const ItemRow &row : rows) {
        if (row.isYear())
            years.append(row.position);
    }
    return years.at(years.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString path = careerDatabase(app, scratch);

    ExaminationDatabase database;
    if (database.open(path) != ExaminationDatabase::OpenResult::Opened)
        qFatal("not an examination database");
    database.completeSchema();
    ExaminationStore store(database);
    std::printf("%s: %.0f MB, %d records\n", qPrintable(path), QFileInfo(path).size() / 1e6,
                store.recordCount());

    DatabaseCheck::Result quick;
    WindowThread window = beside([&] { quick = DatabaseCheck::live(path, false); }, nullptr);
    report("quick check after login (worker thread)", double(quick.milliseconds),
           quick.ok ? "ok" : "DAMAGED");
    report("  window thread's longest pause meanwhile", window.longestGapMs, "");
    DatabaseCheck::Result full;
    window = beside([&] { full = DatabaseCheck::live(path, true); }, nullptr);
    report("full integrity check, weekly (worker thread)", double(full.milliseconds),
           full.ok ? "ok" : "DAMAGED");

    // The folder is made beside the database, so the copy is normally written to the same disk as
    // the original. It is removed with its contents when main() ends.
    QTemporaryDir backups(QFileInfo(path).absoluteDir().filePath(u"备份测试-XXXXXX"_s));
    DatabaseBackup::Result copy;
    window = beside(
        [&] {
            copy = DatabaseBackup::make({path, backups.path(), true, QDateTime::currentDateTime()});
        },
        &store);
    database.settle();
    report("backup: online copy + integrity check of the copy", double(copy.milliseconds), "target 10 s");
    std::printf(
        "  %s, %d examinations in the copy; %d saves meanwhile, slowest %.1f ms; window's longest pause "
        "%.1f ms\n",
        copy.ok ? "verified" : qPrintable(copy.error), copy.examinations, window.saves, window.slowestSaveMs,
        window.longestGapMs);

    const QList<ItemRow> rows = store.treeRows();
    const int year = middleYear(rows);
    const ItemKey yearKey = TreeRows::fromList(rows).key(year);
    const int yearSize = store.yearCount(yearKey);
    const int records = store.recordCount();
    // The counts and the digest are taken before the deletion, as the reference for the comparison
    // at the end, and outside the timed span because hashing reads every record and picture.
    const QByteArray before = digestOfRecords(database);
    QElapsedTimer timer;
    timer.start();
    const auto removed = store.deleteItem(yearKey);
    report("删除此年全部记录 into the recycle bin", timer.nsecsElapsed() / 1e6, "target 1 s");
    std::printf("  %s, %d examinations of %s\n", removed ? "deleted" : "FAILED", yearSize,
                qPrintable(rows.at(year).name));
    QList<qint64> entries;
    // Everything in the bin is put back, not just entries of this year, so the final comparison
    // presumes that the bin was empty before the deletion. If the bin cannot be listed, the list
    // stays empty.
    for (const BinEntry &entry : store.binEntries().value_or(QList<BinEntry>()))
        entries.append(entry.id);
    timer.restart();
    const auto restored = store.restoreFromBin(entries);
    report("restore the year from the recycle bin", timer.nsecsElapsed() / 1e6, "target 1 s");
    std::printf(
        "  %d examinations back; %d records before, %d after; every field and picture as before: %s\n",
        restored.value_or(-1), records, store.recordCount(),
        digestOfRecords(database) == before ? "yes" : "NO");
    return 0;
}
