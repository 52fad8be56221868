#pragma once

#include <QString>

// The single-instance lock: an empty file held open and locked exclusively for the
// life of the process. A second process cannot take it and ends at once. The lock
// goes with the process, however it ends; the file itself is never deleted.
class SingleInstanceLock final
{
public:
    explicit SingleInstanceLock(QString path);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // False when another process holds the lock or the file cannot be written.
    bool acquire();

    static QString fileName() { return QStringLiteral("vtrnwks.txt"); }

private:
    QString m_path;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};
