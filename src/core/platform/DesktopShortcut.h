#pragma once

#include <QString>

// The program's launcher on the desktop: a freedesktop `.desktop` entry here (a `.lnk`
// shortcut where the shell wants one). It is created only when no launcher on the desktop
// already starts this program file, so a launcher the user renamed is respected.
namespace DesktopShortcut
{

QString launcherName();

// The program file a launcher starts: the first word of its Exec line, unquoted.
// Empty when the file is no launcher.
QString programOf(const QString &launcherPath);

// Creates the launcher unless one on the desktop starts `programFile`. Failures are
// silent: start-up goes on without a launcher.
void ensure(const QString &desktopDir, const QString &programFile, const QString &runDir);

} // namespace DesktopShortcut
