#include "core/report/LineBreaker.h"
#include "core/report/ReportLayout.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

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
    return {a4 ? 29700 : 27100, 600};
}

const ReportElement *findText(const QList<ReportElement> &elements, const QString &text)
{
    for (const ReportElement &element : elements) {
        if (element.kind == ReportElement::Text && element.text == text)
            return &element;
    }
    return nullptr;
}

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
        QTest::newRow("default title") << u"超声影像报告单"_s << 5375 << 24;
        QTest::newRow("hospital title") << u"XX医院超声影像报告单"_s << 4100 << 24;
        QTest::newRow("26 bytes") << u"一二三四五六七八九十一二三"_s << 8350 - 26 * 850 / 4 << 24;
        QTest::newRow("27 bytes") << u"一二三四五六七八九十一二三A"_s << 8350 - 27 * 660 / 4 << 19;
        QTest::newRow("ascii counts one byte") << u"ABC"_s << 8350 - 3 * 850 / 4 << 24;
        QTest::newRow("very long title truncates toward zero")
            << u"超"_s.repeated(60) << 8350 - 120 * 660 / 4 << 19;
    }
    void titles()
    {
        QFETCH(QString, title);
        QFETCH(int, x);
        QFETCH(int, pointSize);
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

    void positions_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("departmentCaptionX");
        QTest::addColumn<int>("addressX");
        QTest::addColumn<QStringList>("expectedUnderlines");
        const QString header = u"1050-3900@2430,5050-6400@2430,7550-8900@2430,"_s;
        QTest::newRow("A4, 地址") << true << u"地址"_s << 13000 << 10250
                                  << (header + u"10100-12900@2430,14100-16630@2430,"
                                               u"2100-5400@24410,7600-10900@24410,13100-16600@24410"_s)
                                         .split(u',');
        QTest::newRow("A4, 住院号") << true << u"住院号"_s << 13564 << 10814
                                    << (header + u"10664-13464@2430,14664-16630@2430,"
                                                 u"2100-5400@24410,7600-10900@24410,13100-16600@24410"_s)
                                           .split(u',');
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
        const int footer = a4 ? 23860 : 23160;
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
            {u"(仅供疾病诊断参考，不作证明用）"_s, 1500, a4 ? 24680 : 23980, 12, false},
            {u"仅供参考。"_s, 0, a4 ? 21510 : 21010, 10, false},
        };
        // The texts come in the drawing order, right after the title.
        const QList<ReportElement> texts = ofKind(page, ReportElement::Text).mid(1);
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
        QCOMPARE(QRect(page.at(last).x, page.at(last).y, page.at(last).width, page.at(last).height),
                 QRect(0, a4 ? -300 : -200, 1500, 1500));
        QCOMPARE(page.at(last - 1).kind, ReportElement::Picture);
        QCOMPARE(QRect(page.at(last - 1).x, page.at(last - 1).y, page.at(last - 1).width,
                       page.at(last - 1).height),
                 QRect(30, 2590, 16614, 6476));
        QCOMPARE(page.at(last - 2).kind, ReportElement::Underline);
    }

    void recordReportKeepsTheExaminerOnTheFooterLine()
    {
        for (bool a4 : {true, false}) {
            ReportContents contents = sampleContents(a4, u"地址"_s);
            contents.kind = ReportContents::RecordReport;
            const QList<ReportElement> page = ReportLayout::build(contents, fullPage(a4));
            QCOMPARE(findText(page, u"王五"_s)->y, a4 ? 23860 : 23160);
            QCOMPARE(findText(page, u"李 四"_s)->y, a4 ? 23860 : 23160);
        }
    }

    void captionOfAnotherLengthHidesTheDepartmentColumns()
    {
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
        contents.picture = QImage();
        contents.logo = QImage();
        const QList<ReportElement> page = ReportLayout::build(contents, fullPage(true));
        QVERIFY(ofKind(page, ReportElement::Picture).isEmpty());
        QVERIFY(ofKind(page, ReportElement::Logo).isEmpty());
    }

    void findingsLinesFollowTheBreaker()
    {
        ReportContents contents = sampleContents(true, u"地址"_s);
        contents.findings =
            u"肝脏大小正常，形态规则，包膜光滑，实质回声均匀，CDFI：肝内血流信号未见异常。\r\n"
            u"胆囊大小 65mm×25mm，壁光滑，腔内未见异常回声。"_s.repeated(2);
        const int height = ReportLayout::lineHeight(13, 600);
        QCOMPARE(height, 458 + 8);
        const QStringList lines = LineBreaker::lines(contents.findings, 74);
        QVERIFY(lines.size() >= 5);
        const QList<ReportElement> page = ReportLayout::build(contents, fullPage(true));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const ReportElement *line = findText(page, lines.at(i));
            QVERIFY2(line, qPrintable(lines.at(i)));
            QCOMPARE(line->y, 9750 + int(i) * height);
            QCOMPARE(line->pointSize, 13);
        }
    }

    void textPastTheBottomContinuesOnANewSheet()
    {
        ReportContents contents = sampleContents(true, u"地址"_s);
        const int lineCount = 60;
        QStringList findings;
        for (int i = 0; i < lineCount; ++i)
            findings.append(u"第%1行"_s.arg(i));
        contents.findings = findings.join(u"\r\n"_s);
        const ReportGeometry geometry{28000, 1200};
        const int height = ReportLayout::lineHeight(13, 1200);
        const int bottom = geometry.printableHeight - 2100;
        const QList<ReportElement> page = ReportLayout::build(contents, geometry);

        int firstOnNewSheet = -1;
        for (int i = 0; i < lineCount; ++i) {
            const ReportElement *line = findText(page, findings.at(i));
            QVERIFY(line);
            if (line->page == 1 && firstOnNewSheet < 0) {
                firstOnNewSheet = i;
                QCOMPARE(line->y, 0);
            }
            if (line->page == 0)
                QVERIFY(line->y + height <= bottom);
        }
        QCOMPARE(firstOnNewSheet, (bottom - 9750) / height);
        // The lines run over the impression's place on the first sheet, as printed.
        QVERIFY(findText(page, findings.at(20))->y > 17400);
        // Whatever is drawn after the break lands on the new sheet, at its own place.
        QCOMPARE(findText(page, u"1、肝脏未见明显异常。"_s)->page, 1);
        QCOMPARE(findText(page, u"1、肝脏未见明显异常。"_s)->y, 18000);
        QCOMPARE(page.last().page, 1);
        QCOMPARE(findText(page, u"超声提示："_s)->page, 0);
    }
};

QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
