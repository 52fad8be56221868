#include "core/login/ShownDatabasePath.h"

#include "core/store/DatabaseAddress.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString shownDatabasePath(const QString &storedPath)
{
    // A server's address is no file name.
    if (DatabaseAddress::isServer(storedPath))
        return storedPath;
    const QString withExtension = storedPath + u".edb"_s;
    if (storedPath.endsWith(u".edb"_s, Qt::CaseInsensitive))
        return storedPath;
    // A file stored under its own name by an earlier version is opened under that name.
    if (QFileInfo(storedPath).isFile() && !QFileInfo::exists(withExtension))
        return storedPath;
    return withExtension;
}
