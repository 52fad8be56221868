/*
 * Writes and reads the audit table, whose rows form a chain: each row's chain value is computed
 * from the one before it and the row's own fields. append() continues the chain from the last
 * stored row inside the caller's transaction, rows() lists a span of days newest first, and
 * check() passes the whole table in ascending order to AuditTrail to find the first break.
 */
#include "core/store/postgres/PostgresAudit.h"

#include "core/platform/Clock.h"
#include "core/store/postgres/PgConnection.h"
#include "core/store/postgres/PgParams.h"
#include "core/store/postgres/PgResult.h"

using namespace Qt::StringLiterals;

namespace
{

// Any number, the same on every station: the lock of the audit chain's end.
constexpr const char *chainLock = "SELECT pg_advisory_xact_lock(7301946603)";
// rowsOf() reads these by position, so both must change together. The time comes back in the same
// pattern append() writes, so the chain is checked against the same text it was computed from.
constexpr const char *columns = "row_number, to_char(at, 'YYYY-MM-DD HH24:MI:SS'), station, database, "
                                "physician, action, number, name, chain";

QList<AuditRow> rowsOf(const PgResult &result)
{
    QList<AuditRow> found;
    for (int r = 0; r < result.rows(); ++r) {
        found.append(AuditRow{result.integer64(r, 0), result.text(r, 1), result.text(r, 2), result.text(r, 3),
                              result.text(r, 4), result.text(r, 5), result.integer(r, 6), result.text(r, 7),
                              result.text(r, 8)});
    }
    return found;
}

} // namespace

void PostgresAudit::append(PgConnection &connection, const QString &database, const QString &physician,
                           const QString &action, const QList<AuditSubject> &subjects)
{
    if (subjects.isEmpty())
        return;
    // Taken before the last row is read: otherwise two stations could read the same end and both
    // continue from it. The server frees it when the caller's transaction ends.
    connection.exec(chainLock);
    const PgResult last =
        connection.exec("SELECT row_number, chain FROM audit ORDER BY row_number DESC LIMIT 1");
    AuditRow row;
    row.time = Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    row.station = AuditTrail::station();
    row.database = database;
    row.physician = physician;
    row.action = action;
    QString previous;
    if (last.rows() == 1) {
        row.row = last.integer64(0, 0);
        previous = last.text(0, 1);
    }
    // One row per subject, all with the same time. After a last row 41, two subjects become 42 and
    // 43, and 43 is chained to the value just computed for 42.
    for (const AuditSubject &subject : subjects) {
        ++row.row;
        row.number = subject.number;
        row.name = subject.name;
        row.chain = AuditTrail::chainValue(previous, row);
        PgParams params;
        params.add(row.row)
            .add(row.time)
            .add(row.station)
            .add(row.database)
            .add(row.physician)
            .add(row.action);
        params.add(row.number).add(row.name).add(row.chain);
        connection.exec(
            "INSERT INTO audit (row_number, at, station, database, physician, action, number, name, "
            "chain) VALUES ($1, $2::timestamp, $3, $4, $5, $6, $7, $8, $9)",
            params);
        previous = row.chain;
    }
}

QList<AuditSubject> PostgresAudit::subjectsOf(const PgResult &rows)
{
    QList<AuditSubject> subjects;
    for (int r = 0; r < rows.rows(); ++r)
        subjects.append({rows.integer(r, 0), rows.text(r, 1)});
    return subjects;
}

QList<AuditRow> PostgresAudit::rows(PgConnection &connection, const QDate &from, const QDate &to)
{
    PgParams params;
    // An open end gets a far date, since an invalid one would be bound as NULL and match nothing.
    // The last day counts whole: to = 5 March binds 6 March, and the query takes times before it.
    params.add(from.isValid() ? from : QDate(1, 1, 1));
    params.add(to.isValid() ? to.addDays(1) : QDate(9999, 12, 31));
    return rowsOf(
        connection.exec((QByteArray("SELECT ") + columns +
                         " FROM audit WHERE at >= $1::date AND at < $2::date ORDER BY row_number DESC")
                            .constData(),
                        params));
}

std::optional<AuditBreak> PostgresAudit::check(PgConnection &connection)
{
    return AuditTrail::firstBreak(rowsOf(
        connection.exec((QByteArray("SELECT ") + columns + " FROM audit ORDER BY row_number").constData())));
}
