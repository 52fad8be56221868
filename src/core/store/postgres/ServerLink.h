#pragma once

#include "core/store/postgres/PgConnection.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class PgError;
class QSocketNotifier;

// The connection of this station to the department server, kept alive: it listens for the
// other stations' changes, notices a lost connection (a statement that fails on it, or the
// socket closing while idle), and connects again by itself about every second until it is back,
// without blocking the caller's thread while it tries.
class ServerLink final : public QObject
{
    Q_OBJECT

public:
    explicit ServerLink(QObject *parent = nullptr);
    ~ServerLink() override;

    // Connects, makes or checks the tables and starts listening; the reason in words when it
    // cannot (then nothing is kept open).
    QString open(const QString &address, const QString &password);
    void close();
    // Opened and not closed since, connected at this moment or not.
    bool isOpen() const { return m_opened; }
    bool isConnected() const;
    PgConnection &connection() { return m_connection; }

    // A statement failed with this: when the connection broke, the loss is handled (said once,
    // the reconnecting started). Returns whether it was the connection.
    bool noticeFailure(const PgError &error);
    // Takes the notifications that arrived with the last statements.
    void readNotifications();
    // Tells every other station, when the caller's transaction commits, that the records changed.
    void announceChange();

signals:
    void changedElsewhere();
    void connectionLost(const QString &reason);
    void connectionRestored();

private:
    QString connectAndListen();
    bool listen();
    void watchSocket();
    void socketReadable();
    void lose();
    void retry();
    void pollConnect();

    PgConnection m_connection;
    QString m_address;
    QString m_password;
    bool m_opened = false;
    bool m_changePending = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
    QTimer m_poll;
    QElapsedTimer m_attempt;
};
