#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A statement the server refused or could not be sent: the server's message and its SQLSTATE
// (empty when nothing came back, as when the connection broke).
class PgError final : public std::runtime_error
{
public:
    PgError(const QString &message, const QByteArray &sqlState, bool connectionBroken)
        : std::runtime_error(message.toStdString()), m_message(message), m_sqlState(sqlState),
          m_connectionBroken(connectionBroken)
    {
    }

    QString message() const { return m_message; }
    QByteArray sqlState() const { return m_sqlState; }
    bool connectionBroken() const { return m_connectionBroken; }

private:
    QString m_message;
    QByteArray m_sqlState;
    bool m_connectionBroken;
};
