#include "core/store/postgres/PgConnection.h"

#include "core/store/postgres/PgError.h"

#include <libpq-fe.h>

#include <QDeadlineTimer>

#include <cerrno>
#include <poll.h>

#include <vector>

PgConnection::~PgConnection()
{
    close();
}

namespace
{

// What PQconnectdbParams and PQconnectStartParams take: the address first, expanded
// (expand_dbname), and what follows adds to it. A lost server is noticed within about 10 s:
// keepalives on an idle connection, tcp_user_timeout on one waiting for an answer. libpq copies
// the values when it starts.
class ConnectParameters
{
public:
    ConnectParameters(const QString &address, const QString &password, int connectTimeout)
        : m_dbname(address.toUtf8()), m_secret(password.toUtf8()),
          m_timeout(QByteArray::number(connectTimeout))
    {
        m_keys = {"dbname",           "connect_timeout",     "keepalives",
                  "keepalives_idle",  "keepalives_interval", "keepalives_count",
                  "tcp_user_timeout", "client_encoding",     "application_name"};
        m_values = {
            m_dbname.constData(), m_timeout.constData(), "1", "5", "2", "3", "10000", "UTF8", "veltrane"};
        if (!password.isEmpty()) {
            m_keys.push_back("password");
            m_values.push_back(m_secret.constData());
        }
        m_keys.push_back(nullptr);
        m_values.push_back(nullptr);
    }

    const char *const *keys() const { return m_keys.data(); }
    const char *const *values() const { return m_values.data(); }

private:
    QByteArray m_dbname;
    QByteArray m_secret;
    QByteArray m_timeout;
    std::vector<const char *> m_keys;
    std::vector<const char *> m_values;
};

} // namespace

bool PgConnection::connect(const QString &address, const QString &password, int connectTimeout)
{
    close();
    const ConnectParameters parameters(address, password, connectTimeout);
    m_conn = PQconnectdbParams(parameters.keys(), parameters.values(), 1);
    return connected();
}

bool PgConnection::startConnect(const QString &address, const QString &password)
{
    close();
    const ConnectParameters parameters(address, password, 0);
    m_conn = PQconnectStartParams(parameters.keys(), parameters.values(), 1);
    m_pollingFor = PGRES_POLLING_WRITING;
    if (m_conn && PQstatus(m_conn) != CONNECTION_BAD)
        return true;
    connected();
    return false;
}

PgConnection::Step PgConnection::continueConnect()
{
    if (!m_conn)
        return Step::Failed;
    // PQconnectPoll may be called only once the socket is ready for what it last asked for.
    pollfd socket{PQsocket(m_conn), short(m_pollingFor == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    if (socket.fd >= 0 && ::poll(&socket, 1, 0) == 0)
        return Step::Waiting;
    m_pollingFor = PQconnectPoll(m_conn);
    if (m_pollingFor == PGRES_POLLING_READING || m_pollingFor == PGRES_POLLING_WRITING)
        return Step::Waiting;
    return connected() ? Step::Done : Step::Failed;
}

bool PgConnection::connected()
{
    m_connectError = {};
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
    if (!PQsendQueryParams(m_conn, sql, params.size(), nullptr, values.data(), lengths.data(),
                           params.formats(), 0))
        return checked(PgResult(nullptr));
    return checked(answer());
}

void PgConnection::execScript(const char *sql)
{
    if (!m_conn)
        throw PgError(QStringLiteral("not connected"), {}, true);
    if (!PQsendQuery(m_conn, sql))
        checked(PgResult(nullptr));
    checked(answer());
}

PgResult PgConnection::answer()
{
    // Waited for here rather than in PQexec, so that a server that stops answering (hung, or
    // behind a network that keeps the connection open) fails the statement instead of holding
    // the station for good.
    const QDeadlineTimer deadline(answerTimeoutMs);
    PGresult *kept = nullptr;
    for (;;) {
        while (PQisBusy(m_conn)) {
            pollfd socket{PQsocket(m_conn), POLLIN, 0};
            const int waited = ::poll(&socket, 1, int(deadline.remainingTime()));
            if (waited == 0) {
                PQclear(kept);
                close();
                throw PgError(QStringLiteral("the server did not answer in time"), {}, true);
            }
            if (waited < 0 && errno == EINTR)
                continue;
            if (!PQconsumeInput(m_conn))
                break;
        }
        PGresult *next = PQgetResult(m_conn);
        if (!next)
            break;
        // Of several results (a script) the first failure, else the last.
        const bool keptFailed =
            kept && PQresultStatus(kept) != PGRES_COMMAND_OK && PQresultStatus(kept) != PGRES_TUPLES_OK;
        if (keptFailed) {
            PQclear(next);
        } else {
            PQclear(kept);
            kept = next;
        }
    }
    return PgResult(kept);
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
