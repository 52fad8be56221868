#pragma once

#include <QString>

// The single-instance lock: an empty file held open and locked exclusively for the
// life of the process. A second process of the same user cannot take it and ends at
// once. The lock goes with the process, however it ends; the file itself is never deleted.
class SingleInstanceLock final
{
public:
    enum class Result {
        Acquired,
        HeldByAnother, // another running instance holds it: this start ends
        Unavailable,   // the file cannot be made or opened: the program starts without it
    };

    explicit SingleInstanceLock(QString path);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    Result acquire();

    // One lock per user: on a machine whose temporary folder all accounts share, the
    // name carries the user's id, so that one account's lock never stops another's start.
    static QString fileName();

private:
    QString m_path;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};
