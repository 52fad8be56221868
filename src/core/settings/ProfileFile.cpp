/*
 * Reads and edits single entries of an INI file by parsing the whole file into a ProfileText for
 * each call. Lookups find the section first and then the key within it; writers change the parsed
 * lines and store the complete text again. The object keeps nothing but the path, so every call
 * works on the file as it is at that moment.
 */
#include "core/settings/ProfileFile.h"

#include "core/settings/ProfileText.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace
{

ProfileText load(const QString &path)
{
    QFile file(path);
    // A missing file parses as empty text, so reads give their defaults and the first write
    // creates the file.
    if (!file.open(QIODevice::ReadOnly))
        return ProfileText::parse({});
    return ProfileText::parse(file.readAll());
}

bool store(const QString &path, const ProfileText &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write() need not be tested: QSaveFile remembers a write error, and commit()
    // then returns false and leaves the old file in place.
    file.write(text.toBytes());
    return file.commit();
}

bool hasControl(const QString &text)
{
    for (QChar c : text) {
        // The line and paragraph separators have Unicode categories of their own, so the control
        // category alone would miss them.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

// Where a new key goes: after the last non-blank line of the section body.
int insertionPoint(const ProfileText &text, int header)
{
    // sectionEnd() is the index just past the section. With the header at 0, keys at 1 and 2 and
    // blank lines at 3 and 4, it is 5 and the result is 3; a section of blank lines only gives the
    // line below the header.
    int at = text.sectionEnd(header);
    while (at > header + 1 && text.isBlankLine(at - 1))
        --at;
    return at;
}

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const ProfileText text = load(m_path);
    const int header = text.findSection(section);
    const int line = header < 0 ? -1 : text.findKey(header, key);
    return line < 0 ? defaultValue : text.valueOf(line);
}

int ProfileFile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    // Tells an absent key from an empty one, which must give 0 and not the default. writeString()
    // refuses control characters, so it cannot store this marker as a value.
    const QString absent = u"\x01"_s;
    const QString value = readString(section, key, absent);
    return value == absent ? defaultValue : toInteger(value);
}

QStringList ProfileFile::keys(const QString &section) const
{
    const ProfileText text = load(m_path);
    const int header = text.findSection(section);
    QStringList names;
    if (header < 0)
        return names;
    const int end = text.sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (text.isKeyLine(i) && !text.keyOf(i).isEmpty())
            names.append(text.keyOf(i));
    }
    return names;
}

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!isWritable(section, key, value))
        return false;
    ProfileText text = load(m_path);
    const QString &cleanKey = key;
    const QString &cleanValue = value;
    const int header = text.findSection(section);
    if (header < 0) {
        text.appendLine(QLatin1Char('[') + section + QLatin1Char(']'));
        text.appendLine(cleanKey + QLatin1Char('=') + cleanValue);
    } else if (const int line = text.findKey(header, cleanKey); line >= 0) {
        // The key keeps the spelling it has in the file, even when the caller's differs in case.
        text.setLine(line, text.keyOf(line) + QLatin1Char('=') + cleanValue);
    } else {
        text.insertLine(insertionPoint(text, header), cleanKey + QLatin1Char('=') + cleanValue);
    }
    return store(m_path, text);
}

bool ProfileFile::writeInt(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool ProfileFile::deleteKey(const QString &section, const QString &key)
{
    ProfileText text = load(m_path);
    const int header = text.findSection(section);
    const int line = header < 0 ? -1 : text.findKey(header, key);
    // Deleting an absent key counts as success and does not rewrite the file.
    if (line < 0)
        return true;
    text.removeLine(line);
    return store(m_path, text);
}

bool ProfileFile::isWritable(const QString &section, const QString &key, const QString &value)
{
    // front() and back() need a non-empty string, so isEmpty() has to be tested before each call.
    const auto blankAtAnEnd = [](const QString &text) {
        return text.front().isSpace() || text.back().isSpace();
    };
    if (section.isEmpty() || blankAtAnEnd(section) || section.contains(u']') || hasControl(section))
        return false;
    if (key.isEmpty() || blankAtAnEnd(key) || key.contains(u'=') || key.startsWith(u'[') ||
        key.startsWith(u';') || hasControl(key))
        return false;
    return !hasControl(value);
}

int ProfileFile::toInteger(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    // A double lets long digit runs grow past the int range without integer overflow, and the
    // clamp then brings them back: "99999999999" gives 2147483647. Reading stops at the first
    // character that is not a digit, so "-12.7" gives -12.
    double number = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        number = number * 10 + (t[i++].unicode() - u'0');
    if (negative)
        number = -number;
    const double limit = std::numeric_limits<int>::max();
    return int(std::clamp(std::trunc(number), -limit - 1, limit));
}
