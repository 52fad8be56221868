// Times the operations of the examination store on a database of a career's size and
// prints them beside their targets. It measures; it does not judge.

#include "BenchFigures.h"
#include "ExaminationGenerator.h"

#include "core/dicom/PacsOutbox.h"
#include "core/login/PasswordDigest.h"
#include "core/search/DateText.h"
#include "core/search/RecordSearch.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteStatement.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace
{

// The keyword search written as one plain query over the same file: every field of the
// keyword rule tested with LIKE.
QString referenceKeywordSql()
{
    // Each test uses ?1, so one bound pattern serves all fourteen: the thirteen columns here and
    // the time below. A match in any one of them is enough.
    QStringList tests;
    for (const char *field : {"t.项目名称", "c.姓名", "CAST(c.性别 AS TEXT)", "CAST(c.年龄单位 AS TEXT)",
                              "c.年龄", "CAST(c.地址标识 AS TEXT)", "c.地址", "c.送检科室", "c.描述",
                              "c.诊断", "c.备注", "c.送检医师", "c.检查医师"})
        tests.append(QString::fromUtf8(field) + u" LIKE ?1"_s);
    tests.append(DateText::sqlExpression(u"c.时间"_s) + u" LIKE ?1"_s);
    // The inner join leaves out tree rows that have no matching record in 检查内容.
    return u"SELECT t.项目索引, t.父项索引, t.项目名称, c.姓名, c.性别 FROM 项目树 t "
           "JOIN 检查内容 c ON c.记录 = t.记录 WHERE "_s +
           tests.join(u" OR "_s) + u" ORDER BY t.项目索引"_s;
}

double referenceQuery(const QString &path, const QString &sql, const QString &pattern)
{
    SqliteConnection connection;
    connection.open(path, SqliteConnection::Mode::ReadOnly);
    // This connection is separate from the store's and is set up before the clock starts, while
    // preparing the statement is timed. A negative cache_size counts in KiB, so the cache is 32
    // MiB.
    connection.execute(u"PRAGMA cache_size = -32768"_s);
    return millisecondsOf([&] {
        SqliteStatement query(connection.handle(), sql);
        query.bind(1, pattern);
        // Steps to the last row without fetching a column, so the time is that of finding the
        // rows.
        while (query.step()) {
        }
    });
}

// The same query run by the sqlite3 program, when it is installed.
double cliQuery(const QString &path, QString sql, const QString &pattern)
{
    // A result of -1 means there is no figure: the program is not installed, or it printed no
    // timing line.
    const QString program = QStandardPaths::findExecutable(u"sqlite3"_s);
    if (program.isEmpty())
        return -1;
    // Nothing is bound here, so the pattern is written into the SQL as a quoted literal, such as
    // '%zzqxv%'.
    sql.replace(u"?1"_s, u'\'' + pattern + u'\'');
    QProcess cli;
    cli.start(program, {u"-readonly"_s, path});
    cli.write((u".output /dev/null\n.timer on\n"_s + sql + u";\n"_s).toUtf8());
    // End of input makes sqlite3 exit; without it the unlimited wait below would not return.
    cli.closeWriteChannel();
    cli.waitForFinished(-1);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
    const qsizetype at = out.indexOf(u"Run Time: real "_s);
    // 15 is the length of the label searched for. The number after it is in seconds, so 0.123
    // becomes 123 ms. It is the query's time as the program reports it, without the start of the
    // process.
    return at < 0 ? -1 : out.mid(at + 15).section(u' ', 0, 0).toDouble() * 1000.0;
}

// Finds the row nearest the middle position that is neither an examination nor a year. The strict
// comparison keeps the row met first on a tie: with 100 rows the middle is 50, and of candidates
// at 45 and 55, in that order, 45 stays. -1 means there was none.
int middleMonth(const QList<ItemRow> &rows)
{
    const int middle = int(rows.size() / 2);
    int best = -1;
    for (const ItemRow &row : rows) {
        if (!row.isExamination() && !row.isYear() &&
            (best < 0 || std::abs(row.position - middle) < std::abs(best - middle)))
            best = row.position;
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString path = careerDatabase(app, scratch);

    ExaminationDatabase database;
    ExaminationStore store(database);
    // Declared outside the timed lambda because the choice of records and of the month below works
    // on these rows.
    QList<ItemRow> rows;
    const double login = millisecondsOf([&] {
        if (database.open(path) != ExaminationDatabase::OpenResult::Opened || database.needsUpgrade())
            qFatal("not an examination database of the current layout");
        rows = store.treeRows();
    });
    std::printf("%lld records (warm file cache)\n", qlonglong(rows.size()));
    report("open + check + tree load", login, "target < 1000 ms with the password check");
    // Made outside the timing, since a login only verifies a password against a digest that
    // already exists.
    const QString digest = PasswordDigest::make(u"密码123"_s);
    report("password check (Argon2id, interactive limits)",
           millisecondsOf([&] { PasswordDigest::verify(digest, u"密码123"_s); }), "part of the login");

    QList<ItemKey> examinations;
    for (const ItemRow &row : rows) {
        if (row.isExamination())
            examinations.append(ItemKey::ofExamination(row.record));
    }
    // The fixed seed picks the same 200 records on each run over the same file. There must be at
    // least one examination to pick from.
    QRandomGenerator random(7);
    double slowest = 0, total = 0;
    for (int i = 0; i < 200; ++i) {
        const ItemKey examination = examinations.at(random.bounded(int(examinations.size())));
        const double ms = millisecondsOf([&] { store.record(examination); });
        slowest = std::max(slowest, ms);
        total += ms;
    }
    report("show a record (mean of 200)", total / 200, "target < 100 ms");
    report("show a record (slowest of 200)", slowest, "target < 100 ms");

    ExaminationGenerator generator(1, 1, 99);
    slowest = total = 0;
    for (int i = 0; i < 20; ++i) {
        // A minute apart from 10:00 to 10:19; the queued saves below take 11:00 to 11:19, so no
        // two of them share a time.
        const Examination e = generator.one(QDateTime(QDate(2025, 12, 31), QTime(10, i)));
        const double ms = millisecondsOf([&] { store.save(e); });
        slowest = std::max(slowest, ms);
        total += ms;
    }
    report("append an examination (mean of 20, fsync on commit, log copied into the file)", total / 20,
           "target < 20 ms");
    report("append an examination (slowest of 20)", slowest, "target < 20 ms");

    // 记录备案 with sending to the PACS on: the outbox entry is part of the same transaction.
    slowest = total = 0;
    for (int i = 0; i < 20; ++i) {
        const Examination e = generator.one(QDateTime(QDate(2025, 12, 31), QTime(11, i)));
        const double ms = millisecondsOf([&] {
            // save hands the callback its database handle and the identity of the examination just
            // stored, which is what the outbox entry is made from.
            store.save(e, [](sqlite3 *db, const ItemIdentity &saved) { PacsOutbox::queue(db, saved, true); });
        });
        slowest = std::max(slowest, ms);
        total += ms;
    }
    report("append an examination queued for the PACS (mean of 20)", total / 20, "target: as without");
    report("append an examination queued for the PACS (slowest of 20)", slowest, "target: as without");

    const int month = middleMonth(rows);
    const TreeRows keys = TreeRows::fromList(rows);
    const ItemKey monthKey = keys.key(month);
    // Counted before the deletion, because the message after it still needs the number. With 100
    // rows, a month at position 50 and 10 examinations in it, 39 rows follow.
    const int monthSize = store.monthCount(monthKey);
    const ItemKey day = keys.key(month + 1);
    const ItemKey year = ItemKey::ofYear(monthKey.year);
    report("day count", millisecondsOf([&] { store.dayCount(day); }), "target < 100 ms");
    report("month count", millisecondsOf([&] { store.monthCount(monthKey); }), "target < 100 ms");
    report("year count", millisecondsOf([&] { store.yearCount(year); }), "target < 100 ms");

    const double deletion = millisecondsOf([&] { store.deleteItem(monthKey); });
    std::printf("deleted month at position %d with %d examinations; %d records follow it\n", month, monthSize,
                int(rows.size()) - month - monthSize - 1);
    report("delete a month in the middle (log copied into the file)", deletion, "target < 100 ms");

    RecordSearch search(database);
    int found = 0;
    report("name search 张伟 (matches)", millisecondsOf([&] {
               found = int(search.run({u"张伟"_s, {}, {}, {}}).size());
           }),
           "target < 100 ms");
    std::printf("  %d results\n", found);
    report("name search that matches nothing", millisecondsOf([&] {
               search.run({u"无此人"_s, {}, {}, {}});
           }),
           "target < 100 ms");

    const QString sql = referenceKeywordSql();
    // Keywords chosen to match nothing, so the plain query has to test every field of every joined
    // row before it ends. One is Chinese, the other Latin letters.
    for (const QString &keyword : {u"无此关键字"_s, u"zzqxv"_s}) {
        const double ours = millisecondsOf([&] { found = int(search.run({{}, {}, {}, keyword}).size()); });
        const double reference = referenceQuery(path, sql, u'%' + keyword + u'%');
        const double cli = cliQuery(path, sql, u'%' + keyword + u'%');
        const QString what = u"keyword search, no match: "_s + keyword;
        report(what.toUtf8().constData(), ours, "target <= 3 x the single query");
        report("  the single LIKE query (C API)", reference, "");
        if (cli >= 0)
            report("  the single LIKE query (sqlite3 program)", cli, "");
        // Above 1 the store's search is the slower: 30 ms against 12 print as 2.50. The second
        // ratio is left out when cliQuery gave -1.
        std::printf("  ratio %.2f (C API)%s\n", ours / reference,
                    cli >= 0 ? qPrintable(u", %1 (sqlite3 program)"_s.arg(ours / cli, 0, 'f', 2)) : "");
    }
    return 0;
}
