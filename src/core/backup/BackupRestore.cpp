/*
 * Replaces a database in steps that leave the original untouched until the backup has been copied
 * beside it and checked. Under the database lock, the copy goes to an interim name, the original
 * is renamed to its kept name, and the copy takes the freed name. Failures before the last rename
 * discard the interim copy; a failure of that rename also tries to move the original back.
 */
#include "core/backup/BackupRestore.h"

#include "core/backup/DatabaseCheck.h"
#include "core/platform/DatabaseLock.h"

#include <QFile>
#include <QFileInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace
{

// The files SQLite keeps beside a database; they belong to the file they were made for.
const std::array companions{u"-wal"_s, u"-shm"_s, u"-journal"_s};

// The result of each removal is ignored, because usually some of these files do not exist.
void removeWithCompanions(const QString &path)
{
    QFile::remove(path);
    for (const QString &suffix : companions)
        QFile::remove(path + suffix);
}

} // namespace

QString BackupRestore::keptName(const QString &databasePath, const QDateTime &time)
{
    return databasePath + u".恢复前-"_s + time.toString(u"yyyyMMdd-HHmmss"_s);
}

BackupRestore::Result BackupRestore::restore(const QString &databasePath, const QString &backupPath,
                                             const QDateTime &time)
{
    Result result;
    DatabaseLock lock;
    switch (lock.acquire(databasePath)) {
    case DatabaseLock::Result::Acquired:
        break;
    case DatabaseLock::Result::HeldByAnother:
        result.error = u"数据库正在被其他程序使用"_s;
        return result;
    case DatabaseLock::Result::Unavailable:
        result.error = u"无法在数据库所在的文件夹中建立锁定文件"_s;
        return result;
    }
    const QString incoming = databasePath + u".恢复中"_s;
    // Clears what an interrupted restore left: QFile::copy does not overwrite, and SQLite could
    // apply an old log to the new file.
    removeWithCompanions(incoming);
    if (!QFile::copy(backupPath, incoming)) {
        removeWithCompanions(incoming);
        result.error = u"无法把备份文件复制到数据库所在的文件夹（磁盘空间不足或文件夹不可写入）"_s;
        return result;
    }
    // Checks the copy and not the backup itself, so damage done while copying is found as well.
    if (const DatabaseCheck::Result check = DatabaseCheck::atRest(incoming, false); !check.ok) {
        removeWithCompanions(incoming);
        result.error = u"备份文件已损坏（%1）"_s.arg(check.finding);
        return result;
    }
    const QString kept = keptName(databasePath, time);
    if (QFileInfo::exists(databasePath)) {
        // The kept name is exact to the second. If it is taken, the restore stops here, before the
        // database has been moved.
        if (QFileInfo::exists(kept) || !QFile::rename(databasePath, kept)) {
            removeWithCompanions(incoming);
            result.error = u"无法保留原数据库文件"_s;
            return result;
        }
        // A log left beside the replaced file holds its changes: it goes with it.
        for (const QString &suffix : companions) {
            // A log that cannot be moved is deleted: left under the database's name, it would be
            // taken for the restored file's log.
            if (QFileInfo::exists(databasePath + suffix) &&
                !QFile::rename(databasePath + suffix, kept + suffix))
                QFile::remove(databasePath + suffix);
        }
        // Set only once the original has been moved; the step below reads it to know whether there
        // is a file to put back.
        result.keptPath = kept;
    }
    if (!QFile::rename(incoming, databasePath)) {
        if (!result.keptPath.isEmpty())
            QFile::rename(kept, databasePath);
        removeWithCompanions(incoming);
        result.error = u"无法把备份文件移到数据库的位置"_s;
        result.keptPath.clear();
        return result;
    }
    result.ok = true;
    return result;
}
