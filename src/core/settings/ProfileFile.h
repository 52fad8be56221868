#pragma once

#include <QString>
#include <QStringList>

// An INI file read and written the way the Windows private-profile functions do it:
// an absent key reads as its default, a write replaces the value in place or appends
// the key to its section (creating section and file when missing), section and key
// names compare without regard to case, and every other line of the file, down to its
// bytes, stays as it was.
//
// The file is GBK-compatible text (written as GB18030, so a character GBK lacks is kept).
// A file that starts with a UTF-8 or UTF-16 byte order mark is read and written in that
// form. Every write goes to a new file that replaces the old one, so a crash never leaves
// a truncated file behind.
class ProfileFile final
{
public:
    explicit ProfileFile(QString path);

    QString path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Absent key: the default. Present key: its text converted as toInteger() does.
    int readInt(const QString &section, const QString &key, int defaultValue) const;
    // The names of the keys of the first section of that name, in file order: all of them.
    QStringList keys(const QString &section) const;

    // Writes return false when the file could not be written, or when the key or value would
    // change the file's structure (see isWritable); the file then stays as it was.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInt(const QString &section, const QString &key, int value);
    bool deleteKey(const QString &section, const QString &key);

    // Text to number as the settings read numbers: the leading decimal number of the text,
    // truncated toward zero; an empty or non-numeric text gives 0.
    static int toInteger(const QString &text);

    // Whether a key and value can be written without breaking the file: a line break or
    // other control character would split the line; in a key, "=" would end it early, a
    // leading "[" would open a section and a leading ";" make a comment; blanks at either
    // end would be lost on reading; a section name ends at "]".
    static bool isWritable(const QString &section, const QString &key, const QString &value);

private:
    QString m_path;
};
