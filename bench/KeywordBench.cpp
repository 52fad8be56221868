// The keyword index on a database of a career's size: its build and size, and keyword searches
// through it beside the scan of every text they replace. It measures; it does not judge.
//   keyword_bench [--records N] [--years Y] [--file path.edb]
// It saves and deletes in the file and drops its index at the end: give it a copy.

#include "BenchFigures.h"
#include "ExaminationGenerator.h"

#include "core/search/RecordSearch.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"
#include "core/store/TreeRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace
{

double fileMegabytes(sqlite3 *db, const QString &condition)
{
    SqliteStatement query(db, u"SELECT coalesce(sum(pgsize), 0) FROM dbstat WHERE "_s + condition);
    return query.step() ? double(query.integer64(0)) / 1e6 : -1;
}

// The keyword index: its size and build, and searches through it beside the scan they replace.
void keywordIndexFigures(ExaminationDatabase &database)
{
    std::printf("\nkeyword index\n");
    const double build = millisecondsOf([&] {
        database.buildKeywordIndex([](qint64 done, qint64 total) {
            if (done % 50000 == 0 || done == total)
                std::printf("  built %lld of %lld\n", qlonglong(done), qlonglong(total));
            return true;
        });
    });
    report("build the index (as at the first login of an older file)", build, "target < 30000 ms");
    sqlite3 *db = database.connection().handle();
    try {
        const double index =
            fileMegabytes(db, u"name LIKE '检索词%' OR name IN ('项目树_记录', '检查内容_结果')"_s);
        const double file = fileMegabytes(db, u"1"_s);
        std::printf("  index %.1f MB of a %.1f MB file: %.1f %%   target <= 20 %%\n", index, file,
                    100.0 * index / file);
    } catch (const SqliteError &) {
        std::printf("  (this SQLite has no dbstat table: sizes not measured)\n");
    }

    const RecordSearch indexed(database);
    const RecordSearch scan(database, RecordSearch::Method::Scan);
    const QStringList keywords{u"肝"_s,     u"囊肿"_s,   u"胆囊结石"_s, u"肝内胆管未见扩张"_s,
                               u"mm"_s,     u"Cm"_s,     u"2023"_s,     u"张"_s,
                               u"彧"_s,     u"无此"_s,   u"无此病变"_s, u"此处无此关键字"_s,
                               u"zq"_s,     u"qzxvkw"_s, u"张伟"_s,     u"人民路12号"_s,
                               u"血管瘤"_s, u"男"_s};
    for (const QString &keyword : keywords) {
        int hits = 0, scanned = 0;
        // The best of three: the first may find the index's pages outside the cache.
        double ours = 1e9;
        for (int run = 0; run < 3; ++run)
            ours = std::min(ours, millisecondsOf([&] {
                                hits = int(indexed.run({{}, {}, {}, keyword}).size());
                            }));
        const double old = millisecondsOf([&] { scanned = int(scan.run({{}, {}, {}, keyword}).size()); });
        const QString what = u"keyword %1 (%2 chars, %3 found%4)"_s.arg(keyword)
                                 .arg(keyword.toUcs4().size())
                                 .arg(hits)
                                 .arg(hits == scanned ? QString() : u", SCAN FOUND %1"_s.arg(scanned));
        report(what.toUtf8().constData(), ours, "target < 50 ms");
        report("  the scan it replaces", old, "");
    }
}

// A month near the given position: its position and its count.
std::pair<ItemKey, int> monthNear(const ExaminationStore &store, int near)
{
    const QList<ItemRow> rows = store.treeRows();
    int best = -1;
    for (const ItemRow &row : rows) {
        if (!row.isExamination() && !row.isYear() &&
            (best < 0 || std::abs(row.position - near) < std::abs(best - near)))
            best = row.position;
    }
    const ItemKey month = TreeRows::fromList(rows).key(best);
    return {month, store.monthCount(month)};
}

// 记录备案 and the month delete, the index kept in step or not there: what keeping it costs.
void changesWithAndWithout(ExaminationDatabase &database)
{
    ExaminationStore store(database);
    ExaminationGenerator generator(1, 1, 77);
    for (const bool withIndex : {true, false}) {
        if (!withIndex) {
            database.connection().execute(u"DROP TABLE 检索词"_s);
            database.noteWritten();
        }
        const char *how = withIndex ? "with the index" : "without it";
        double total = 0, slowest = 0;
        for (int i = 0; i < 50; ++i) {
            const Examination e = generator.one(QDateTime(QDate(2025, 12, 31), QTime(withIndex ? 8 : 9, i)));
            const double ms = millisecondsOf([&] { store.save(e); });
            total += ms;
            slowest = std::max(slowest, ms);
        }
        std::printf("记录备案 %s: mean of 50 %.1f ms, slowest %.1f ms   target < 20 ms\n", how, total / 50,
                    slowest);
        const auto [month, count] = monthNear(store, int(store.treeRows().size()) / (withIndex ? 3 : 2));
        const double deletion = millisecondsOf([&] { store.deleteItem(month); });
        std::printf("delete a month of %d examinations %s: %.1f ms   target < 100 ms\n", count, how,
                    deletion);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString path = careerDatabase(app, scratch);
    ExaminationDatabase database;
    if (database.open(path) != ExaminationDatabase::OpenResult::Opened || database.needsUpgrade())
        qFatal("not an examination database of the current layout");
    keywordIndexFigures(database);
    changesWithAndWithout(database);
    return 0;
}
