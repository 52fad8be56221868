#pragma once

#include <QString>

#include <stdexcept>

// A failure reported by SQLite. Thrown inside the store and caught at its interface,
// where it becomes a result the caller can show.
class SqliteError final : public std::runtime_error
{
public:
    SqliteError(int code, const QString &message) : std::runtime_error(message.toStdString()), m_code(code) {}

    int code() const { return m_code; }

private:
    int m_code;
};
