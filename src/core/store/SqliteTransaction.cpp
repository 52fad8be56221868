#include "core/store/SqliteTransaction.h"

#include "core/store/SqliteConnection.h"
#include "core/store/SqliteError.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

SqliteTransaction::SqliteTransaction(SqliteConnection &connection) : m_connection(connection)
{
    // IMMEDIATE takes the write lock up front, so a change never fails half-way for a lock.
    m_connection.execute(u"BEGIN IMMEDIATE"_s);
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_done)
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    // A file removed or replaced under the open connection would take the change with it
    // when the program closes: such a change is rolled back and reported as failed.
    int moved = 0;
    sqlite3_file_control(m_connection.handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved)
        throw SqliteError(SQLITE_READONLY_DBMOVED, u"the database file was removed"_s);
    m_connection.execute(u"COMMIT"_s);
    m_done = true;
}
