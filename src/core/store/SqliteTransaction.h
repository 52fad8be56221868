#pragma once

class SqliteConnection;

// One change of the file: committed whole by commit(), or rolled back whole when it goes
// out of scope without a commit (an exception, an early return). Nested use is not
// supported: each store operation opens exactly one.
class SqliteTransaction final
{
public:
    explicit SqliteTransaction(SqliteConnection &connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    void commit();

private:
    SqliteConnection &m_connection;
    bool m_done = false;
};
