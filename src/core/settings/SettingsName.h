#pragma once

#include <QString>

// A name that becomes a key or a list entry of the settings file (a department, an
// examining or referring physician). Some characters would change the file's structure:
// "[" or ";" at a line's start begins a section or a comment, "=" ends a key, "§" ends a
// list entry, and a line break starts a new line. Such names are refused where they are
// entered, before they reach the file.
namespace SettingsName
{

// True when `name` can be stored as it is.
bool isStorable(const QString &name);

// The message shown when a name is refused.
QString refusalMessage();

} // namespace SettingsName
