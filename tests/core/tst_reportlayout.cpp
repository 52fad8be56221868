/*
 * Checks the page model that ReportLayout::build makes from a report's contents and the paper's
 * geometry: a flat list of texts, underlines, picture and logo, in drawing order. Positions are in
 * hundredths of a millimetre and sizes in points. Most tests start from the same sample contents,
 * change one thing, build the page and then look elements up by text, kind or x. The first tests
 * pin exact positions for ordinary contents; the later ones use long texts and check rules
 * instead, such as nothing cut, nothing overlapping and whole lines on each sheet.
 */
#include "core/report/LineBreaker.h"
#include "core/report/ReportLayout.h"
#include "core/report/TextFit.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// The spaces inside the name, address and department are there on purpose: the header values are
// expected without them, while the referring physician in the footer keeps his. The picture and
// logo are filled images, since a null image draws no element.
ReportContents sampleContents(bool a4, const QString &addressCaption)
{
    ReportContents contents;
    contents.kind = ReportContents::DiagnosisReport;
    contents.title = u"XX医院超声影像报告单"_s;
    contents.paperA4 = a4;
    contents.name = u"张 三"_s;
    contents.sex = u"男"_s;
    contents.age = u"45"_s;
    contents.ageUnit = u"岁"_s;
    contents.addressCaption = addressCaption;
    contents.address = u"12 床"_s;
    contents.department = u"内 科"_s;
    contents.findings = u"肝脏大小正常，形态规则。"_s;
    contents.impression = u"1、肝脏未见明显异常。"_s;
    contents.remarks = u"仅供参考。"_s;
    contents.date = QDate(2018, 6, 16);
    contents.referringPhysician = u"李 四"_s;
    contents.examiningPhysician = u"王五"_s;
    contents.picture = QImage(918, 358, QImage::Format_RGB32);
    contents.picture.fill(Qt::gray);
    contents.logo = QImage(106, 106, QImage::Format_RGB32);
    contents.logo.fill(Qt::red);
    return contents;
}

ReportGeometry fullPage(bool a4)
{
    // Heights of 297 mm for A4 and 271 mm for 16开. The second number is the resolution, which also
    // goes into ReportLayout::lineHeight, so a test has to ask for line heights with the same
    // value as its geometry.
    return {a4 ? 29700 : 27100, 600};
}

// Matches the whole text and returns the first hit, so tests that look lines up this way need
// texts that differ. The pointer leads into the caller's list and is valid only as long as that
// list is; it is null when the text is absent.
const ReportElement *findText(const QList<ReportElement> &elements, const QString &text)
{
    for (const ReportElement &element : elements) {
        if (element.kind == ReportElement::Text && element.text == text)
            return &element;
    }
    return nullptr;
}

// Keeps the drawing order, which lets the tests compare the result by index.
QList<ReportElement> ofKind(const QList<ReportElement> &elements, ReportElement::Kind kind)
{
    QList<ReportElement> found;
    for (const ReportElement &element : elements) {
        if (element.kind == kind)
            found.append(element);
    }
    return found;
}

// "x1-x2@y" for each underline, in drawing order.
QStringList underlines(const QList<ReportElement> &elements)
{
    QStringList result;
    for (const ReportElement &element : ofKind(elements, ReportElement::Underline))
        result.append(u"%1-%2@%3"_s.arg(element.x).arg(element.x2).arg(element.y));
    return result;
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("pointSize");
        // A title is centred on 8350, half the header's width of 16700, by its byte count: a
        // Chinese character counts two and an ASCII one counts one. Seven characters are 14 bytes,
        // and 8350 - 14 * 850 / 4 = 5375.
        QTest::newRow("default title") << u"超声影像报告单"_s << 5375 << 24;
        QTest::newRow("hospital title") << u"XX医院超声影像报告单"_s << 4100 << 24;
        QTest::newRow("26 bytes") << u"一二三四五六七八九十一二三"_s << 8350 - 26 * 850 / 4 << 24;
        // The 27th byte is where the size drops from 24 to 19 points, and the factor drops with it
        // from 850 to 660.
        QTest::newRow("27 bytes") << u"一二三四五六七八九十一二三A"_s << 8350 - 27 * 660 / 4 << 19;
        QTest::newRow("ascii counts one byte") << u"ABC"_s << 8350 - 3 * 850 / 4 << 24;
        // 50 bytes start at 8350 - 8250 = 100, close to the left edge.
        QTest::newRow("50 bytes, the widest that fits") << u"超"_s.repeated(25) << 8350 - 50 * 660 / 4 << 19;
    }
    void titles()
    {
        QFETCH(QString, title);
        QFETCH(int, x);
        QFETCH(int, pointSize);
        // The paper changes only the title's y; x and size come from the title alone.
        for (bool a4 : {true, false}) {
            ReportContents contents = sampleContents(a4, u"地址"_s);
            contents.title = title;
            const QList<ReportElement> page = ReportLayout::build(contents, fullPage(a4));
            const ReportElement &first = page.first();
            QCOMPARE(first.text, title);
            QCOMPARE(first.x, x);
            QCOMPARE(first.y, a4 ? 0 : 180);
            QCOMPARE(first.pointSize, pointSize);
            QVERIFY(first.bold);
        }
    }

    // A title wider than the header is drawn smaller, then on more lines, each centred.
    void longTitleStaysOnThePaper_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QStringList>("lines");
        // One byte more than the widest title at 19 points, so the size goes down by one point and
        // the title stays on one line.
        QTest::newRow("51 bytes at 18 points")
            << u"超"_s.repeated(25) + u"A"_s << 18 << QStringList{u"超"_s.repeated(25) + u"A"_s};
        // 9 points is the size at which the title is wrapped instead of shrunk further. The lines
        // hold 52 and 8 characters, so all 60 are printed.
        QTest::newRow("60 characters on two lines at 9 points")
            << u"超"_s.repeated(60) << 9 << QStringList{u"超"_s.repeated(52), u"超"_s.repeated(8)};
    }
    void longTitleStaysOnThePaper()
    {
        QFETCH(QString, title);
        QFETCH(int, pointSize);
        QFETCH(QStringList, lines);
        ReportContents contents = sampleContents(true, u"地址"_s);
        contents.title = title;
        const QList<ReportElement> page = ReportLayout::build(contents, fullPage(true));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const ReportElement &line = page.at(i);
            QCOMPARE(line.text, lines.at(i));
            QCOMPARE(line.pointSize, pointSize);
            const int width = TextFit::widthOf(line.text, pointSize);
            QVERIFY(line.x >= 0 && line.x + width <= 16700);
            // Halving whole numbers can lose a unit, hence the tolerance of 1.
            QVERIFY(qAbs(line.x + width / 2 - 8350) <= 1);
            QCOMPARE(line.y, int(i) * ReportLayout::lineHeight(pointSize, 600));
        }
        // The name caption coming straight after the expected lines shows that the title has no
        // further line.
        QCOMPARE(page.at(lines.size()).text, u"姓名"_s);
    }

    void positions_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("departmentCaptionX");
        QTest::addColumn<int>("addressX");
        QTest::addColumn<QStringList>("expectedUnderlines");
        // The underlines of name, sex and age do not depend on the caption or the paper. They lie
        // at 2430, which is 550 below the header row at 1880.
        const QString header = u"1050-3900@2430,5050-6400@2430,7550-8900@2430,"_s;
        QTest::newRow("A4, 地址") << true << u"地址"_s << 13000 << 10250
                                  << (header + u"10100-12900@2430,14100-16630@2430,"
                                               u"2100-5400@24410,7600-10900@24410,13100-16600@24410"_s)
                                         .split(u',');
        // The third character of the caption moves the columns after it right by 564, the width of
        // one character at 16 points: 16 * 2540 / 72 = 564. Only the end of the last underline
        // stays at 16630, so the department's field gets shorter.
        QTest::newRow("A4, 住院号") << true << u"住院号"_s << 13564 << 10814
                                    << (header + u"10664-13464@2430,14664-16630@2430,"
                                                 u"2100-5400@24410,7600-10900@24410,13100-16600@24410"_s)
                                           .split(u',');
        // On 16开 the footer underlines are 700 higher than on A4, like the footer row itself.
        QTest::newRow("16开, 床号") << false << u"床号"_s << 13000 << 10250
                                    << (header + u"10100-12900@2430,14100-16630@2430,"
                                                 u"2100-5400@23710,7600-10900@23710,13100-16600@23710"_s)
                                           .split(u',');
        QTest::newRow("16开, 门诊号") << false << u"门诊号"_s << 13564 << 10814
                                      << (header + u"10664-13464@2430,14664-16630@2430,"
                                                   u"2100-5400@23710,7600-10900@23710,13100-16600@23710"_s)
                                             .split(u',');
    }
    void positions()
    {
        QFETCH(bool, a4);
        QFETCH(QString, caption);
        QFETCH(int, departmentCaptionX);
        QFETCH(int, addressX);
        QFETCH(QStringList, expectedUnderlines);
        const QList<ReportElement> page = ReportLayout::build(sampleContents(a4, caption), fullPage(a4));

        struct Expected {
            QString text;
            int x;
            int y;
            int pointSize;
            bool bold;
        };
        // The footer row is 550 above its underlines, the same distance as in the header.
        const int footer = a4 ? 23860 : 23160;
        // All captions are drawn before the first value, so this order matters as much as the
        // positions. The examining physician stands 10 higher than the rest of the footer row,
        // which holds for a diagnosis report but not for a record report.
        const QList<Expected> expected = {
            {u"姓名"_s, 0, 1880, 16, true},
            {u"性别"_s, 4000, 1880, 16, true},
            {u"年龄"_s, 6500, 1880, 16, true},
            {caption, 9000, 1880, 16, true},
            {u"科室"_s, departmentCaptionX, 1880, 16, true},
            {u"超声所见："_s, 0, 9150, 16, false},
            {u"超声提示："_s, 0, a4 ? 17400 : 16900, 16, false},
            {u"备注："_s, 0, a4 ? 20910 : 20410, 16, false},
            {u"检查日期"_s, 0, footer, 16, false},
            {u"送检医师"_s, 5500, footer, 16, false},
            {u"检查医师"_s, 11000, footer, 16, false},
            {u"张三"_s, 1250, 1880, 13, false},
            {u"男"_s, 5250, 1880, 13, false},
            {u"45岁"_s, 7750, 1880, 13, false},
            {u"12床"_s, addressX, 1880, 13, false},
            {u"内科"_s, addressX + 4000, 1880, 13, false},
            {u"肝脏大小正常，形态规则。"_s, 0, 9750, 13, false},
            {u"1、肝脏未见明显异常。"_s, 0, a4 ? 18000 : 17500, 13, false},
            {u"2018年6月16日"_s, 2300, footer, 13, false},
            {u"李 四"_s, 7800, footer, 13, false},
            {u"王五"_s, 13300, footer - 10, 13, false},
            {u"（仅供疾病诊断参考，不作证明用）"_s, 1500, a4 ? 24680 : 23980, 12, false},
            {u"仅供参考。"_s, 0, a4 ? 21510 : 21010, 10, false},
        };
        // The texts come in the drawing order, right after the title.
        const QList<ReportElement> texts = ofKind(page, ReportElement::Text).mid(1);
        // With the sizes equal, the loop below leaves no text unchecked and cannot run past the
        // end.
        QCOMPARE(texts.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const ReportElement &element = texts.at(i);
            QCOMPARE(element.text, expected.at(i).text);
            QCOMPARE(element.x, expected.at(i).x);
            QCOMPARE(element.y, expected.at(i).y);
            QCOMPARE(element.pointSize, expected.at(i).pointSize);
            QCOMPARE(element.bold, expected.at(i).bold);
            QCOMPARE(element.page, 0);
        }
        QCOMPARE(underlines(page), expectedUnderlines);
        for (const ReportElement &underline : ofKind(page, ReportElement::Underline))
            QCOMPARE(underline.penWidth, 20);

        // Underlines, then the picture, then the logo close the page.
        const qsizetype last = page.size() - 1;
        QCOMPARE(page.at(last).kind, ReportElement::Logo);
        // The negative y puts the logo above the point from which the texts are measured. It is a
        // square of 15 mm on both papers.
        QCOMPARE(QRect(page.at(last).x, page.at(last).y, page.at(last).width, page.at(last).height),
                 QRect(0, a4 ? -300 : -200, 1500, 1500));
        QCOMPARE(page.at(last - 1).kind, ReportElement::Picture);
        // The box is the same on both papers and ends at 2590 + 6476 = 9066, just above the
        // findings caption at 9150.
        QCOMPARE(QRect(page.at(last - 1).x, page.at(last - 1).y, page.at(last - 1).width,
                       page.at(last - 1).height),
                 QRect(30, 2590, 16614, 6476));
        QCOMPARE(page.at(last - 2).kind, ReportElement::Underline);
    }

    void recordReportKeepsTheExaminerOnTheFooterLine()
    {
        for (bool a4 : {true, false}) {
            ReportContents contents = sampleContents(a4, u"地址"_s);
            // In this kind of report both physicians share the footer row's y, without the shift
            // by 10 that the diagnosis report has.
            contents.kind = ReportContents::RecordReport;
            const QList<ReportElement> page = ReportLayout::build(contents, fullPage(a4));
            QCOMPARE(findText(page, u"王五"_s)->y, a4 ? 23860 : 23160);
            QCOMPARE(findText(page, u"李 四"_s)->y, a4 ? 23860 : 23160);
        }
    }

    void captionOfAnotherLengthHidesTheDepartmentColumns()
    {
        // The columns after the caption are laid out for captions of two or three characters. With
        // one character the caption itself is still drawn, but the address value, the department
        // and both their underlines are left out, so six underlines remain of eight.
        const QList<ReportElement> page = ReportLayout::build(sampleContents(true, u"号"_s), fullPage(true));
        QVERIFY(findText(page, u"号"_s));
        QVERIFY(!findText(page, u"科室"_s));
        QVERIFY(!findText(page, u"12床"_s));
        QVERIFY(!findText(page, u"内科"_s));
        QCOMPARE(
            underlines(page),
            u"1050-3900@2430,5050-6400@2430,7550-8900@2430,2100-5400@24410,7600-10900@24410,13100-16600@24410"_s
                .split(u','));
    }

    void noLogoLeavesTheRestAsItWas()
    {
        ReportContents contents = sampleContents(false, u"地址"_s);
        const QList<ReportElement> withLogo = ReportLayout::build(contents, fullPage(false));
        contents.showLogo = false;
        const QList<ReportElement> withoutLogo = ReportLayout::build(contents, fullPage(false));
        QVERIFY(ofKind(withoutLogo, ReportElement::Logo).isEmpty());
        QCOMPARE(withoutLogo.size(), withLogo.size() - 1);
        // The logo is the last element, so leaving it out shifts no other index and the two pages
        // can be compared place by place.
        for (qsizetype i = 0; i < withoutLogo.size(); ++i) {
            QCOMPARE(withoutLogo.at(i).kind, withLogo.at(i).kind);
            QCOMPARE(withoutLogo.at(i).text, withLogo.at(i).text);
            QCOMPARE(QPoint(withoutLogo.at(i).x, withoutLogo.at(i).y),
                     QPoint(withLogo.at(i).x, withLogo.at(i).y));
        }
    }

    void missingPicturesDrawNothing()
    {
        ReportContents contents = sampleContents(true, u"地址"_s);
        // showLogo is still on here: a null image alone is enough to leave the element out, so no
        // empty box reaches the page.
        contents.picture = QImage();
        contents.logo = QImage();
        const QList<ReportElement> page = ReportLayout::build(contents, fullPage(true));
        QVERIFY(ofKind(page, ReportElement::Picture).isEmpty());
        QVERIFY(ofKind(page, ReportElement::Logo).isEmpty());
    }

    void findingsLinesFollowTheBreaker()
    {
        ReportContents contents = sampleContents(true, u"地址"_s);
        // The first line is 76 bytes wide, just over the limit of 74, so it has to be broken.
        // Repeating the text joins the second copy's first line to the end of the first copy
        // without a line break, which gives another long line.
        contents.findings =
            u"肝脏大小正常，形态规则，包膜光滑，实质回声均匀，CDFI：肝内血流信号未见异常。\r\n"
            u"胆囊大小 65mm×25mm，壁光滑，腔内未见异常回声。"_s.repeated(2);
        const int height = ReportLayout::lineHeight(13, 600);
        // 13 points are 13 * 2540 / 72 = 458 after rounding down; the other 8 are the space added
        // between lines at this resolution.
        QCOMPARE(height, 458 + 8);
        const QStringList lines = LineBreaker::lines(contents.findings, 74);
        QVERIFY(lines.size() >= 5);
        const QList<ReportElement> page = ReportLayout::build(contents, fullPage(true));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const ReportElement *line = findText(page, lines.at(i));
            QVERIFY2(line, qPrintable(lines.at(i)));
            // An empty or wrongly broken line would shift all lines after it, so each one is
            // checked against its own index.
            QCOMPARE(line->y, 9750 + int(i) * height);
            QCOMPARE(line->pointSize, 13);
        }
    }

    void textPastItsAreaPushesTheRestDownOntoANewSheet()
    {
        ReportContents contents = sampleContents(true, u"地址"_s);
        const int lineCount = 60;
        QStringList findings;
        // The number makes each line unique, so findText cannot return another line in its place.
        for (int i = 0; i < lineCount; ++i)
            findings.append(u"第%1行"_s.arg(i));
        contents.findings = findings.join(u"\r\n"_s);
        const ReportGeometry geometry{28000, 1200};
        const int height = ReportLayout::lineHeight(13, 1200);
        // Texts have to end 21 mm above the end of the printable height, here at 25900.
        const int bottom = geometry.printableHeight - 2100;
        const QList<ReportElement> page = ReportLayout::build(contents, geometry);

        int firstOnNewSheet = -1;
        for (int i = 0; i < lineCount; ++i) {
            const ReportElement *line = findText(page, findings.at(i));
            QVERIFY(line);
            if (line->page == 1 && firstOnNewSheet < 0) {
                firstOnNewSheet = i;
                // A new sheet starts at the very top; the header is not repeated and leaves no
                // gap.
                QCOMPARE(line->y, 0);
            }
            if (line->page == 0)
                QVERIFY(line->y + height <= bottom);
        }
        // Whole lines only: 25900 - 9750 = 16150 is divided by the line height, and the rest stays
        // empty.
        QCOMPARE(firstOnNewSheet, (bottom - 9750) / height);
        // The impression follows the last findings line, 1 mm below it, on the new sheet.
        const ReportElement *last = findText(page, findings.last());
        const ReportElement *caption = findText(page, u"超声提示："_s);
        QCOMPARE(caption->page, 1);
        QCOMPARE(caption->y, last->y + height + 100);
        // The distance from caption to text is 600, the same as in the ordinary layout, where they
        // stand at 17400 and 18000. The section moves as one.
        QCOMPARE(findText(page, u"1、肝脏未见明显异常。"_s)->y, caption->y + 600);
        QCOMPARE(findText(page, u"（仅供疾病诊断参考，不作证明用）"_s)->page, 1);
        // The header, the picture and the logo stay on the first sheet; each sheet is drawn whole
        // before the next.
        QCOMPARE(findText(page, u"姓名"_s)->page, 0);
        QCOMPARE(ofKind(page, ReportElement::Picture).constFirst().page, 0);
        QCOMPARE(ofKind(page, ReportElement::Logo).constFirst().page, 0);
        QVERIFY(std::is_sorted(page.begin(), page.end(), [](const ReportElement &a, const ReportElement &b) {
            return a.page < b.page;
        }));
    }

    void headerAndFooterValuesFitTheirFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("physician");
        QTest::addColumn<int>("namePointSize");
        QTest::addColumn<int>("nameLines");
        QTest::addColumn<int>("addressLines");
        QTest::newRow("short values keep 13 points")
            << u"张三"_s << u"12床"_s << u"内科"_s << u"李四"_s << 13 << 1 << 1;
        // The name's field runs from 1250 to 3900, which is 2650. Six characters take 6 * 13 *
        // 2540 / 72 = 2751 at 13 points and 2540 at 12, so one step down is enough.
        QTest::newRow("six characters at 12 points")
            << u"欧阳明月清风"_s << u"12床"_s << u"内科"_s << u"李四"_s << 12 << 1 << 1;
        // Eleven characters need about 3492 even at 9 points, more than the 2650 there is, so the
        // name goes onto a second line.
        QTest::newRow("Uyghur name on two lines at 9 points")
            << u"古丽娜尔·阿布都热合曼"_s << u"城关镇幸福路12号"_s << u"乳腺甲状腺外科"_s << u"司马相如"_s
            << 9 << 2 << 1;
        QTest::newRow("very long address") << u"买买提江·阿不都克热木·艾合买提"_s
                                           << u"新疆维吾尔自治区喀什地区疏附县城关镇幸福路12号院3单元"_s
                                           << u"内科"_s << u"Dr. Abdukerim Abdurahman"_s << 9 << 2 << 4;
    }
    void headerAndFooterValuesFitTheirFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, department);
        QFETCH(QString, physician);
        QFETCH(int, namePointSize);
        QFETCH(int, nameLines);
        QFETCH(int, addressLines);
        for (bool a4 : {true, false}) {
            // The caption has three characters, so the address and department are expected at the
            // shifted columns, 10814 and 14814.
            ReportContents contents = sampleContents(a4, u"住院号"_s);
            contents.name = name;
            contents.address = address;
            contents.department = department;
            contents.referringPhysician = physician;
            contents.examiningPhysician = physician;
            // Two-digit month and day make this the widest form of the date.
            contents.date = QDate(2026, 12, 14);
            const QList<ReportElement> page = ReportLayout::build(contents, fullPage(a4));

            // Every value lies between its x and the end of its underline, nothing cut.
            struct Column {
                QString text;
                int x;
                int end;
                // The number of lines expected, or -1 where the test does not fix it.
                int lines;
            };
            const QList<Column> columns{
                {name, 1250, 3900, nameLines},  {address, 10814, 13464, addressLines},
                {department, 14814, 16630, -1}, {u"2026年12月14日"_s, 2300, 5400, 1},
                {physician, 7800, 10900, -1},   {physician, 13300, 16600, -1},
            };
            for (const Column &column : columns) {
                QString printed;
                int count = 0;
                for (const ReportElement &element : ofKind(page, ReportElement::Text)) {
                    // A text is assigned to its field by x alone, which works because each field
                    // has an x that no other text uses, and a wrapped value starts its lines at
                    // the same x.
                    if (element.x != column.x)
                        continue;
                    QVERIFY2(element.x + TextFit::widthOf(element.text, element.pointSize) <= column.end,
                             qPrintable(element.text));
                    // 9 points is the lower limit; a value that is still too wide gets more lines,
                    // not smaller letters.
                    QVERIFY(element.pointSize >= 9);
                    printed += element.text;
                    ++count;
                }
                // Header values lose their spaces; the date and the physicians are printed as read.
                const bool footer = column.x == 2300 || column.x == 7800 || column.x == 13300;
                // Joining the printed lines has to give back the whole value, so a lost or doubled
                // character at a line break fails here, as does a space dropped from a physician's
                // name.
                QCOMPARE(printed, footer ? column.text : QString(column.text).remove(u' '));
                if (column.lines > 0)
                    QCOMPARE(count, column.lines);
            }
            const QList<ReportElement> nameLinesPrinted = [&] {
                QList<ReportElement> found;
                for (const ReportElement &element : ofKind(page, ReportElement::Text))
                    if (element.x == 1250)
                        found.append(element);
                return found;
            }();
            QCOMPARE(nameLinesPrinted.first().pointSize, namePointSize);
            // A smaller value stands on the baseline of the captions' row; its second line
            // starts under the underline, and the picture moves below the last line.
            QVERIFY(nameLinesPrinted.first().y >= 1880);
            const int pictureY = ofKind(page, ReportElement::Picture).constFirst().y;
            if (nameLinesPrinted.size() > 1) {
                QVERIFY(nameLinesPrinted.at(1).y > 2430);
                QVERIFY(pictureY >= nameLinesPrinted.last().y + ReportLayout::lineHeight(9, 600));
            }
            // Short values leave the picture in its usual place; it can only move down.
            QVERIFY(pictureY >= 2590);
        }
    }

    // The page model's own boxes: each text's em box, from its bytes. No two touch and none
    // passes the end of the widest line (97 bytes of remarks at 10 points), whatever runs long.
    void nothingOverlaps_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<int>("findingsLines");
        QTest::addColumn<int>("impressionLines");
        QTest::addColumn<int>("remarksLines");
        for (bool a4 : {true, false}) {
            const QString paper = a4 ? u"A4"_s : u"16开"_s;
            // The three numbers are lines of findings, impression and remarks. They are printed
            // lines too, because each generated line is about 60 bytes wide and so is not broken
            // at 74 or at 97.
            QTest::addRow("%s, areas full", qPrintable(paper)) << a4 << 15 << 6 << 6;
            QTest::addRow("%s, findings of 20 lines", qPrintable(paper)) << a4 << 20 << 1 << 1;
            QTest::addRow("%s, impression of 10 lines", qPrintable(paper)) << a4 << 1 << 10 << 1;
            QTest::addRow("%s, remarks of 12 lines", qPrintable(paper)) << a4 << 1 << 1 << 12;
            QTest::addRow("%s, 40 lines of findings", qPrintable(paper)) << a4 << 40 << 8 << 8;
            // Long enough to need more than one sheet on either paper.
            QTest::addRow("%s, all long", qPrintable(paper)) << a4 << 90 << 30 << 30;
        }
    }
    void nothingOverlaps()
    {
        QFETCH(bool, a4);
        QFETCH(int, findingsLines);
        QFETCH(int, impressionLines);
        QFETCH(int, remarksLines);
        ReportContents contents = sampleContents(a4, u"住院号"_s);
        const auto text = [](const QString &section, int count) {
            QStringList lines;
            // Section and number make every line different, also between the three texts, so each
            // printed line can be traced to its source.
            for (int i = 0; i < count; ++i)
                lines.append(
                    u"%1第%2行：右卵巢大小约28mm×19mm，CDFI：未见异常血流信号。"_s.arg(section).arg(i));
            return lines.join(u"\r\n"_s);
        };
        contents.findings = text(u"所见"_s, findingsLines);
        contents.impression = text(u"提示"_s, impressionLines);
        contents.remarks = text(u"备注"_s, remarksLines);
        contents.name = u"古丽娜尔·阿布都热合曼"_s;
        contents.address = u"新疆维吾尔自治区喀什地区疏附县城关镇幸福路12号"_s;
        contents.date = QDate(2026, 12, 14);
        const ReportGeometry geometry{a4 ? 29700 : 27100, 1200};
        const QList<ReportElement> page = ReportLayout::build(contents, geometry);
        // The lower limit comes from the layout's own margins, as it differs between the papers.
        const int bottom = geometry.printableHeight - ReportLayout::margins(a4).y();

        QList<std::pair<int, QRect>> boxes;
        for (const ReportElement &element : ofKind(page, ReportElement::Text)) {
            // The height is that of the letters, 458 at 13 points, without the space between
            // lines. Neighbouring lines therefore do not touch when the spacing is right.
            const QRect box(element.x, element.y, TextFit::widthOf(element.text, element.pointSize),
                            element.pointSize * 2540 / 72);
            QVERIFY2(box.left() >= 0 && box.right() < TextFit::widthOf(u"a"_s.repeated(97), 10),
                     qPrintable(element.text));
            QVERIFY2(box.bottom() < bottom, qPrintable(element.text));
            // Each box is compared with those before it, which covers every pair once. Boxes on
            // different sheets may have the same coordinates and are passed over.
            for (const auto &[sheet, other] : boxes)
                QVERIFY2(sheet != element.page || !other.intersects(box), qPrintable(element.text));
            boxes.append({element.page, box});
        }
        for (const ReportElement &picture : ofKind(page, ReportElement::Picture)) {
            // The picture stays on the first sheet however long the texts are, so only the boxes
            // of sheet 0 can meet it.
            QCOMPARE(picture.page, 0);
            const QRect box(picture.x, picture.y, picture.width, picture.height);
            for (const auto &[sheet, other] : boxes)
                QVERIFY(sheet != 0 || !other.intersects(box));
        }
        // Every line of every text is there once.
        for (const QString *text : {&contents.findings, &contents.impression, &contents.remarks}) {
            // Remarks are printed smaller and hold 97 bytes a line, findings and impression 74.
            // Breaking a text at the wrong width would look for lines that were never printed.
            const int width = text == &contents.remarks ? 97 : 74;
            QStringList printed;
            for (const ReportElement &element : ofKind(page, ReportElement::Text))
                if (LineBreaker::lines(*text, width).contains(element.text))
                    printed.append(element.text);
            // Comparing the lists as a whole catches a missing line, a doubled one and a wrong
            // order alike.
            QCOMPARE(printed, LineBreaker::lines(*text, width));
        }
    }
};

// No GUI application is needed: text widths are worked out from byte counts rather than from a
// font, and QImage works without one.
QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
