#include "core/report/LineBreaker.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace
{

// What one byte of the GBK form of the text is. A wide character is a lead and a trail byte;
// CR and LF are marked only when they form a pair.
enum class Byte : unsigned char { Other, Space, Cr, Lf, Lead, Trail, End };

struct Bytes {
    std::vector<Byte> kind; // one entry per byte, with End after the last
    std::vector<int> index; // the text index where the character of each byte starts
};

Bytes bytesOf(const QString &text)
{
    Bytes bytes;
    bytes.kind.reserve(text.size() * 2 + 1);
    bytes.index.reserve(text.size() * 2 + 1);
    const auto add = [&bytes](Byte kind, qsizetype index) {
        bytes.kind.push_back(kind);
        bytes.index.push_back(int(index));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            add(Byte::Cr, i);
            add(Byte::Lf, i + 1);
            ++i;
        } else if (c < 0x80) {
            add(c == u' ' ? Byte::Space : Byte::Other, i);
        } else {
            add(Byte::Lead, i);
            add(Byte::Trail, i);
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
        }
    }
    add(Byte::End, text.size());
    return bytes;
}

bool isOpeningMark(QChar c)
{
    return QStringView(u"《（“〈‘").contains(c);
}

bool isClosingMark(QChar c)
{
    return QStringView(u"》）”〉，。？：’；、").contains(c);
}

// Where the line starting at byte `start` ends, in bytes from `start`; always at least one
// character, and never between CR and LF.
int breakPosition(const QString &text, const Bytes &bytes, int start, int width)
{
    const auto kind = [&bytes, start](int p) { return bytes.kind[size_t(start + p)]; };
    const auto charAt = [&](int p) { return text.at(bytes.index[size_t(start + p)]); };

    int p = 0;
    int wordStart = -1;
    while (p < width) {
        const Byte k = kind(p);
        if (k == Byte::Lead) {
            wordStart = -1;
            if (p == width - 1)
                break; // the character would cross the width: it goes whole to the next line
            p += 2;
        } else if (k == Byte::Space) {
            wordStart = -1;
            p += 1;
        } else if (k == Byte::Cr) {
            p += 2; // a CR LF ends the line but not a word
            break;
        } else {
            if (wordStart < 0)
                wordStart = p;
            p += 1;
        }
    }

    int b = p;
    if (p >= width) {
        b = width;
        // A word crossing the width moves whole to the next line, unless it began the line.
        if (wordStart > 0 && kind(width) != Byte::Lead)
            b = wordStart;
    }
    // A CR LF that begins on the last byte of the width stays whole on this line.
    if (kind(b) == Byte::Lf)
        ++b;
    if (b <= 0) // only a width of 1 meeting a wide character: take that one character
        return kind(0) == Byte::Lead || kind(0) == Byte::Cr ? 2 : 1;

    // Opening and closing marks; none after a CR LF, and none that would leave the line empty.
    if (kind(b - 1) == Byte::Lf)
        return b;
    if (b >= 2 && kind(b - 2) == Byte::Lead && isOpeningMark(charAt(b - 2))) {
        if (b - 2 > 0)
            b -= 2;
    } else if (kind(b) == Byte::Lead && isClosingMark(charAt(b))) {
        const int back = kind(b - 1) == Byte::Trail ? 2 : 1;
        if (b - back > 0)
            b -= back;
    }
    return b;
}

} // namespace

QString LineBreaker::breakText(const QString &text, int width)
{
    const Bytes bytes = bytesOf(text);
    const int total = int(bytes.kind.size()) - 1;
    if (total <= width)
        return text;

    QString result;
    result.reserve(text.size() + text.size() / 16 + 4);
    int start = 0;
    while (total - start > width) {
        const int length = breakPosition(text, bytes, start, width);
        const int from = bytes.index[size_t(start)];
        const int to = bytes.index[size_t(start + length)];
        result.append(QStringView(text).mid(from, to - from));
        if (bytes.kind[size_t(start + length - 1)] != Byte::Lf)
            result.append(u"\r\n");
        start += length;
    }
    result.append(QStringView(text).mid(bytes.index[size_t(start)]));
    return result;
}

QStringList LineBreaker::lines(const QString &text, int width)
{
    return breakText(text, width).split(u"\r\n"_s);
}
