/*
 * Ties a backup copy to its database through the file name alone: the name is built from the
 * database's base name and a time stamp, and read back by the same two parts. Listing relies on
 * that reading to pick out and order the copies, so the stamp format, the suffix and the pattern
 * must change together.
 */
#include "core/backup/BackupFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{
const QString stampFormat = u"yyyyMMdd-HHmmss"_s;
const QString copySuffix = u".edb"_s;

// Cuts only the last extension: "2018.01.edb" gives "2018.01".
QString baseName(const QString &databasePath)
{
    return QFileInfo(databasePath).completeBaseName();
}
} // namespace

QString BackupFiles::folderFor(const QString &databasePath, const QString &configuredFolder)
{
    if (!configuredFolder.trimmed().isEmpty())
        return QDir::cleanPath(configuredFolder.trimmed());
    return QFileInfo(databasePath).absoluteDir().filePath(u"备份"_s);
}

bool BackupFiles::isDefaultFolder(const QString &configuredFolder)
{
    return configuredFolder.trimmed().isEmpty();
}

QString BackupFiles::fileName(const QString &databasePath, const QDateTime &time)
{
    return baseName(databasePath) + u'-' + time.toString(stampFormat) + copySuffix;
}

QDateTime BackupFiles::timeOf(const QString &fileName, const QString &databasePath)
{
    // Anchored at both ends, so the stamp must follow the base name directly:
    // "exam-old-20240102-030405.edb" is no copy of "exam.edb".
    static const QRegularExpression stamp(u"^-(\\d{8}-\\d{6})\\.edb$"_s);
    const QString base = baseName(databasePath);
    if (!fileName.startsWith(base))
        return {};
    const QRegularExpressionMatch match = stamp.match(fileName.mid(base.size()));
    // Eight and six digits that form no real time, such as month 13, give an invalid time, and
    // list() drops the file.
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), stampFormat) : QDateTime();
}

QList<BackupFiles::Copy> BackupFiles::list(const QString &folder, const QString &databasePath)
{
    QList<Copy> copies;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({u"*"_s + copySuffix}, QDir::Files)) {
        const QDateTime time = timeOf(name, databasePath);
        if (time.isValid())
            copies.append({dir.filePath(name), time});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) { return a.time > b.time; });
    return copies;
}

// The added ending keeps an unfinished copy out of list(), which takes names ending in ".edb".
QString BackupFiles::partialName(const QString &copyPath)
{
    return copyPath + u".写入中"_s;
}
