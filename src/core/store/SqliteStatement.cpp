/*
 * Carries one prepared SQLite statement from compilation to release: the caller binds values,
 * steps, and reads the columns of the current row. The bind methods return the statement itself so
 * that calls can be chained. Before a statement is used again, reset() must come ahead of the new
 * values, since SQLite refuses to bind to one that is still being stepped. Parameter indexes start
 * at 1, column indexes at 0.
 */
#include "core/store/SqliteStatement.h"

#include "core/store/SqliteError.h"

#include <sqlite3.h>

namespace
{

[[noreturn]] void fail(sqlite3 *db, int code)
{
    // The message belongs to the connection's latest call, so it is copied before anything else
    // uses the connection.
    throw SqliteError(code, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    // On failure SQLite leaves m_statement null, so nothing leaks although the destructor does not
    // run when a constructor throws.
    const int code = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_statement, nullptr);
    if (code != SQLITE_OK)
        fail(db, code);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement &SqliteStatement::bind(int index, int value)
{
    sqlite3_bind_int(m_statement, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; utf8 is gone when this method returns.
    sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bindUtf8(int index, QByteArrayView value)
{
    sqlite3_bind_text(m_statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bindBlob(int index, const QByteArray &value)
{
    // An empty picture is stored as an empty blob, not as NULL, so it reads back empty.
    sqlite3_bind_blob(m_statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    if (value.isEmpty())
        sqlite3_bind_zeroblob(m_statement, index, 0);
    return *this;
}

SqliteStatement &SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
    return *this;
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    fail(m_db, code);
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    // A reset alone keeps the old values; clearing sets every parameter to NULL, so none carries
    // over into the next run.
    sqlite3_clear_bindings(m_statement);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

int SqliteStatement::integer(int column) const
{
    return sqlite3_column_int(m_statement, column);
}

qint64 SqliteStatement::integer64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its length because fetching may convert the value, and the length
    // must be that of the converted text. A NULL column gives a null pointer and 0 bytes, hence an
    // empty string.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    // The view borrows SQLite's buffer, so reset() or destroying the statement ends it too.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

QByteArray SqliteStatement::blob(int column) const
{
    // The bytes are copied, so the result outlives the next step.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}
