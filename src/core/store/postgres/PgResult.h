#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

struct pg_result;

// The rows a statement returned, in the text format; owns the libpq result.
class PgResult final
{
public:
    explicit PgResult(pg_result *result);

    int rows() const;
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    // The value's bytes as the server sent them (UTF-8 text), valid while the result lives.
    QByteArrayView raw(int row, int column) const;
    int integer(int row, int column) const { return text(row, column).toInt(); }
    qint64 integer64(int row, int column) const { return text(row, column).toLongLong(); }
    // A bytea column, decoded.
    QByteArray bytes(int row, int column) const;
    // The count of rows an INSERT, UPDATE or DELETE touched.
    int affected() const;
    pg_result *handle() const { return m_result.get(); }

private:
    std::shared_ptr<pg_result> m_result;
};
