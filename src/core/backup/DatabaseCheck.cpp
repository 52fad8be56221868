/*
 * Runs SQLite's own checks on a database file and reads a short summary of one. live() and
 * atRest() pass their connection mode to the shared check(), which folds a failed open, an
 * SqliteError and a bad finding into the same Result. Each function opens connections of its own,
 * so nothing is shared between calls.
 */
#include "core/backup/DatabaseCheck.h"

#include "core/store/KeywordIndex.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"

#include <QDateTime>
#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace
{

DatabaseCheck::Result check(const QString &path, SqliteConnection::Mode mode, bool full)
{
    QElapsedTimer timer;
    timer.start();
    DatabaseCheck::Result result;
    try {
        SqliteConnection connection;
        if (!connection.open(path, mode)) {
            result.finding = u"无法打开文件"_s;
        } else {
            // The argument 1 ends the check at the first problem, so one row is enough: the text
            // "ok" or the finding itself.
            SqliteStatement query(connection.handle(),
                                  full ? u"PRAGMA integrity_check(1)"_s : u"PRAGMA quick_check(1)"_s);
            const QString first = query.step() ? query.text(0) : u"无结果"_s;
            result.ok = first == u"ok"_s;
            if (!result.ok)
                result.finding = first;
        }
    } catch (const SqliteError &error) {
        result.finding = QString::fromStdString(error.what());
    }
    result.milliseconds = timer.elapsed();
    return result;
}

} // namespace

DatabaseCheck::Result DatabaseCheck::live(const QString &path, bool full)
{
    Result result = check(path, SqliteConnection::Mode::ReadOnly, full);
    // The keyword index is examined only after the records passed, and over a writable connection.
    // If that connection cannot be opened, the flag stays false and ok stays true.
    if (result.ok && full) {
        SqliteConnection connection;
        if (connection.open(path, SqliteConnection::Mode::ReadWrite))
            result.keywordIndexDamaged = KeywordIndex::isDamaged(connection);
    }
    return result;
}

DatabaseCheck::Result DatabaseCheck::atRest(const QString &path, bool full)
{
    return check(path, SqliteConnection::Mode::Immutable, full);
}

std::optional<DatabaseCheck::Contents> DatabaseCheck::contentsOf(const QString &path)
{
    try {
        SqliteConnection connection;
        if (!connection.open(path, SqliteConnection::Mode::Immutable))
            return std::nullopt;
        Contents contents;
        SqliteStatement count(connection.handle(), u"SELECT count(*) FROM 项目树 WHERE 图片索引 < 4"_s);
        // count(*) without GROUP BY gives one row even for an empty table, so the result of step()
        // needs no test.
        count.step();
        contents.examinations = count.integer(0);
        // Saving appends: the examination saved last is the last one in the file.
        SqliteStatement last(connection.handle(),
                             u"SELECT c.时间 FROM 项目树 t JOIN 检查内容 c ON c.记录 = t.记录 "
                             "WHERE t.图片索引 < 4 ORDER BY t.项目索引 DESC LIMIT 1"_s);
        // With no row, a null time or a text in another format, lastExamination stays an invalid
        // QDate while the count is still returned.
        if (last.step() && !last.isNull(0))
            contents.lastExamination = QDateTime::fromString(last.text(0), u"yyyy-MM-ddTHH:mm:ss"_s).date();
        return contents;
    } catch (const SqliteError &) {
        return std::nullopt;
    }
}
