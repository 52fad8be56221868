#pragma once

class PgConnection;

// One change on the server: committed whole by commit(), rolled back whole when it goes out of
// scope without one (an exception, an early return).
class PgTransaction final
{
public:
    explicit PgTransaction(PgConnection &connection);
    ~PgTransaction();
    PgTransaction(const PgTransaction &) = delete;
    PgTransaction &operator=(const PgTransaction &) = delete;

    void commit();

private:
    PgConnection &m_connection;
    bool m_done = false;
};
