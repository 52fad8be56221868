#include "core/platform/SingleInstanceLock.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
#endif

SingleInstanceLock::SingleInstanceLock(QString path) : m_path(std::move(path)) {}

#ifdef Q_OS_WIN

QString SingleInstanceLock::fileName()
{
    // The temporary folder of a Windows account is its own.
    return u"vtrnwks.txt"_s;
}

SingleInstanceLock::Result SingleInstanceLock::acquire()
{
    // Opening with no sharing is the lock: a second open fails while the first handle lives.
    HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? Result::HeldByAnother : Result::Unavailable;
    m_handle = handle;
    return Result::Acquired;
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_handle)
        CloseHandle(m_handle);
}

#else

QString SingleInstanceLock::fileName()
{
    return u"vtrnwks-%1.txt"_s.arg(::getuid());
}

SingleInstanceLock::Result SingleInstanceLock::acquire()
{
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldByAnother : Result::Unavailable;
    }
    // The lock file is empty; truncating only after the lock is ours keeps the holder's file intact.
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return Result::Unavailable;
    }
    m_fd = fd;
    return Result::Acquired;
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

#endif
