#include "core/report/LineBreaker.h"
#include "core/report/ReportLayout.h"
#include "gui/report/ReportPrinter.h"

#include "PdfText.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

constexpr double mmPerPoint = 25.4 / 72.0;

ReportContents sample(bool a4, const QString &caption)
{
    ReportContents contents;
    contents.title = u"超声影像报告单"_s;
    contents.paperA4 = a4;
    contents.name = u"张三"_s;
    contents.sex = u"男"_s;
    contents.age = u"45"_s;
    contents.ageUnit = u"岁"_s;
    contents.addressCaption = caption;
    contents.address = u"12床"_s;
    contents.department = u"内科"_s;
    contents.findings = u"肝脏大小正常，形态规则，包膜光滑，实质回声均匀，血管走行清晰。门静脉内 CDFI示血流，"
                        u"胆总管内径 4mm。胆囊大小形态正常，壁光滑，腔内未见异常回声。\r\n"
                        u"胰腺大小形态正常，实质回声均匀，主胰管未见扩张。脾脏大小正常，实质回声均匀。"_s;
    contents.impression = u"肝胆胰脾未见明显异常。"_s;
    contents.remarks = u"请结合临床。"_s;
    contents.date = QDate(2018, 6, 16);
    contents.referringPhysician = u"李四"_s;
    contents.examiningPhysician = u"王五"_s;
    return contents;
}

} // namespace

// A report page printed to a PDF file and read back word by word: the places on paper are
// those of the page model, in millimetres.
class TestReportPdf : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QList<PdfWord> print(const ReportContents &contents, const QString &name)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(name));
        if (!ReportPrinter::printOn(printer, contents))
            return {};
        return pdfWords(m_dir.filePath(name));
    }

    static const PdfWord *find(const QList<PdfWord> &words, const QString &text)
    {
        for (const PdfWord &word : words) {
            if (glyphKey(word.text) == glyphKey(text))
                return &word;
        }
        return nullptr;
    }

private slots:
    void placesOnPaper_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<QString>("caption");
        QTest::newRow("A4, 地址") << true << u"地址"_s;
        QTest::newRow("A4, 住院号") << true << u"住院号"_s;
        QTest::newRow("16开, 地址") << false << u"地址"_s;
        QTest::newRow("16开, 门诊号") << false << u"门诊号"_s;
    }
    void placesOnPaper()
    {
        QFETCH(bool, a4);
        QFETCH(QString, caption);
        const ReportContents contents = sample(a4, caption);
        const QList<PdfWord> words = print(contents, QString::fromUtf8(QTest::currentDataTag()) + u".pdf"_s);
        QVERIFY(!words.isEmpty());
        const QPoint margin = ReportLayout::margins(a4);
        const ReportGeometry geometry{a4 ? 29700 : 27100, 1200};

        // Each text of the model is a word on paper, with its left edge at the model's x and
        // the top of its em box at the model's y.
        int checked = 0;
        for (const ReportElement &element : ReportLayout::build(contents, geometry)) {
            if (element.kind != ReportElement::Text || element.text.contains(u' '))
                continue;
            const PdfWord *word = find(words, element.text);
            QVERIFY2(word, qPrintable(element.text));
            const double size = element.pointSize * mmPerPoint;
            QVERIFY2(qAbs(word->left - (margin.x() + element.x) / 100.0) < 0.2,
                     qPrintable(u"%1: %2"_s.arg(element.text).arg(word->left)));
            // pdftotext boxes a word from the face's ascent to its descent around the baseline.
            const double baseline = (margin.y() + element.y) / 100.0 + 0.88 * size;
            QVERIFY2(qAbs(word->bottom - word->top - 1.448 * size) < 0.1 * size, qPrintable(element.text));
            QVERIFY2(qAbs(word->top + 1.16 * size - baseline) < 0.2,
                     qPrintable(u"%1: top %2, baseline %3"_s.arg(element.text).arg(word->top).arg(baseline)));
            ++checked;
        }
        QVERIFY(checked > 20);

        // The title is centred on 83.5 mm from the margin.
        const PdfWord *title = find(words, contents.title);
        QVERIFY(title);
        QVERIFY2(qAbs((title->left + title->right) / 2 - (margin.x() + 8350) / 100.0) < 0.5,
                 qPrintable(u"%1 … %2"_s.arg(title->left).arg(title->right)));
    }

    void findingsWrapWhereTheBreakerSays()
    {
        const ReportContents contents = sample(true, u"地址"_s);
        const QList<PdfWord> words = print(contents, u"findings.pdf"_s);
        const QStringList lines = LineBreaker::lines(contents.findings, ReportLayout::findingsWidth);
        // "CDFI" crosses the width and moves whole to the second line.
        QVERIFY(lines.size() >= 4);
        QVERIFY(lines.at(1).startsWith(u"CDFI"_s));
        // The printed findings, line by line: the words between the findings caption and the
        // impression caption, grouped by their height on the paper and read from left to right.
        QList<PdfWord> findings;
        for (const PdfWord &word : words) {
            if (word.top > 21 + 95 && word.top < 21 + 170)
                findings.append(word);
        }
        std::sort(findings.begin(), findings.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.top < b.top; });
        QList<QList<PdfWord>> rows;
        for (const PdfWord &word : findings) {
            if (rows.isEmpty() || word.top - rows.last().first().top > 1.0)
                rows.append(QList<PdfWord>());
            rows.last().append(word);
        }
        QStringList printedLines;
        for (QList<PdfWord> &row : rows) {
            std::sort(row.begin(), row.end(),
                      [](const PdfWord &a, const PdfWord &b) { return a.left < b.left; });
            QString line;
            for (const PdfWord &word : row)
                line += word.text;
            printedLines.append(glyphKey(line));
        }
        QStringList expected;
        for (const QString &line : lines)
            expected.append(glyphKey(QString(line).remove(u' ')));
        QCOMPARE(printedLines, expected);
    }

    void longFindingsContinueOnASecondSheet()
    {
        ReportContents contents = sample(true, u"地址"_s);
        contents.findings = u"肝脏大小正常，形态规则。\r\n"_s.repeated(60) + u"最后一行"_s;
        QVERIFY(!print(contents, u"long.pdf"_s).isEmpty());
        QVERIFY(pdfInfo(m_dir.filePath(u"long.pdf"_s)).contains(QRegularExpression(u"Pages:\\s+2\\n"_s)));
        // The last findings line and all that is drawn after the findings are on the second sheet;
        // the captions, drawn before them, stay on the first.
        QProcess secondSheet;
        secondSheet.start(u"pdftotext"_s,
                          {u"-f"_s, u"2"_s, u"-l"_s, u"2"_s, m_dir.filePath(u"long.pdf"_s), u"-"_s});
        QVERIFY(secondSheet.waitForFinished(60000));
        const QString text = glyphKey(QString::fromUtf8(secondSheet.readAllStandardOutput()));
        QVERIFY(text.contains(glyphKey(u"最后一行"_s)));
        QVERIFY(text.contains(glyphKey(u"肝胆胰脾未见明显异常。"_s)));
        QVERIFY(text.contains(glyphKey(u"王五"_s)));
        QVERIFY(!text.contains(glyphKey(u"超声所见："_s)));
        QVERIFY(!text.contains(glyphKey(u"检查医师"_s)));
    }
};

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
