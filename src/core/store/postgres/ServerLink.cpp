#include "core/store/postgres/ServerLink.h"

#include "core/store/postgres/PgError.h"
#include "core/store/postgres/PgSchema.h"
#include "core/store/postgres/PostgresTexts.h"

#include <libpq-fe.h>

#include <QSocketNotifier>

using namespace Qt::StringLiterals;

namespace
{

// Seconds a first connection may take (the caller waits for it); a reconnect does not block.
constexpr int openTimeout = 5;
constexpr int retryInterval = 1000;
constexpr int pollInterval = 20;
constexpr qint64 attemptTimeout = 5000;

// libpq's messages are English here; with another locale only the structural causes are
// recognised and the rest is said to be unreachable, with libpq's words kept as the detail.
QString connectFailure(const PgConnection::ConnectError &error)
{
    const QString &m = error.message;
    QString text = PostgresTexts::unreachable;
    if ((error.passwordNeeded && !error.passwordUsed) || m.contains(u"no password supplied"_s))
        text = PostgresTexts::passwordNeeded;
    else if (m.contains(u"password authentication failed"_s) ||
             (error.passwordUsed && m.contains(u"28P01"_s)))
        text = PostgresTexts::passwordWrong;
    else if (m.contains(u"no encryption"_s))
        text = PostgresTexts::encryptionRequired;
    else if (m.contains(u"does not support SSL"_s))
        text = PostgresTexts::encryptionNotOffered;
    else if (m.contains(u"does not exist"_s) && m.contains(u"database"_s))
        text = PostgresTexts::noSuchDatabase;
    else if (m.contains(u"invalid connection option"_s) || m.contains(u"invalid URI"_s) ||
             m.contains(u"missing \"=\""_s) || m.contains(u"invalid integer value"_s))
        text = PostgresTexts::badAddress;
    return PostgresTexts::withDetail(text, m);
}

} // namespace

ServerLink::ServerLink(QObject *parent) : QObject(parent)
{
    m_retry.setInterval(retryInterval);
    connect(&m_retry, &QTimer::timeout, this, &ServerLink::retry);
    m_poll.setInterval(pollInterval);
    connect(&m_poll, &QTimer::timeout, this, &ServerLink::pollConnect);
}

ServerLink::~ServerLink() = default;

QString ServerLink::open(const QString &address, const QString &password)
{
    close();
    m_address = address;
    m_password = password;
    const QString failure = connectAndListen();
    if (!failure.isEmpty()) {
        m_connection.close();
        return failure;
    }
    m_opened = true;
    return {};
}

void ServerLink::close()
{
    m_retry.stop();
    m_poll.stop();
    m_notifier.reset();
    m_connection.close();
    m_opened = false;
    m_password.clear();
}

bool ServerLink::isConnected() const
{
    return m_connection.isOpen();
}

QString ServerLink::connectAndListen()
{
    m_notifier.reset();
    if (!m_connection.connect(m_address, m_password, openTimeout))
        return connectFailure(m_connection.connectError());
    try {
        switch (PgSchema::prepare(m_connection)) {
        case PgSchema::State::Ready:
            break;
        case PgSchema::State::NotOurs:
            return PostgresTexts::notOurs;
        case PgSchema::State::Newer:
            return PostgresTexts::newer;
        }
    } catch (const PgError &error) {
        m_connection.close();
        return PostgresTexts::withDetail(error.connectionBroken() ? PostgresTexts::unreachable
                                                                  : PostgresTexts::schemaFailed,
                                         error.message());
    }
    return listen() ? QString() : PostgresTexts::unreachable;
}

bool ServerLink::listen()
{
    try {
        // Times come back as "2018-06-16 09:30:00" whatever the server's default.
        m_connection.exec("SET datestyle TO ISO, YMD");
        m_connection.exec((QByteArray("LISTEN ") + PgSchema::channel).constData());
    } catch (const PgError &) {
        m_connection.close();
        return false;
    }
    watchSocket();
    return true;
}

void ServerLink::watchSocket()
{
    m_notifier = std::make_unique<QSocketNotifier>(PQsocket(m_connection.handle()), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ServerLink::socketReadable);
}

void ServerLink::socketReadable()
{
    if (!m_connection.isOpen())
        return;
    if (!PQconsumeInput(m_connection.handle()) || PQstatus(m_connection.handle()) != CONNECTION_OK) {
        lose();
        return;
    }
    readNotifications();
}

void ServerLink::readNotifications()
{
    if (!m_connection.isOpen())
        return;
    const int ownPid = m_connection.backendPid();
    bool changed = false;
    while (PGnotify *notify = PQnotifies(m_connection.handle())) {
        changed = changed || notify->be_pid != ownPid;
        PQfreemem(notify);
    }
    if (!changed || m_changePending)
        return;
    // Said from the event loop: the caller may be in the middle of an action of its own.
    m_changePending = true;
    QTimer::singleShot(0, this, [this] {
        m_changePending = false;
        emit changedElsewhere();
    });
}

void ServerLink::announceChange()
{
    PgParams params;
    params.add(QString::fromLatin1(PgSchema::channel));
    m_connection.exec("SELECT pg_notify($1, '')", params);
}

bool ServerLink::noticeFailure(const PgError &error)
{
    if (!error.connectionBroken() && m_connection.isOpen())
        return false;
    lose();
    return true;
}

void ServerLink::lose()
{
    if (!m_opened || m_retry.isActive())
        return;
    // The notifier may be the one calling: it goes from the event loop.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
    m_connection.close();
    m_retry.start();
    emit connectionLost(PostgresTexts::connectionLost);
}

void ServerLink::retry()
{
    // One attempt at a time; one that hangs (a server that takes the connection and says
    // nothing) is given up and started again.
    if (m_poll.isActive() && m_attempt.elapsed() < attemptTimeout)
        return;
    m_poll.stop();
    if (!m_connection.startConnect(m_address, m_password))
        return;
    m_attempt.start();
    m_poll.start();
}

void ServerLink::pollConnect()
{
    switch (m_connection.continueConnect()) {
    case PgConnection::Step::Waiting:
        return;
    case PgConnection::Step::Failed:
        m_poll.stop();
        return;
    case PgConnection::Step::Done:
        m_poll.stop();
        if (!listen())
            return;
        m_retry.stop();
        emit connectionRestored();
        // What the others did meanwhile was not heard.
        emit changedElsewhere();
        return;
    }
}
