#pragma once

#include <QString>

// The database path as the 登录 page shows it, which is also the file the login opens:
// ".edb" appended when the stored path does not end in it (in any case of letters), so
// that "2018.01" reads "2018.01.edb"; a stored path that names an existing file while the
// name with ".edb" does not exist is shown as it is, and so is a server's address.
QString shownDatabasePath(const QString &storedPath);
