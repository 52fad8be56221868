#pragma once

#include "core/store/postgres/PgParams.h"
#include "core/store/postgres/PgResult.h"

#include <QString>

struct pg_conn;

// One connection to the server; closed when it goes out of scope. Every statement goes through
// exec() with its values bound (PQexecParams), never pasted into the SQL text.
class PgConnection final
{
public:
    PgConnection() = default;
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // Connects with libpq's conventions for everything the address does not say (~/.pgpass, the
    // service file, sslmode "prefer"); an empty password leaves them to find one. A dead or hung
    // server is given up after connectTimeout seconds, and keepalives end a connection whose
    // server stops answering. On failure the reason is in connectError().
    bool connect(const QString &address, const QString &password, int connectTimeout);
    // The same without waiting: startConnect() begins, continueConnect() goes on while the server
    // has answered and says where it stands (called from a timer, it never blocks; the address's
    // host name is looked up when it starts).
    enum class Step { Waiting, Done, Failed };
    bool startConnect(const QString &address, const QString &password);
    Step continueConnect();
    void close();
    bool isOpen() const;
    pg_conn *handle() const { return m_conn; }

    // What failed, as libpq put it, with what it tells of the cause.
    struct ConnectError {
        QString message;
        bool passwordNeeded = false;
        bool passwordUsed = false;
    };
    ConnectError connectError() const { return m_connectError; }

    // Runs one statement; throws PgError when the server refuses it or cannot be reached.
    PgResult exec(const char *sql, const PgParams &params = {});
    // Runs several statements of fixed text that bind nothing (the schema); throws PgError.
    void execScript(const char *sql);
    // The server process of this connection: the sender of its own notifications.
    int backendPid() const;

    // How long a statement may wait for the server's answer before the connection is taken
    // as lost.
    static constexpr int answerTimeoutMs = 60000;

private:
    PgResult answer();
    PgResult checked(const PgResult &result) const;
    // Whether the connection is made; else notes why not and closes.
    bool connected();

    pg_conn *m_conn = nullptr;
    int m_pollingFor = 0;
    ConnectError m_connectError;
};
