#include "core/report/ReportFace.h"

#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace
{

using Map = QList<std::pair<char32_t, quint32>>;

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

// A character map as a font carries it: a BMP table first (ignored), then a format 12 table with
// one group per pair.
QByteArray cmapOf(const Map &map)
{
    QByteArray table;
    append16(table, 0);
    append16(table, 2);
    append16(table, 3); // Windows BMP, pointing at a table of another format
    append16(table, 1);
    append32(table, 20);
    append16(table, 3); // Windows full repertoire
    append16(table, 10);
    append32(table, 24);
    append16(table, 6); // format 6, not read
    append16(table, 0);
    append16(table, 12);
    append16(table, 0);
    append32(table, quint32(16 + 12 * map.size()));
    append32(table, 0);
    append32(table, quint32(map.size()));
    for (const auto &[c, glyph] : map) {
        append32(table, c);
        append32(table, c);
        append32(table, glyph);
    }
    return table;
}

// The tables of a font file, by tag.
ReportFace::Tables tablesOf(const QByteArray &file)
{
    ReportFace::Tables tables;
    const quint16 count = qFromBigEndian<quint16>(file.constData() + 4);
    for (quint16 i = 0; i < count; ++i) {
        const char *record = file.constData() + 12 + 16 * i;
        const quint32 offset = qFromBigEndian<quint32>(record + 8);
        const quint32 length = qFromBigEndian<quint32>(record + 12);
        tables.insert(QByteArray(record, 4), file.mid(offset, length));
    }
    return tables;
}

} // namespace

class TestReportFace : public QObject
{
    Q_OBJECT

private slots:
    void ideographsKeepTheirGlyphs()
    {
        const Map original{
            {U'A', 3},     {U'B', 4},    {0x2F24, 10}, // ⼤, drawn with the glyph of 大
            {0x2F25, 13},                              // ⼥, with a glyph of its own
            {0x3038, 11},                              // 〸, drawn with the glyph of 十
            {0x5341, 11},  {0x5927, 10}, {0x8C48, 12}, // 十 大 豈
            {0xF900, 12},                              // the compatibility form of 豈: a higher code
            {0x20000, 14},
        };
        ReportFace::Tables tables{{"cmap", cmapOf(original)},
                                  {"head", QByteArray(54, '\1')},
                                  {"DSIG", QByteArray(8, '\0')},
                                  {"CFF ", QByteArray(7, '\2')}};
        const QByteArray file = ReportFace::rebuilt(tables, u"Report Face"_s, true);
        QVERIFY(!file.isEmpty());
        QCOMPARE(file.left(4), QByteArray("OTTO"));
        const ReportFace::Tables rebuilt = tablesOf(file);
        QCOMPARE(rebuilt.keys(), (QList<QByteArray>{"CFF ", "cmap", "head", "name"}));
        QCOMPARE(rebuilt.value("CFF "), tables.value("CFF "));
        QCOMPARE(rebuilt.value("head"), tables.value("head"));
        const Map expected{{U'A', 3},    {U'B', 4},    {0x2F25, 13}, {0x5341, 11},
                           {0x5927, 10}, {0x8C48, 12}, {0xF900, 12}, {0x20000, 14}};
        QCOMPARE(ReportFace::characterMap(rebuilt.value("cmap")), expected);
        // Runs of consecutive characters and glyphs are one group each.
        QCOMPARE(qFromBigEndian<quint32>(rebuilt.value("cmap").constData() + 20 + 12), quint32(7));
        const QByteArray name = rebuilt.value("name");
        QVERIFY(name.contains(QByteArray("\0R\0e\0p\0o\0r\0t\0 \0F\0a\0c\0e", 22)));
        QVERIFY(name.contains(QByteArray("\0B\0o\0l\0d", 8)));
    }

    void faceWithoutAFullCharacterMapIsNotRebuilt()
    {
        QByteArray bmpOnly;
        append16(bmpOnly, 0);
        append16(bmpOnly, 1);
        append16(bmpOnly, 3);
        append16(bmpOnly, 1);
        append32(bmpOnly, 12);
        append16(bmpOnly, 4);
        QVERIFY(ReportFace::rebuilt({{"cmap", bmpOnly}}, u"Report Face"_s, false).isEmpty());
        QVERIFY(ReportFace::rebuilt({}, u"Report Face"_s, false).isEmpty());
        // A group count running past the table's end reads as no map at all.
        QByteArray cut = cmapOf({{U'A', 3}});
        cut.chop(4);
        QVERIFY(ReportFace::characterMap(cut).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestReportFace)
#include "tst_reportface.moc"
