#pragma once

#include <QDateTime>
#include <QString>

// Puts a backup copy in the place of an examination database. The copy is checked, written
// beside the database and moved into place; the file it replaces is kept beside it as
// `<name>.edb.恢复前-YYYYMMDD-HHMMSS`. The database must not be open in this program; another
// program that has it open keeps it as it is.
namespace BackupRestore
{
struct Result {
    bool ok = false;
    QString keptPath; // the replaced file; empty when there was none
    QString error;
};

QString keptName(const QString &databasePath, const QDateTime &time);
Result restore(const QString &databasePath, const QString &backupPath, const QDateTime &time);
} // namespace BackupRestore
