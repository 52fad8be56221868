#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// One open SQLite file. Closing never runs a checkpoint on a file that was opened
// read-only, so inspecting a foreign file leaves it as it was. An immutable connection
// reads the file alone, without taking locks and without creating anything beside it.
class SqliteConnection final
{
public:
    enum class Mode { Immutable, ReadOnly, ReadWrite, Create };

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // False when the file cannot be opened in that mode; the connection stays closed.
    bool open(const QString &path, Mode mode);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }

    // Statements without parameters (schema, pragmas, transaction control).
    void execute(const QString &sql);
    bool tableExists(const QString &name) const;
    // In write-ahead-log mode: after every commit the log is copied into the file and
    // emptied, so that the file alone holds every committed change.
    void settleEveryCommit();
    // Copies the log into the file now, without waiting for readers; false when some of it
    // had to stay in the log.
    bool checkpoint();
    QStringList columns(const QString &tableOrView) const;

private:
    sqlite3 *m_db = nullptr;
};
