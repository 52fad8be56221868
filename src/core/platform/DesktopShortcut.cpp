/*
 * Writes a launcher to the desktop when none there starts the given program. ensure() asks
 * programOf() about the *.desktop files one by one and stops at the first match, so a repeated
 * call changes nothing. Reading undoes the value's string escapes before the Exec quoting, and
 * quotedForExec() applies the same two layers in reverse order; the two directions must stay in
 * step, or a written launcher is not recognised by the next call.
 */
#include "core/platform/DesktopShortcut.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace
{

const QString execKey = u"Exec="_s;

// The string-level escapes of a desktop entry value.
QString unescapeValue(const QString &value)
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        result += next == u's'   ? QChar(u' ')
                  : next == u'n' ? QChar(u'\n')
                  : next == u't' ? QChar(u'\t')
                                 : next;
    }
    return result;
}

// The first argument of an Exec command line: quoted with backslash escapes, or up to a blank.
QString firstArgument(const QString &command)
{
    const QString text = command.trimmed();
    if (!text.startsWith(u'"'))
        return text.section(u' ', 0, 0);
    QString argument;
    for (qsizetype i = 1; i < text.size() && text[i] != u'"'; ++i) {
        if (text[i] == u'\\' && i + 1 < text.size())
            ++i;
        argument += text[i];
    }
    return argument;
}

QString quotedForExec(const QString &path)
{
    QString quoted;
    for (QChar c : path) {
        // A path /a$b becomes /a\$b here and "/a\\$b" in the file; unescapeValue() and
        // firstArgument() bring it back to /a$b.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // The value's own escaping doubles every backslash once more.
    return QLatin1Char('"') + quoted.replace(QLatin1Char('\\'), u"\\\\"_s) + QLatin1Char('"');
}

} // namespace

QString DesktopShortcut::launcherName()
{
    return u"Veltrane超声工作站.desktop"_s;
}

QString DesktopShortcut::programOf(const QString &launcherPath)
{
    QFile file(launcherPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Exec lines of other groups, such as desktop actions, are passed over.
        if (line.startsWith(u'['))
            inEntry = line == u"[Desktop Entry]";
        else if (inEntry && line.startsWith(execKey))
            return firstArgument(unescapeValue(line.mid(execKey.size())));
    }
    return {};
}

void DesktopShortcut::ensure(const QString &desktopDir, const QString &programFile, const QString &runDir)
{
    const QDir desktop(desktopDir);
    if (desktopDir.isEmpty() || !desktop.exists())
        return;
    const QStringList launchers = desktop.entryList({u"*.desktop"_s}, QDir::Files);
    for (const QString &name : launchers) {
        if (programOf(desktop.filePath(name)) == programFile)
            return;
    }

    // A file of this name that starts another program is replaced; until commit() succeeds it
    // keeps its old content.
    QSaveFile file(desktop.filePath(launcherName()));
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The two-argument arg() fills both places in one pass, so a %2 inside the program path stays
    // as it is.
    const QString entry = u"[Desktop Entry]\nType=Application\nName=Veltrane超声工作站\n"
                          "Exec=%1\nPath=%2\nTerminal=false\n"_s.arg(quotedForExec(programFile), runDir);
    file.write(entry.toUtf8());
    if (file.commit())
        QFile::setPermissions(file.fileName(), QFile::permissions(file.fileName()) | QFile::ExeOwner |
                                                   QFile::ExeGroup | QFile::ExeOther);
}
