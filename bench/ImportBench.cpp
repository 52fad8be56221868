// The import of a room's file into the department server, on a scratch PostgreSQL 15 on loopback:
// the whole file, then the same file again (which adds nothing). It measures; it does not judge.
//   import_bench --file career.edb     (bench/store_bench --file makes a career's file)

#include "BenchFigures.h"
#include "PostgresTestServer.h"

#include "core/store/DatabaseImport.h"
#include "core/store/postgres/PostgresRecordStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

// Exits with 2 when no file is named and with 1 when the server, the store or an import fails.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({u"file"_s, u"The room's examination database to import."_s, u"path"_s});
    parser.process(app);
    const QString file = parser.value(u"file"_s);
    if (file.isEmpty()) {
        std::fprintf(stderr, "import_bench --file FILE.edb\n");
        return 2;
    }
    PostgresTestServer *server = PostgresTestServer::instance();
    // A server that is not there and a database that could not be made both end in an empty
    // address, so one test below covers the two.
    const QString address = server ? server->freshDatabase() : QString();
    if (address.isEmpty()) {
        std::fprintf(stderr, "the scratch PostgreSQL server did not start\n");
        return 1;
    }
    // Declared before the store, so the folder outlives the store that was given its path.
    QTemporaryDir station;
    PostgresRecordStore store(station.path());
    if (!store.open(address, {})) {
        std::fprintf(stderr, "%s\n", qPrintable(store.lastError()));
        return 1;
    }
    // Both runs use the same store and nothing is cleared between them: the second meets the
    // examinations that the first has added.
    for (const char *run : {"first import", "second import"}) {
        QElapsedTimer timer;
        timer.start();
        qint64 lastShown = 0;
        const auto outcome = DatabaseImport::run(file, store, [&](qint64 done, qint64 total) {
            // Prints when at least 20000 more examinations are done since the last line, and at
            // the end. With calls every 5000, lines appear at 20000, 40000 and so on.
            if (done - lastShown >= 20000 || done == total) {
                std::fprintf(stderr, "  %lld of %lld after %.1f s\n", done, total, timer.elapsed() / 1000.0);
                lastShown = done;
            }
            return true;
        });
        const double seconds = timer.elapsed() / 1000.0;
        if (!outcome.completed) {
            std::fprintf(stderr, "%s failed: %s\n", run, qPrintable(outcome.error));
            return 1;
        }
        // The rate counts the examinations in the file, not those added, so the second run still
        // has a meaningful speed when it adds none.
        std::printf("%-14s %8.1f s  %7.0f examinations/s  in file %lld, added %lld, on server %lld "
                    "(target 300 s for the first)\n",
                    run, seconds, outcome.inFile / seconds, outcome.inFile, outcome.added, outcome.onServer);
    }
    PostgresTestServer::shutDown();
    return 0;
}
