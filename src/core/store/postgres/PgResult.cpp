/*
 * Reads cells out of a libpq result by row and column, both counted from 0. Copies of a PgResult
 * share that result, and PQclear runs once, when the last copy goes.
 */
#include "core/store/postgres/PgResult.h"

#include <libpq-fe.h>

PgResult::PgResult(pg_result *result) : m_result(result, PQclear) {}

int PgResult::rows() const
{
    return PQntuples(m_result.get());
}

bool PgResult::isNull(int row, int column) const
{
    return PQgetisnull(m_result.get(), row, column) != 0;
}

QString PgResult::text(int row, int column) const
{
    return QString::fromUtf8(PQgetvalue(m_result.get(), row, column),
                             PQgetlength(m_result.get(), row, column));
}

QByteArrayView PgResult::raw(int row, int column) const
{
    return {PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column)};
}

QByteArray PgResult::bytes(int row, int column) const
{
    if (isNull(row, column))
        return {};
    size_t length = 0;
    unsigned char *decoded = PQunescapeBytea(
        reinterpret_cast<const unsigned char *>(PQgetvalue(m_result.get(), row, column)), &length);
    if (!decoded)
        return {};
    // Copies the decoded bytes, so libpq's buffer can be released right after, with PQfreemem as
    // libpq requires.
    QByteArray bytes(reinterpret_cast<const char *>(decoded), qsizetype(length));
    PQfreemem(decoded);
    return bytes;
}

// PQcmdTuples gives text, empty when the statement counts no rows; toInt() makes that 0.
int PgResult::affected() const
{
    return QByteArray(PQcmdTuples(m_result.get())).toInt();
}
