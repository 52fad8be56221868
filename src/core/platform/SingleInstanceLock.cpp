#include "platform/SingleInstanceLock.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

SingleInstanceLock::SingleInstanceLock(QString path) : m_path(std::move(path)) {}

#ifdef Q_OS_WIN

bool SingleInstanceLock::acquire()
{
    // Opening with no sharing is the lock: a second open fails while the first handle lives.
    HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    m_handle = handle;
    return true;
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_handle)
        CloseHandle(m_handle);
}

#else

bool SingleInstanceLock::acquire()
{
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The lock file is empty; truncating only after the lock is ours keeps the holder's file intact.
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

#endif
