#include "core/platform/DatabaseLock.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

QString DatabaseLock::lockFileOf(const QString &databasePath)
{
    return databasePath + u"-lock"_s;
}

DatabaseLock::~DatabaseLock()
{
    release();
}

#ifdef Q_OS_WIN

DatabaseLock::Result DatabaseLock::acquire(const QString &databasePath)
{
    release();
    const QString path = lockFileOf(databasePath);
    // Opening with no sharing is the lock; the file goes when the handle closes.
    HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ, 0, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? Result::HeldByAnother : Result::Unavailable;
    m_handle = handle;
    m_path = path;
    return Result::Acquired;
}

void DatabaseLock::release()
{
    if (m_handle)
        CloseHandle(m_handle);
    m_handle = nullptr;
    m_path.clear();
}

#else

namespace
{

bool sameFile(int fd, const QByteArray &path)
{
    struct stat opened {
    };
    struct stat named {
    };
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

DatabaseLock::Result DatabaseLock::acquire(const QString &databasePath)
{
    release();
    const QString path = lockFileOf(databasePath);
    const QByteArray name = QFile::encodeName(path);
    // Read-only is enough for a lock, and lets another account meet a lock file it did not make.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return Result::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Result::HeldByAnother : Result::Unavailable;
        }
        // The holder before removed the file as it let go: a lock on a removed file locks nothing.
        if (sameFile(fd, name)) {
            m_fd = fd;
            m_path = path;
            return Result::Acquired;
        }
        ::close(fd);
    }
    return Result::Unavailable;
}

void DatabaseLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that nobody takes a lock on the file about to go.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

#endif
