// Times the export of about 10,000 examinations out of a database of a career's size, the
// query and the workbook apart, and prints them beside the target. It measures; it does
// not judge.
//   export_bench [--file path.edb] [--records N] [--years Y] [--rows R]
// An existing --file is reused as it is; otherwise the database is generated first.

#include "ExaminationGenerator.h"

#include "core/search/ExportQuery.h"
#include "core/search/WorkbookExport.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/SqliteStatement.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace
{

// The days from the middle of the file on that hold about `rows` examinations.
ExportFilter rangeOf(ExaminationDatabase &database, int rows)
{
    SqliteStatement days(database.connection().handle(),
                         u"SELECT substr(c.时间, 1, 10) d, count(*) FROM 项目树 t JOIN 检查内容 c "
                         "ON c.记录 = t.记录 WHERE t.图片索引 < 4 GROUP BY d ORDER BY d"_s);
    QList<QPair<QDate, int>> perDay;
    while (days.step())
        perDay.append({QDate::fromString(days.text(0), Qt::ISODate), days.integer(1)});
    ExportFilter filter;
    int found = 0;
    for (qsizetype i = perDay.size() / 2; i < perDay.size() && found < rows; ++i) {
        if (!filter.first.isValid())
            filter.first = perDay.at(i).first;
        filter.last = perDay.at(i).first;
        found += perDay.at(i).second;
    }
    return filter;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    addCareerDatabaseOptions(parser);
    parser.addOption({u"rows"_s, u"Examinations to export."_s, u"n"_s, u"10000"_s});
    parser.process(app);
    QTemporaryDir scratch;
    const QString path = careerDatabase(parser, scratch);

    ExaminationDatabase database;
    if (database.open(path) != ExaminationDatabase::OpenResult::Opened)
        qFatal("cannot open %s", qPrintable(path));
    const ExportFilter filter = rangeOf(database, parser.value(u"rows"_s).toInt());
    const QString workbook = scratch.filePath(u"导出.xlsx"_s);
    for (int run = 1; run <= 3; ++run) {
        // Processor time beside the wall clock: on a machine shared with other work the
        // wall clock mostly measures the wait for a processor.
        const auto cpuMs = [] { return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC; };
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuMs();
        const auto rows = ExportQuery(database).rows(filter);
        const double query = timer.nsecsElapsed() / 1e6, queryCpu = cpuMs() - cpuStart;
        const auto result = WorkbookExport::write(workbook, ExportQuery::headers, *rows);
        const double total = timer.nsecsElapsed() / 1e6, totalCpu = cpuMs() - cpuStart;
        std::printf("run %d: %d of %d examinations (%s to %s): query %.0f ms (cpu %.0f), workbook %.0f ms "
                    "(cpu %.0f), export %.0f ms (cpu %.0f; target 1000 ms), %.1f MB%s\n",
                    run, int(rows->size()), ExaminationStore(database).recordCount(),
                    qPrintable(filter.first.toString(Qt::ISODate)),
                    qPrintable(filter.last.toString(Qt::ISODate)), query, queryCpu, total - query,
                    totalCpu - queryCpu, total, totalCpu, QFileInfo(workbook).size() / 1e6,
                    result.outcome == WorkbookExport::Outcome::Written ? "" : " (not written)");
    }
    return 0;
}
