#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The backup copies of an examination database: `<name>-YYYYMMDD-HHMMSS.edb` in the backup
// folder, where <name> is the database file's name without its extension.
namespace BackupFiles
{
struct Copy {
    QString path;
    QDateTime time; // from the file name

    bool operator==(const Copy &) const = default;
};

// The folder of the setting, or "备份" beside the database when the setting is empty.
QString folderFor(const QString &databasePath, const QString &configuredFolder);
// Whether the folder is the default one, which the program makes when it is missing.
bool isDefaultFolder(const QString &configuredFolder);
QString fileName(const QString &databasePath, const QDateTime &time);
// The copies of this database in the folder, newest first. Other files are not copies.
QList<Copy> list(const QString &folder, const QString &databasePath);
// The time a copy's name gives; invalid when the name is not a copy's of this database.
QDateTime timeOf(const QString &fileName, const QString &databasePath);
// Where a copy is written before it is checked and moved into place.
QString partialName(const QString &copyPath);
} // namespace BackupFiles
