/*
 * Cuts a settings file into lines and puts them together again, so that a change to one line
 * leaves the others as they were. parse() takes the encoding from the byte order mark and stores
 * text and line end apart; toBytes() joins them and puts the mark back. The look-ups decode a line
 * when asked, and the edits encode the new text in the file's own encoding. Line numbers are
 * positions in m_lines, so an insertion or removal shifts the lines after it and numbers found
 * earlier must be looked up again.
 */
#include "core/settings/ProfileText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>

namespace
{

constexpr QChar euro(0x20AC);

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QByteArray utf16LEBom("\xFF\xFE");
const QByteArray utf16BEBom("\xFE\xFF");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The private-profile functions trim blanks and tabs, not other white space.
QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

QString withoutQuotes(const QString &value)
{
    // Takes off one matching pair. The size test keeps a value that is a single quote mark, which
    // is its own front and back; "a' stays as it is because its ends differ.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

ProfileText ProfileText::parse(const QByteArray &fileBytes)
{
    ProfileText text;
    QByteArray body = fileBytes;
    // With no mark the encoding stays Gbk, the member's default. The mark is cut off here, or it
    // would stand before the "[" of a header on the first line and hide it.
    if (body.startsWith(utf8Bom)) {
        text.m_encoding = Encoding::Utf8;
        body = body.mid(utf8Bom.size());
    } else if (body.startsWith(utf16LEBom) || body.startsWith(utf16BEBom)) {
        const bool little = body.startsWith(utf16LEBom);
        text.m_encoding = little ? Encoding::Utf16LE : Encoding::Utf16BE;
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // UTF-16 is held as UTF-8 so that the scan below can look for line ends byte by byte. GBK
        // bytes need no such step: no multi-byte GB18030 character contains a CR or LF byte.
        body = QString(decoder.decode(body.mid(2))).toUtf8();
    }

    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype end = start;
        while (end < body.size() && body[end] != '\r' && body[end] != '\n')
            ++end;
        Line line{body.mid(start, end - start), {}};
        if (end < body.size()) {
            // "\r\n" counts as one end: "a\r\nb" gives "a" with "\r\n" and "b" with an empty end.
            // A break at the very end of the file adds no empty line after it.
            const bool crlf = body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n';
            line.end = body.mid(end, crlf ? 2 : 1);
        }
        start = end + line.end.size();
        text.m_lines.append(line);
    }
    return text;
}

QByteArray ProfileText::toBytes() const
{
    QByteArray body;
    for (const Line &line : m_lines)
        body += line.text + line.end;
    switch (m_encoding) {
    case Encoding::Gbk:
        return body;
    case Encoding::Utf8:
        return utf8Bom + body;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool little = m_encoding == Encoding::Utf16LE;
        QStringEncoder encoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return (little ? utf16LEBom : utf16BEBom) + QByteArray(encoder.encode(QString::fromUtf8(body)));
    }
    }
    return body;
}

QString ProfileText::decode(const QByteArray &bytes) const
{
    if (m_encoding != Encoding::Gbk)
        return QString::fromUtf8(bytes);
    // The Chinese Windows code page reads the single byte 0x80 as the euro sign, which
    // GB18030 lacks; every other byte sequence reads as GB18030 reads it.
    QString text;
    qsizetype start = 0;
    qsizetype at = 0;
    const auto flush = [&](qsizetype end) {
        // A new decoder for each run, so an incomplete character before a euro byte carries
        // nothing over into the next run.
        QStringDecoder decoder("GB18030");
        text += decoder.decode(QByteArrayView(bytes).sliced(start, end - start));
    };
    while (at < bytes.size()) {
        const auto byte = quint8(bytes[at]);
        if (byte == 0x80) {
            flush(at);
            text += euro;
            start = ++at;
        } else if (byte > 0x80 && byte < 0xFF && at + 1 < bytes.size()) {
            // A lead byte: two bytes, or four when the second is a digit.
            const auto second = quint8(bytes[at + 1]);
            // Stepping over whole characters keeps a 0x80 that is a second byte from being read as
            // the euro sign: 0x81 0x80 is one character. A sequence cut short at the end of the
            // line could step past it, hence the limit.
            at += second >= '0' && second <= '9' ? 4 : 2;
            at = std::min(at, bytes.size());
        } else {
            ++at;
        }
    }
    flush(bytes.size());
    return text;
}

QByteArray ProfileText::encode(const QString &text) const
{
    if (m_encoding != Encoding::Gbk)
        return text.toUtf8();
    QByteArray bytes;
    // The reverse of decode(): 0x80 goes between the pieces. "5€" splits into "5" and an empty
    // piece and becomes '5', 0x80.
    const QStringList pieces = text.split(euro);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            bytes += char(0x80);
        QStringEncoder encoder("GB18030");
        bytes += encoder.encode(pieces[i]);
    }
    return bytes;
}

bool ProfileText::isSectionLine(int line) const
{
    const QString text = trimmed(lineText(line));
    return text.startsWith(u'[') && text.indexOf(u']') > 0;
}

int ProfileText::findSection(const QString &section) const
{
    for (int i = 0; i < lineCount(); ++i) {
        if (!isSectionLine(i))
            continue;
        const QString text = trimmed(lineText(i));
        // The name runs to the last "]", and what follows is ignored: "[ set ] x" is the section
        // "set", "[a]b]" is "a]b".
        const QString name = trimmed(QStringView(text).mid(1, text.lastIndexOf(u']') - 1));
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ProfileText::sectionEnd(int headerLine) const
{
    // For the last section this is lineCount(); for a section without a body, the line right after
    // the header.
    int line = headerLine + 1;
    while (line < lineCount() && !isSectionLine(line))
        ++line;
    return line;
}

bool ProfileText::isKeyLine(int line) const
{
    const QString text = trimmed(lineText(line));
    return !text.startsWith(u';') && !text.startsWith(u'[') && text.contains(u'=');
}

bool ProfileText::isBlankLine(int line) const
{
    return trimmed(lineText(line)).isEmpty();
}

// The line must pass isKeyLine() first, since the "=" is taken to be there. The first "=" divides
// it: "a=b=c" has the key "a" and the value "b=c".
QString ProfileText::keyOf(int line) const
{
    const QString text = lineText(line);
    return trimmed(QStringView(text).left(text.indexOf(u'=')));
}

QString ProfileText::valueOf(int line) const
{
    const QString text = lineText(line);
    return withoutQuotes(trimmed(QStringView(text).mid(text.indexOf(u'=') + 1)));
}

int ProfileText::findKey(int headerLine, const QString &key) const
{
    const int end = sectionEnd(headerLine);
    for (int i = headerLine + 1; i < end; ++i) {
        if (isKeyLine(i) && keyOf(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ProfileText::setLine(int line, const QString &text)
{
    m_lines[line].text = encode(text);
}

// `before` may equal lineCount(), which is how appendLine() adds at the end. The new line ends in
// "\r\n" whatever the other lines use.
void ProfileText::insertLine(int before, const QString &text)
{
    // The line before the new one must end, or the two would run together.
    if (before > 0 && m_lines[before - 1].end.isEmpty())
        m_lines[before - 1].end = "\r\n";
    m_lines.insert(before, Line{encode(text), "\r\n"});
}

void ProfileText::removeLine(int line)
{
    m_lines.removeAt(line);
}

void ProfileText::appendLine(const QString &text)
{
    insertLine(lineCount(), text);
}
