#include "store/SqliteTransaction.h"

#include "store/SqliteConnection.h"

#include <sqlite3.h>

SqliteTransaction::SqliteTransaction(SqliteConnection &connection) : m_connection(connection)
{
    // IMMEDIATE takes the write lock up front, so a change never fails half-way for a lock.
    m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_done)
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    m_done = true;
}
