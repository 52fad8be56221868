/*
 * Rebuilds a font file around a filtered character map: the map is read into (character, glyph)
 * pairs, look-alikes are dropped, and the rest is written out again and joined with a new name
 * table and the other tables. Filtering and grouping count on the pairs coming in ascending
 * character order, as a format 12 table stores them. Numbers are read and written big-endian.
 */
#include "core/report/ReportFace.h"

#include <QHash>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace
{

// A read past the end gives 0 instead of failing, so an empty table reports no records and a
// subtable offset beyond the data fails the format check in characterMap.
quint16 read16(const QByteArray &data, qsizetype at)
{
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

quint32 read32(const QByteArray &data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

void append16(QByteArray &data, quint16 value)
{
    const quint16 big = qToBigEndian(value);
    data.append(reinterpret_cast<const char *>(&big), 2);
}

void append32(QByteArray &data, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    data.append(reinterpret_cast<const char *>(&big), 4);
}

// Kangxi radicals, such as U+2F24, lie outside these ranges, which lets the filter tell them from
// ideographs.
bool isIdeograph(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Drops every character that shares its glyph with an ideograph of a higher code: the PDF
// writer names a glyph by the lowest character that maps to it.
QList<std::pair<char32_t, quint32>> withoutLookAlikes(const QList<std::pair<char32_t, quint32>> &map)
{
    // Holds the first ideograph met for each glyph, the lowest one in an ascending map. With
    // U+2F24 and U+5927 both on glyph 100 the entry is U+5927, so U+2F24 is dropped below;
    // characters above the ideograph stay.
    QHash<quint32, char32_t> ideographOf;
    for (const auto &[c, glyph] : map) {
        if (isIdeograph(c) && !ideographOf.contains(glyph))
            ideographOf.insert(glyph, c);
    }
    QList<std::pair<char32_t, quint32>> kept;
    for (const auto &pair : map) {
        const auto ideograph = ideographOf.constFind(pair.second);
        if (ideograph == ideographOf.cend() || *ideograph <= pair.first)
            kept.append(pair);
    }
    return kept;
}

// A character map with one format 12 table, for Unicode on both platforms.
QByteArray cmapTable(const QList<std::pair<char32_t, quint32>> &map)
{
    // A group is first character, last character and the first one's glyph. A pair extends the
    // last group only if character and glyph both continue the run: (0x41, 5), (0x42, 6), (0x43,
    // 9) become {0x41, 0x42, 5} and {0x43, 0x43, 9}.
    QList<std::array<quint32, 3>> groups;
    for (const auto &[c, glyph] : map) {
        if (!groups.isEmpty() && groups.last()[1] + 1 == c &&
            groups.last()[2] + (c - groups.last()[0]) == glyph)
            groups.last()[1] = c;
        else
            groups.append({quint32(c), quint32(c), glyph});
    }
    QByteArray table;
    append16(table, 0); // version
    append16(table, 2); // encoding records
    // Offset 20, just past the header and the two records, which both point to this single
    // subtable.
    constexpr quint32 subtable = 4 + 2 * 8;
    append16(table, 0); // Unicode
    append16(table, 4); // full repertoire
    append32(table, subtable);
    append16(table, 3);  // Windows
    append16(table, 10); // full repertoire
    append32(table, subtable);
    append16(table, 12); // format
    append16(table, 0);
    append32(table, quint32(16 + 12 * groups.size()));
    append32(table, 0); // language
    append32(table, quint32(groups.size()));
    for (const auto &group : groups) {
        for (quint32 value : group)
            append32(table, value);
    }
    return table;
}

QByteArray nameTable(const QString &family, bool bold)
{
    const QString style = bold ? u"Bold"_s : u"Regular"_s;
    const QString postScript = QString(family).remove(u' ') + u'-' + style;
    const QList<std::pair<quint16, QString>> names{
        {1, family}, {2, style}, {3, postScript}, {4, family + u' ' + style}, {6, postScript}};
    QByteArray table;
    QByteArray strings;
    append16(table, 0);
    append16(table, quint16(names.size()));
    // The strings start after the header and five records, at 66. Each record's offset counts from
    // there, and its length is in bytes, two per UTF-16 unit.
    append16(table, quint16(6 + 12 * names.size()));
    for (const auto &[id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text)
            append16(utf16, c.unicode());
        append16(table, 3);      // Windows
        append16(table, 1);      // Unicode BMP
        append16(table, 0x0409); // English
        append16(table, id);
        append16(table, quint16(utf16.size()));
        append16(table, quint16(strings.size()));
        strings += utf16;
    }
    return table + strings;
}

quint32 checksum(const QByteArray &table)
{
    quint32 sum = 0;
    const qsizetype whole = table.size() / 4 * 4;
    for (qsizetype at = 0; at < whole; at += 4)
        sum += qFromBigEndian<quint32>(table.constData() + at);
    // The bytes left over count as one word padded with zeros, matching the padding fontFile
    // writes; when none are left this adds 0.
    char last[4] = {};
    std::copy(table.constData() + whole, table.constData() + table.size(), last);
    return sum + qFromBigEndian<quint32>(last);
}

QByteArray fontFile(const ReportFace::Tables &tables)
{
    const auto count = quint16(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    // Finds the largest power of two not above the table count, for the directory's search fields:
    // 10 tables give power 8 and log 3, so 128, 3 and 32 are written.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    qsizetype size = 12 + 16 * count;
    for (const QByteArray &table : tables)
        size += (table.size() + 3) & ~3;
    QByteArray file;
    file.reserve(size);
    append32(file, tables.contains("CFF ") ? 0x4F54544F : 0x00010000); // 'OTTO' for CFF outlines
    append16(file, count);
    append16(file, quint16(power * 16));
    append16(file, log);
    append16(file, quint16(count * 16 - power * 16));
    quint32 offset = quint32(12 + 16 * count);
    // QMap iterates in ascending tag order, which the directory needs, and the data loop below
    // repeats that order so the offsets hold. Keys must be four bytes long. The length is recorded
    // unpadded while the offset advances by the padded size: a 5-byte table moves it by 8.
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        file.append(table.key());
        append32(file, checksum(table.value()));
        append32(file, offset);
        append32(file, quint32(table.value().size()));
        offset += quint32((table.value().size() + 3) & ~3);
    }
    for (const QByteArray &table : tables) {
        file += table;
        file.append((4 - table.size() % 4) % 4, '\0');
    }
    return file;
}

} // namespace

QList<std::pair<char32_t, quint32>> ReportFace::characterMap(const QByteArray &cmap)
{
    const quint16 records = read16(cmap, 2);
    for (quint16 i = 0; i < records; ++i) {
        const qsizetype record = 4 + 8 * i;
        const quint16 platform = read16(cmap, record);
        const quint16 encoding = read16(cmap, record + 2);
        const quint32 at = read32(cmap, record + 4);
        const bool unicode =
            (platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6));
        if (!unicode || read16(cmap, at) != 12)
            continue;
        const quint32 groups = read32(cmap, at + 12);
        // The claimed groups must fit in the table before one is expanded.
        if (at + 16 + qsizetype(groups) * 12 > cmap.size())
            return {};
        QList<std::pair<char32_t, quint32>> map;
        for (quint32 g = 0; g < groups; ++g) {
            const qsizetype group = at + 16 + qsizetype(g) * 12;
            const quint32 first = read32(cmap, group);
            // Capping at the last Unicode code point keeps the loop counter from wrapping and
            // bounds a group with an oversized end.
            const quint32 last = qMin<quint32>(read32(cmap, group + 4), 0x10FFFF);
            const quint32 glyph = read32(cmap, group + 8);
            for (quint32 c = first; c <= last && c >= first; ++c)
                map.append({char32_t(c), glyph + (c - first)});
        }
        return map;
    }
    return {};
}

QByteArray ReportFace::rebuilt(const Tables &tables, const QString &family, bool bold)
{
    const QList<std::pair<char32_t, quint32>> map = characterMap(tables.value("cmap"));
    // Also covers a face without a cmap, since value() then gives an empty array.
    if (map.isEmpty())
        return {};
    Tables face = tables;
    face.remove("DSIG"); // a signature of the original tables no longer holds
    face.insert("cmap", cmapTable(withoutLookAlikes(map)));
    face.insert("name", nameTable(family, bold));
    return fontFile(face);
}
