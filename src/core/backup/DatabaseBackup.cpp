/*
 * Makes a backup by copying a live database page by page into a file with an interim name,
 * checking that file and only then renaming it to its final name. A copy that fails, is cancelled
 * or does not pass the check is removed, so a final name stands for a finished, checked backup.
 * The cancel flag is read between copy steps, from whichever thread sets it. Pruning is a separate
 * call that deletes what the retention rule gives up.
 */
#include "core/backup/DatabaseBackup.h"

#include "core/backup/BackupRetention.h"
#include "core/backup/DatabaseCheck.h"
#include "core/store/SqliteConnection.h"
#include "core/store/SqliteError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace
{

// Pages copied per step: between steps the worker looks whether it is to stop.
constexpr int pagesPerStep = 2048;

// Extended SQLite codes keep the primary code in the low byte: SQLITE_IOERR_WRITE, 778, gives 10,
// SQLITE_IOERR. The default case passes the full code on for SQLite's own text.
QString reasonOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return u"磁盘空间不足"_s;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return u"无法在备份文件夹中写入文件"_s;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return u"数据库文件已损坏"_s;
    case SQLITE_IOERR:
        return u"读写文件出错"_s;
    default:
        return QString::fromUtf8(sqlite3_errstr(code));
    }
}

void flushToDisk(QFile &file)
{
#ifdef Q_OS_UNIX
    ::fdatasync(file.handle());
#else
    file.flush();
#endif
}

void removePartial(const QString &partial)
{
    QFile::remove(partial);
    QFile::remove(partial + u"-journal"_s);
}

// Copies every page of the source as one snapshot: the read transaction held on the source
// keeps the pages of one moment while the window's saves go on into the write-ahead log.
int copyPages(sqlite3 *source, const QString &partial, const std::atomic_bool *cancel)
{
    sqlite3 *target = nullptr;
    int code = sqlite3_open_v2(partial.toUtf8().constData(), &target,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // No rollback journal is needed, because a copy that fails is deleted and never repaired.
    if (code == SQLITE_OK)
        code = sqlite3_exec(target, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    sqlite3_backup *backup =
        code == SQLITE_OK ? sqlite3_backup_init(target, "main", source, "main") : nullptr;
    // sqlite3_backup_init returns null on failure and leaves the error in the target connection.
    if (code == SQLITE_OK && !backup)
        code = sqlite3_errcode(target);
    // The copy goes to the disk step by step: a save's fsync meanwhile waits behind one step's
    // pages, not behind the whole file the kernel would otherwise hold back.
    QFile written(partial);
    // Opened only to have a descriptor for flushing. If that fails, the copy still goes on,
    // without the step-by-step flush.
    const bool flushing = written.open(QIODevice::ReadOnly);
    while (backup) {
        code = sqlite3_backup_step(backup, pagesPerStep);
        // SQLITE_DONE and real errors end the loop. SQLITE_BUSY and SQLITE_LOCKED are temporary,
        // so the step is tried again, after a look at the cancel flag.
        if (code == SQLITE_DONE || (code != SQLITE_OK && code != SQLITE_BUSY && code != SQLITE_LOCKED))
            break;
        if (flushing)
            flushToDisk(written);
        if (cancel && cancel->load()) {
            // Stands for a cancel here, and make() turns it into its own message.
            code = SQLITE_INTERRUPT;
            break;
        }
    }
    if (backup) {
        // Must run after errors too, as it frees the backup object. After SQLITE_DONE its result
        // becomes the outcome, which turns a complete copy into SQLITE_OK.
        const int finished = sqlite3_backup_finish(backup);
        if (code == SQLITE_DONE)
            code = finished;
    }
    const int closed = sqlite3_close_v2(target);
    // An error from the copy comes before one from closing, which would hide the cause.
    return code == SQLITE_OK ? closed : code;
}

} // namespace

DatabaseBackup::Result DatabaseBackup::make(const Request &request, const std::atomic_bool *cancel)
{
    QElapsedTimer timer;
    timer.start();
    Result result;
    const auto failed = [&](const QString &reason) {
        result.error = reason;
        result.milliseconds = timer.elapsed();
        return result;
    };
    // A missing folder is created only when the request allows it; otherwise the backup fails with
    // the folder's name in the message.
    if (!QFileInfo(request.folder).isDir() && !(request.makeFolder && QDir().mkpath(request.folder)))
        return failed(request.makeFolder
                          ? u"无法建立备份文件夹“%1”"_s.arg(QDir::toNativeSeparators(request.folder))
                          : u"备份文件夹“%1”不存在"_s.arg(QDir::toNativeSeparators(request.folder)));
    const QString copy =
        QDir(request.folder).filePath(BackupFiles::fileName(request.databasePath, request.time));
    // Names are exact to the second, so a second backup within the same second is refused and the
    // first one stays.
    if (QFileInfo::exists(copy))
        return failed(u"同名的备份文件已存在"_s);
    const QString partial = BackupFiles::partialName(copy);
    removePartial(partial);

    int code = SQLITE_OK;
    try {
        SqliteConnection source;
        if (!source.open(request.databasePath, SqliteConnection::Mode::ReadOnly))
            return failed(u"无法读取数据库文件"_s);
        source.execute(u"BEGIN"_s);
        // BEGIN alone takes no snapshot in SQLite; the first read does. This query fixes the
        // moment that all copied pages belong to.
        source.execute(u"SELECT count(*) FROM sqlite_master"_s);
        code = copyPages(source.handle(), partial, cancel);
        source.execute(u"COMMIT"_s);
    } catch (const SqliteError &error) {
        code = error.code();
    }
    if (code != SQLITE_OK) {
        removePartial(partial);
        return failed(code == SQLITE_INTERRUPT ? u"备份已中止"_s : reasonOf(code));
    }

    const DatabaseCheck::Result check = DatabaseCheck::atRest(partial, true);
    // The contents are read from the copy, so the reported number of examinations is what the
    // backup holds.
    const auto contents = check.ok ? DatabaseCheck::contentsOf(partial) : std::nullopt;
    if (!contents) {
        removePartial(partial);
        return failed(u"备份副本未通过完整性检查（%1）"_s.arg(check.finding));
    }
    // Comes after both checks, because list() and pruning count a file as a backup as soon as it
    // has its final name.
    if (!QFile::rename(partial, copy)) {
        removePartial(partial);
        return failed(u"无法把备份文件移到位"_s);
    }
    result.ok = true;
    result.path = copy;
    result.examinations = contents->examinations;
    result.milliseconds = timer.elapsed();
    return result;
}

QList<BackupFiles::Copy> DatabaseBackup::prune(const QString &folder, const QString &databasePath,
                                               const QDate &today)
{
    QList<BackupFiles::Copy> removed;
    for (const BackupFiles::Copy &copy :
         BackupRetention::toRemove(BackupFiles::list(folder, databasePath), today)) {
        // Only copies really deleted are reported; one that could not be removed stays in the
        // folder and is considered again at the next pruning.
        if (QFile::remove(copy.path))
            removed.append(copy);
    }
    return removed;
}
