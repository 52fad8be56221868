#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement. Values are always bound, never pasted into the SQL text.
// A failed prepare or step throws SqliteError, so a half-done change is rolled back by
// the SqliteTransaction that encloses it.
class SqliteStatement final
{
public:
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bind(int index, int value);
    SqliteStatement &bind(int index, qint64 value);
    SqliteStatement &bind(int index, const QString &value);
    // Text already in UTF-8.
    SqliteStatement &bindUtf8(int index, QByteArrayView value);
    SqliteStatement &bindBlob(int index, const QByteArray &value);
    SqliteStatement &bindNull(int index);

    // Advances to the next row; false when there is none.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    bool isNull(int column) const;
    int integer(int column) const;
    qint64 integer64(int column) const;
    QString text(int column) const;
    // The text as SQLite holds it, UTF-8; valid until the next step.
    QByteArrayView utf8(int column) const;
    QByteArray blob(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};
