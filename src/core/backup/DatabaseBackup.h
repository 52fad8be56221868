#pragma once

#include "core/backup/BackupFiles.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <atomic>

// A backup copy of the open examination database, made with SQLite's online backup while the
// program keeps working: the copy is the database as it was at one moment, whatever is saved
// meanwhile. It is written beside its place, counts only after SQLite's integrity check passed
// on it, and is then moved into place; a copy that failed leaves nothing behind.
namespace DatabaseBackup
{
struct Result {
    bool ok = false;
    QString path;          // the copy in place
    int examinations = -1; // how many examinations the copy holds
    QString error;         // why there is no copy, in words for the user
    qint64 milliseconds = 0;
};

struct Request {
    QString databasePath;
    QString folder;
    // The folder is made when missing (the default folder); a chosen folder must exist.
    bool makeFolder = true;
    QDateTime time;
};

// Runs on any thread; `cancel` set stops it, leaving nothing.
Result make(const Request &request, const std::atomic_bool *cancel = nullptr);

// Removes the copies the retention rule does not keep; returns the ones removed.
QList<BackupFiles::Copy> prune(const QString &folder, const QString &databasePath, const QDate &today);
} // namespace DatabaseBackup
