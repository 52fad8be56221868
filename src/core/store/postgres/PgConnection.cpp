#include "core/store/postgres/PgConnection.h"

#include "core/store/postgres/PgError.h"

#include <libpq-fe.h>

#include <vector>

PgConnection::~PgConnection()
{
    close();
}

bool PgConnection::connect(const QString &address, const QString &password, int connectTimeout)
{
    close();
    m_connectError = {};
    const QByteArray dbname = address.toUtf8();
    const QByteArray secret = password.toUtf8();
    const QByteArray timeout = QByteArray::number(connectTimeout);
    // The address comes first and is expanded (expand_dbname); what follows it adds to it. A lost
    // server is noticed within about 10 s: keepalives on an idle connection, tcp_user_timeout
    // on one waiting for an answer.
    std::vector<const char *> keys{"dbname",           "connect_timeout",     "keepalives",
                                   "keepalives_idle",  "keepalives_interval", "keepalives_count",
                                   "tcp_user_timeout", "client_encoding",     "application_name"};
    std::vector<const char *> values{
        dbname.constData(), timeout.constData(), "1", "5", "2", "3", "10000", "UTF8", "veltrane"};
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(secret.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK) {
        // The server's notices (and the message of a shutdown) go to the failures that carry
        // them, not to standard error.
        PQsetNoticeProcessor(
            m_conn, [](void *, const char *) {}, nullptr);
        return true;
    }
    if (m_conn) {
        m_connectError.message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        m_connectError.passwordNeeded = PQconnectionNeedsPassword(m_conn) != 0;
        m_connectError.passwordUsed = PQconnectionUsedPassword(m_conn) != 0;
    }
    close();
    return false;
}

void PgConnection::close()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool PgConnection::isOpen() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

PgResult PgConnection::exec(const char *sql, const PgParams &params)
{
    if (!m_conn)
        throw PgError(QStringLiteral("not connected"), {}, true);
    const auto values = params.values();
    const auto lengths = params.lengths();
    return checked(PgResult(PQexecParams(m_conn, sql, params.size(), nullptr, values.data(), lengths.data(),
                                         params.formats(), 0)));
}

void PgConnection::execScript(const char *sql)
{
    if (!m_conn)
        throw PgError(QStringLiteral("not connected"), {}, true);
    checked(PgResult(PQexec(m_conn, sql)));
}

PgResult PgConnection::checked(const PgResult &result) const
{
    // A null result (out of memory, no connection) is a failure too.
    const ExecStatusType status = PQresultStatus(result.handle());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    const char *state = result.handle() ? PQresultErrorField(result.handle(), PG_DIAG_SQLSTATE) : nullptr;
    throw PgError(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                  state ? QByteArray(state) : QByteArray(), PQstatus(m_conn) != CONNECTION_OK);
}

int PgConnection::backendPid() const
{
    return m_conn ? PQbackendPID(m_conn) : 0;
}
