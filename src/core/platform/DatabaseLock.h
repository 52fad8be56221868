#pragma once

#include <QString>

// One program per examination database: a lock file beside the database ("…edb-lock"), held
// open and locked exclusively while the database is open, so that two programs (another
// account, another temporary folder, another machine on a shared folder) never write one
// file and delete each other's patients. The lock goes with the process, however it ends;
// the file is removed when the lock is let go.
class DatabaseLock final
{
public:
    enum class Result {
        Acquired,
        HeldByAnother, // another program has the database open
        Unavailable,   // the lock file cannot be made or opened beside the database
    };

    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    // Takes the lock of the database at `databasePath`, letting go of one held before.
    Result acquire(const QString &databasePath);
    void release();

    static QString lockFileOf(const QString &databasePath);

private:
    QString m_path;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};
