// The department server's store on a career's examinations, on a scratch PostgreSQL 15 on
// loopback: the tree beside a plain read of the same columns, saves alone and from 16 stations at
// once, keyword searches. It measures; it does not judge.
//   postgres_bench [--records N] [--years Y]

#include "BenchFigures.h"
#include "ExaminationGenerator.h"
#include "PostgresTestServer.h"

#include "core/store/postgres/FoldedSearchText.h"
#include "core/store/postgres/PostgresRecordStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

// Takes the list by value, so sorting leaves the caller's order alone. The result sits at index p
// × size, cut to a whole number and held to the last index: 50 saves at 0.5 give index 25, 800 at
// 0.95 give index 760. An empty list gives 0.
double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, qsizetype(p * double(values.size()))));
}

// Numbers run on from 1 across the batches, so each examination is imported under a number of its
// own. A batch that fails ends the program with status 1, since figures on a half-filled store
// would mean nothing.
void fill(PostgresRecordStore &store, int records, int years)
{
    ExaminationGenerator generator(records, years);
    int number = 0;
    while (!generator.atEnd()) {
        QList<PostgresRecordStore::ImportedExamination> batch;
        for (const Examination &e : generator.next(1000))
            batch.append({++number, e});
        if (!store.importBatch(u"bench.edb"_s, batch)) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(store.lastError()));
            std::exit(1);
        }
        // Looked at once per batch: with full batches of 1000, a line appears after every
        // twentieth one.
        if (number % 20000 == 0)
            std::fprintf(stderr, "  %d of %d\n", number, records);
    }
}

// The same columns the tree reads, through psql into nothing: what the server and the wire cost.
double plainRead(const QString &address)
{
    QProcess psql;
    psql.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    psql.setStandardOutputFile(QProcess::nullDevice());
    // The time covers starting psql and connecting as well as the query itself, with a wait of at
    // most 60 seconds.
    return millisecondsOf([&] {
        psql.start(u"psql"_s, {address, u"-qAt"_s, u"-c"_s,
                               u"SELECT id, exam_time, name, sex FROM examination WHERE deleted_at IS NULL "
                               "ORDER BY exam_time, id"_s});
        psql.waitForFinished(60000);
    });
}

void saveFigures(const QString &address, const QString &folder)
{
    ExaminationGenerator generator(1000000, 1, 99);
    PostgresRecordStore store(folder);
    store.open(address, {});
    QList<double> alone;
    for (int i = 0; i < 50; ++i) {
        const Examination e = generator.one(QDateTime::currentDateTime());
        // The examination is made before the clock starts, so only the save is timed.
        alone.append(millisecondsOf([&] { store.save(e); }));
    }
    report("save, one station (median of 50)", percentile(alone, 0.5), "target < 20 ms");

    constexpr int stations = 16;
    constexpr int each = 50;
    QMutex mutex;
    QList<double> times;
    QList<QThread *> threads;
    const double all = millisecondsOf([&] {
        for (int s = 0; s < stations; ++s) {
            // s is captured by value because the loop changes it while the threads run. The rest
            // is captured by reference and stays alive because the function waits for each thread.
            // Every thread has its own generator and store; the list of times is shared and needs
            // the mutex.
            threads.append(QThread::create([&, s] {
                ExaminationGenerator own(1000000, 1, 1000 + s);
                PostgresRecordStore station(folder);
                station.open(address, {});
                for (int i = 0; i < each; ++i) {
                    const Examination e = own.one(QDateTime::currentDateTime());
                    const double ms = millisecondsOf([&] { station.save(e); });
                    // Taken after the save has been timed, so waiting for another station's append
                    // does not count as saving.
                    QMutexLocker lock(&mutex);
                    times.append(ms);
                }
            }));
            threads.last()->start();
        }
        // Every thread must end before the times are read and before the threads are deleted: Qt
        // aborts when a running QThread is destroyed.
        for (QThread *t : threads)
            t->wait();
    });
    qDeleteAll(threads);
    // The elapsed time includes each station's opening of its store. 800 saves in 4000 ms print as
    // 200.0 saves/s.
    std::printf("%-60s %10.1f saves/s\n", "16 stations saving at once", stations * each / (all / 1000));
    report("  a save among them, p95", percentile(times, 0.95), "target < 50 ms");
    report("  a save among them, median", percentile(times, 0.5), "");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({u"records"_s, u"examinations"_s, u"n"_s, u"200000"_s});
    parser.addOption({u"years"_s, u"years"_s, u"y"_s, u"30"_s});
    parser.process(application);

    PostgresTestServer *server = PostgresTestServer::instance();
    if (!server) {
        std::fprintf(stderr, "PostgreSQL did not start\n");
        return 1;
    }
    const QString address = server->freshDatabase();
    QTemporaryDir folder;
    PostgresRecordStore store(folder.path());
    if (!store.open(address, {})) {
        std::fprintf(stderr, "%s\n", qPrintable(store.lastError()));
        return 1;
    }
    const int records = parser.value(u"records"_s).toInt();
    std::fprintf(stderr, "filling %d examinations\n", records);
    const double filled = millisecondsOf([&] { fill(store, records, parser.value(u"years"_s).toInt()); });
    std::printf("%d examinations imported in batches of 1000 in %.1f s\n", records, filled / 1000);
    PgConnection admin;
    admin.connect(address, {}, 5);
    // Refreshes the planner's statistics and the visibility map after the bulk import, so the
    // reads below are planned for the table as it now is.
    admin.exec("VACUUM ANALYZE examination");

    std::optional<TreeRows> tree;
    report("read the tree (PostgresRecordStore::readTree)", millisecondsOf([&] { tree = store.readTree(); }),
           "target <= 2 x the psql read below");
    // -1 stands for a read that gave no result, as it does in the searches below.
    std::printf("  %d items\n", tree ? tree->size() : -1);
    report("the same columns read by psql", plainRead(address), "");
    report("count the items", millisecondsOf([&] { store.recordCount(); }), "");

    for (const QString &keyword :
         {u"胆囊结石"_s, u"肝"_s, u"息肉"_s, u"张"_s, u"2018年6月"_s, u"男"_s, u"CDFI"_s, u"没有这个词"_s}) {
        std::optional<QList<SearchResult>> found;
        const double ms = millisecondsOf([&] { found = store.search({{}, {}, {}, keyword}); });
        std::printf("%-60s %10.1f ms   %lld found\n", qPrintable(u"search keyword "_s + keyword), ms,
                    qlonglong(found ? found->size() : -1));
        // The server's part alone: the matching rows counted, nothing sent back.
        const QString folded = FoldedSearchText::folded(keyword);
        PgParams pattern;
        // The order of the adds gives $1 and $2. A row must hold all of the keyword's words in its
        // array and also contain the folded keyword as one run of text, which the array test alone
        // does not show.
        pattern.add(FoldedSearchText::words(folded)).add(u'%' + folded + u'%');
        const double counted = millisecondsOf([&] {
            admin.exec("SELECT count(*) FROM examination WHERE deleted_at IS NULL AND words @> $1::bigint[] "
                       "AND search_text LIKE $2",
                       pattern);
        });
        std::printf("%-60s %10.1f ms   target < 100 ms for the whole search\n",
                    "  of which the server's part (count)", counted);
    }
    for (const QString &name : {u"王"_s, u"张伟"_s}) {
        std::optional<QList<SearchResult>> found;
        const double ms = millisecondsOf([&] { found = store.search({name, {}, {}, {}}); });
        std::printf("%-60s %10.1f ms   %lld found   target < 100 ms\n",
                    qPrintable(u"search by name "_s + name), ms, qlonglong(found ? found->size() : -1));
    }
    // Comes last because it adds 850 examinations (50 + 16 × 50) to the same database; the reads
    // and searches above thus measure the imported ones alone.
    saveFigures(address, folder.path());
    PostgresTestServer::shutDown();
    return 0;
}
