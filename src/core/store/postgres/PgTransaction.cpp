/*
 * Sends BEGIN on construction and, unless commit() got through, ROLLBACK on destruction.
 */
#include "core/store/postgres/PgTransaction.h"

#include "core/store/postgres/PgConnection.h"
#include "core/store/postgres/PgError.h"

PgTransaction::PgTransaction(PgConnection &connection) : m_connection(connection)
{
    m_connection.exec("BEGIN");
}

PgTransaction::~PgTransaction()
{
    if (m_done)
        return;
    try {
        m_connection.exec("ROLLBACK");
    } catch (const PgError &) {
        // A broken connection: the server rolls the transaction back itself.
    }
}

void PgTransaction::commit()
{
    m_connection.exec("COMMIT");
    // Set only after COMMIT returned: if it throws, the destructor still tries ROLLBACK.
    m_done = true;
}
