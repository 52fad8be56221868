/*
 * Checks how wide a text counts in GBK columns and where CR LF pairs are inserted so that it fits
 * a given width. Two table-driven tests compare exact results, mostly around the edge of a
 * 74-column line. A third sends generated texts through the breaker and checks rules instead:
 * taking the inserted breaks out gives the input back, no line is too wide, and no CR LF pair is
 * torn apart. Qt Test pairs a slot ending in _data with the slot of the same name and runs that
 * one once per row.
 */
#include "core/report/LineBreaker.h"
#include "core/text/GbkWidth.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

QString times(const QString &piece, int count)
{
    return piece.repeated(count);
}

// The input back from the broken text: every CR LF the breaker inserted taken out again.
// Returns a null string when the output holds anything else than the input and CR LF pairs.
QString withoutInsertedBreaks(const QString &input, const QString &output)
{
    qsizetype i = 0;
    qsizetype j = 0;
    const QString crlf = u"\r\n"_s;
    while (j < output.size()) {
        // A match with the input is tried before an inserted break, because the input can hold CR
        // LF pairs of its own. With input CR LF and output CR LF CR LF, the first pair is matched
        // and the second skipped as inserted.
        if (i < input.size() && input.at(i) == output.at(j)) {
            ++i;
            ++j;
        } else if (QStringView(output).mid(j, 2) == crlf) {
            j += 2;
        } else {
            return {};
        }
    }
    // The output may have ended early, so the input must be used up as well; otherwise text was
    // lost.
    return i == input.size() ? input : QString();
}

} // namespace

class TestLineBreaker : public QObject
{
    Q_OBJECT

private slots:
    void widths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("ascii") << u"CDFI 10mm"_s << 9;
        QTest::newRow("chinese") << u"超声所见"_s << 8;
        QTest::newRow("mixed") << u"肝内CDFI："_s << 10;
        QTest::newRow("full-width space") << u"\u3000"_s << 2;
        QTest::newRow("outside GBK, one character of two") << u"😀"_s << 2;
        QTest::newRow("CR LF") << u"\r\n"_s << 2;
    }
    void widths()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QCOMPARE(GbkWidth::of(text), width);
    }

    void breaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        const QString z = u"中"_s;
        const QString a = u"a"_s;

        QTest::newRow("short text unchanged")
            << u"肝脏大小正常，形态规则。"_s << 74 << u"肝脏大小正常，形态规则。"_s;
        QTest::newRow("exactly the width unchanged") << times(a, 74) << 74 << times(a, 74);
        QTest::newRow("chinese cut at the width")
            << times(z, 40) << 74 << times(z, 37) + u"\r\n"_s + times(z, 3);
        QTest::newRow("last line of exactly the width")
            << u"abcdefghijklmnopqrst"_s << 10 << u"abcdefghij\r\nklmnopqrst"_s;
        QTest::newRow("word at the line start longer than the width is cut")
            << times(a, 80) << 74 << times(a, 74) + u"\r\n"_s + times(a, 6);
        // 70 + 1 + 5 = 76 columns, so hello moves, while the space before it stays on the first
        // line.
        QTest::newRow("word crossing the width moves whole")
            << times(a, 70) + u" hello world"_s << 74 << times(a, 70) + u" \r\nhello world"_s;
        QTest::newRow("number after chinese moves whole")
            << times(z, 35) + u" 10mm，"_s << 74 << times(z, 35) + u" \r\n10mm，"_s;
        QTest::newRow("word ending where a wide character starts stays")
            << times(z, 35) + u"CDFI检查"_s << 74 << times(z, 35) + u"CDFI\r\n检查"_s;
        QTest::newRow("wide character at W-1 goes whole to the next line")
            << times(z, 36) + u"a中文"_s << 74 << times(z, 36) + u"a\r\n中文"_s;
        QTest::newRow("character outside GBK at W-1 is not split")
            << times(z, 36) + u"a😀b"_s << 74 << times(z, 36) + u"a\r\n😀b"_s;
        QTest::newRow("opening mark moves to the next line")
            << times(z, 36) + u"《书》"_s << 74 << times(z, 36) + u"\r\n《书》"_s;
        // 37 Chinese characters fill the 74 columns and the comma would open the second line, so
        // the last of them moves down to stand before it.
        QTest::newRow("comma never begins a line")
            << times(z, 37) + u"，好"_s << 74 << times(z, 36) + u"\r\n中，好"_s;
        QTest::newRow("full stop takes an ascii character along")
            << times(a, 74) + u"。b"_s << 74 << times(a, 73) + u"\r\na。b"_s;
        QTest::newRow("CR LF inside the width cuts there without an extra one")
            << u"第一行\r\n"_s + times(z, 40) << 74
            << u"第一行\r\n"_s + times(z, 37) + u"\r\n"_s + times(z, 3);
        QTest::newRow("CR LF ending at the width")
            << times(z, 36) + u"\r\n"_s + times(z, 5) << 74 << times(z, 36) + u"\r\n"_s + times(z, 5);
        // 73 columns come before the pair, so it ends at column 75. Still no break is inserted, as
        // the pair ends the line itself.
        QTest::newRow("CR LF starting at W-1 stays whole")
            << times(z, 36) + u" \r\n"_s + times(z, 5) << 74 << times(z, 36) + u" \r\n"_s + times(z, 5);
        QTest::newRow("CR LF starting at W-1 after a long word stays whole")
            << times(a, 73) + u"\r\n"_s + times(a, 10) << 74 << times(a, 73) + u"\r\n"_s + times(a, 10);
        // Unlike the space and the full-line word in the two rows above, b is a word that can
        // move, so it goes to the next line together with its CR LF.
        QTest::newRow("CR LF at W-1 after a word moves the word")
            << times(z, 36) + u"b\r\n中中"_s << 74 << times(z, 36) + u"\r\nb\r\n中中"_s;
        QTest::newRow("CR LF right after the width gives an empty line")
            << times(z, 37) + u"\r\n中"_s << 74 << times(z, 37) + u"\r\n\r\n中"_s;
        QTest::newRow("closing mark after a CR LF stays on its line")
            << times(z, 30) + u"\r\n，"_s + times(z, 30) << 74 << times(z, 30) + u"\r\n，"_s + times(z, 30);
        QTest::newRow("opening mark before a long word keeps a line of its own")
            << u"《"_s + times(a, 80) << 74 << u"《\r\n"_s + times(a, 74) + u"\r\n"_s + times(a, 6);
        // Moving a down to the comma would need three columns where two are allowed, so here the
        // comma does begin a line.
        QTest::newRow("a mark that cannot move stays") << u"a，b"_s << 2 << u"a\r\n，\r\nb"_s;
        QTest::newRow("remarks width") << times(a, 98) << 97 << times(a, 97) + u"\r\na"_s;
        // A Chinese character is wider than this limit, so a line takes one anyway, and the
        // expected text also ends in a break.
        QTest::newRow("width 1 still takes a character") << u"中文"_s << 1 << u"中\r\n文\r\n"_s;
    }
    void breaks()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(LineBreaker::breakText(text, width), expected);
    }

    void randomTexts()
    {
        const QStringList pieces = {u"a"_s,  u"b"_s,  u"7"_s,  u" "_s,  u"\r\n"_s, u"中"_s,
                                    u"肝"_s, u"，"_s, u"。"_s, u"《"_s, u"》"_s,   u"（"_s,
                                    u"）"_s, u"“"_s,  u"、"_s, u"😀"_s,  u"mm"_s,   u"CDFI"_s};
        // The fixed seed gives the same texts on each run, so a failing round can be repeated.
        QRandomGenerator random(20181616);
        for (int round = 0; round < 3000; ++round) {
            // 2 is the smallest width used because a Chinese character takes two columns; with 1
            // the line check below could not hold.
            const int width = QList<int>{74, 97, 2, 3, 5, 9}.at(random.bounded(6));
            QString text;
            const int count = random.bounded(300);
            // Long runs of one piece make long words and long Chinese stretches.
            while (text.size() < count) {
                const QString &piece = pieces.at(random.bounded(pieces.size()));
                text += piece.repeated(random.bounded(4) == 0 ? random.bounded(1, 90) : 1);
            }
            const QString broken = LineBreaker::breakText(text, width);
            QCOMPARE(withoutInsertedBreaks(text, broken), text);
            // The input holds CR and LF only as whole pairs, so a single one left over after this
            // split means that a break was put between the two.
            for (const QString &line : broken.split(u"\r\n"_s)) {
                QVERIFY2(GbkWidth::of(line) <= width, qPrintable(u"width %1: %2"_s.arg(width).arg(line)));
                QVERIFY2(!line.contains(u'\r') && !line.contains(u'\n'), "a CR LF pair was split");
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestLineBreaker)
#include "tst_linebreaker.moc"
