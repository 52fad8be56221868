#pragma once

#include "core/store/AuditTrail.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class PgConnection;
class PgResult;

// The audit rows on the department's server: the same rows and chain as in a room's file (see
// AuditTrail), numbered 1, 2, 3, … across every station. Appending takes a lock held to the end
// of the caller's transaction, so the rows of two stations never share a number or a link.
namespace PostgresAudit
{

// Inside the caller's transaction; throws PgError.
void append(PgConnection &connection, const QString &database, const QString &physician,
            const QString &action, const QList<AuditSubject> &subjects);
// The subjects of the rows a statement returned as (id, name).
QList<AuditSubject> subjectsOf(const PgResult &rows);
// Throws PgError.
QList<AuditRow> rows(PgConnection &connection, const QDate &from, const QDate &to);
std::optional<AuditBreak> check(PgConnection &connection);

} // namespace PostgresAudit
