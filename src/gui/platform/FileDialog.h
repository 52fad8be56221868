#pragma once

#include <QString>

class QWidget;

// The standard open and save dialogs; tests give the chosen file beforehand.
namespace FileDialog
{

// The chosen file, or an empty text when the user cancels. `folder` may end in a file name,
// which the dialog proposes. A save dialog given a suffix
// ("edb") gives every typed name that does not end in it that extension before it asks
// whether an existing file may be replaced.
QString saveFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                     const QString &suffix = {});
QString openFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter);

// Test seams: in test mode no dialog opens and the next call returns this name
// (empty: the user cancels).
void setTestMode(bool on);
void setNextFileName(const QString &path);
// Where the last dialog started (its folder, with the file name it proposed).
QString lastStart();

} // namespace FileDialog
