#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The lines of a settings file as bytes, with what it takes to find a section or a key
// in them and to change one line without touching the others.
class ProfileText final
{
public:
    enum class Encoding { Gbk, Utf8, Utf16LE, Utf16BE };

    struct Line {
        QByteArray text; // without its line end; UTF-8 for UTF-16 files, else the file's bytes
        QByteArray end;  // "\r\n", "\n", "\r" or empty for the last line
    };

    static ProfileText parse(const QByteArray &fileBytes);
    QByteArray toBytes() const;

    // Index of the "[section]" line of the first section of that name, or -1.
    int findSection(const QString &section) const;
    // Lines of the section body: from after its header to before the next header.
    int sectionEnd(int headerLine) const;
    // Index of the first line of the section holding the key, or -1.
    int findKey(int headerLine, const QString &key) const;

    // Whether a line holds a key, and its key name and value.
    bool isKeyLine(int line) const;
    bool isBlankLine(int line) const;
    QString keyOf(int line) const;
    QString valueOf(int line) const;

    void setLine(int line, const QString &text);
    void insertLine(int before, const QString &text);
    void removeLine(int line);
    void appendLine(const QString &text);
    int lineCount() const { return int(m_lines.size()); }

private:
    QString decode(const QByteArray &bytes) const;
    QByteArray encode(const QString &text) const;
    QString lineText(int line) const { return decode(m_lines[line].text); }
    bool isSectionLine(int line) const;

    Encoding m_encoding = Encoding::Gbk;
    QList<Line> m_lines;
};
