/*
 * Writes a log table in the examination database whose rows are chained by hashes, and reads it
 * back. append() numbers the rows on from the last one and hashes each with the chain value of the
 * row before; record() wraps that in a transaction of its own. check() recomputes the chain from
 * the first row with the same chainValue(), so both sides must agree on the fields and their
 * order. Database errors in record(), rows() and check() become a failed result, while append()
 * lets them through.
 */
#include "core/store/AuditTrail.h"

#include "core/platform/Clock.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/SqliteError.h"
#include "core/store/SqliteStatement.h"
#include "core/store/SqliteTransaction.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace
{

// rowFrom() reads these columns by position and append() binds its values in the same order, so
// the three must change together.
const QString columns = u"序号, 时间, 工作站, 数据库, 检查医师, 操作, 项目编号, 名称, 链值"_s;

AuditRow rowFrom(const SqliteStatement &query)
{
    return AuditRow{query.integer64(0), query.text(1),    query.text(2), query.text(3), query.text(4),
                    query.text(5),      query.integer(6), query.text(7), query.text(8)};
}

} // namespace

void AuditTrail::createTable(SqliteConnection &connection)
{
    createTableIn(connection.handle());
}

void AuditTrail::createTableIn(sqlite3 *db)
{
    SqliteStatement(db,
                    u"CREATE TABLE IF NOT EXISTS 审计日志 (序号 INTEGER PRIMARY KEY, 时间 TEXT NOT NULL, "
                    "工作站 TEXT NOT NULL, 数据库 TEXT NOT NULL, 检查医师 TEXT NOT NULL, 操作 TEXT NOT NULL, "
                    "项目编号 INTEGER NOT NULL, 名称 TEXT NOT NULL, 链值 TEXT NOT NULL)"_s)
        .run();
}

QString AuditTrail::station()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? u"未知工作站"_s : name;
}

// The row's own chain value is left out, as it is the result. Changing the fields, their order or
// the JSON form would make check() report rows already stored as changed.
QString AuditTrail::chainValue(const QString &previous, const AuditRow &row)
{
    // The fields as a JSON array: no separator inside a field can make two rows read alike.
    const QJsonArray fields{QString::number(row.row),
                            row.time,
                            row.station,
                            row.database,
                            row.physician,
                            row.action,
                            row.number,
                            row.name};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previous.toUtf8());
    hash.addData(QJsonDocument(fields).toJson(QJsonDocument::Compact));
    return QString::fromLatin1(hash.result().toHex());
}

void AuditTrail::append(sqlite3 *db, const QString &database, const QString &physician, const QString &action,
                        const QList<AuditSubject> &subjects)
{
    // Without subjects there is nothing to log, and the table is not created either.
    if (subjects.isEmpty())
        return;
    createTableIn(db);
    // Reading the last row and inserting the next ones belong in one transaction, which the caller
    // must hold, as record() does; a row added in between would take the same number.
    SqliteStatement last(db, u"SELECT 序号, 链值 FROM 审计日志 ORDER BY 序号 DESC LIMIT 1"_s);
    AuditRow row;
    row.time = Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    row.station = station();
    row.database = database;
    row.physician = physician;
    row.action = action;
    QString previous;
    // In an empty table the number keeps its initial value, which has to be 0 for the first row to
    // get the 1 that firstBreak() expects, and the chain starts from an empty text.
    if (last.step()) {
        row.row = last.integer64(0);
        previous = last.text(1);
    }
    SqliteStatement insert(db, u"INSERT INTO 审计日志 ("_s + columns +
                                   u") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"_s);
    for (const AuditSubject &subject : subjects) {
        ++row.row;
        row.number = subject.number;
        row.name = subject.name;
        // Hashed after the number and name are set. If the last row is 7, two subjects become rows
        // 8 and 9, and the hash of 9 covers the chain value of 8.
        row.chain = chainValue(previous, row);
        insert.bind(1, row.row)
            .bind(2, row.time)
            .bind(3, row.station)
            .bind(4, row.database)
            .bind(5, row.physician)
            .bind(6, row.action)
            .bind(7, row.number)
            .bind(8, row.name)
            .bind(9, row.chain)
            .run();
        // SQLite does not accept new bindings on a statement that has been stepped until it is
        // reset.
        insert.reset();
        previous = row.chain;
    }
}

bool AuditTrail::record(ExaminationDatabase &database, const QString &action,
                        const QList<AuditSubject> &subjects)
{
    if (!database.isOpen() || !database.isAsLastWritten())
        return false;
    try {
        SqliteTransaction transaction(database.connection());
        append(database.connection().handle(), database.path(), database.physician(), action, subjects);
        transaction.commit();
        // Noted after the commit, so a failed write is not taken for the database's latest state.
        database.noteWritten();
        return true;
    } catch (const SqliteError &) {
        return false;
    }
}

std::optional<QList<AuditRow>> AuditTrail::rows(const ExaminationDatabase &database, const QDate &from,
                                                const QDate &to)
{
    if (!database.isOpen())
        return std::nullopt;
    try {
        // A database without the table has no entries yet: an empty list, as opposed to nullopt
        // for one that is closed or cannot be read.
        if (!database.connection().tableExists(table))
            return QList<AuditRow>();
        // Times are stored as text that sorts as it reads: a day is a range of texts.
        SqliteStatement query(database.connection().handle(),
                              u"SELECT "_s + columns +
                                  u" FROM 审计日志 WHERE 时间 >= ?1 AND 时间 < ?2 "
                                  "ORDER BY 序号 DESC"_s);
        // The upper bound is the start of the next day. From the 5th to the 7th of a month the
        // texts end in "-05" and "-08", so 23:59:59 on the 7th is still inside. An invalid date
        // leaves its side open: "0" sorts before the stored times and "~" after them.
        query.bind(1, from.isValid() ? from.toString(u"yyyy-MM-dd"_s) : u"0"_s)
            .bind(2, to.isValid() ? to.addDays(1).toString(u"yyyy-MM-dd"_s) : u"~"_s);
        QList<AuditRow> found;
        while (query.step())
            found.append(rowFrom(query));
        return found;
    } catch (const SqliteError &) {
        return std::nullopt;
    }
}

// The outer optional is empty when the log could not be read; the inner one is empty when it was
// read and no break was found.
std::optional<std::optional<AuditBreak>> AuditTrail::check(const ExaminationDatabase &database)
{
    if (!database.isOpen())
        return std::nullopt;
    try {
        if (!database.connection().tableExists(table))
            return std::optional<AuditBreak>();
        SqliteStatement query(database.connection().handle(),
                              u"SELECT "_s + columns + u" FROM 审计日志 ORDER BY 序号"_s);
        QList<AuditRow> inOrder;
        while (query.step())
            inOrder.append(rowFrom(query));
        return std::optional(firstBreak(inOrder));
    } catch (const SqliteError &) {
        return std::nullopt;
    }
}

// Needs the rows in ascending order from the first. Rows 1, 2, 4 give Removed with 3; a name
// altered in row 2 gives Changed with 2, because its recomputed hash no longer equals the stored
// one. The search stops at the first break.
std::optional<AuditBreak> AuditTrail::firstBreak(const QList<AuditRow> &inOrder)
{
    QString previous;
    qint64 expected = 1;
    for (const AuditRow &row : inOrder) {
        // Rows are numbered 1, 2, 3, …: a number skipped is a row removed.
        if (row.row != expected)
            return AuditBreak{AuditBreak::Removed, expected};
        if (chainValue(previous, row) != row.chain)
            return AuditBreak{AuditBreak::Changed, row.row};
        previous = row.chain;
        ++expected;
    }
    return std::nullopt;
}
