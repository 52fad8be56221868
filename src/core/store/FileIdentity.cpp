/*
 * Identifies the open database file by joining what the file system reports for its path with a
 * counter from the file's header; when either cannot be read there is no identity, not a partial
 * one.
 */
#include "core/store/FileIdentity.h"

#include <QFile>

#include <sqlite3.h>

#ifdef Q_OS_WIN
#include <QDateTime>
#include <QFileInfo>
#else
#include <sys/stat.h>
#endif

namespace
{

std::optional<quint32> changeCounterOf(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return std::nullopt;
    unsigned char bytes[4] = {};
    // A file shorter than 28 bytes, such as a new empty database, gives a short read, which also
    // ends here.
    if (file->pMethods->xRead(file, bytes, sizeof bytes, 24) != SQLITE_OK)
        return std::nullopt;
    // Big-endian: bytes 0, 0, 1, 2 make 258.
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

} // namespace

std::optional<FileIdentity> FileIdentity::of(const QString &path, sqlite3 *db)
{
    FileIdentity identity;
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    identity.size = info.size();
    // Device and inode stay 0 here, so size, time and counter alone tell files apart.
    identity.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#else
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
#endif
    const auto counter = changeCounterOf(db);
    if (!counter)
        return std::nullopt;
    identity.changeCounter = *counter;
    return identity;
}
