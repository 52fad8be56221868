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

struct Texts {
    QString name;
    QString addressCaption;
    QString address;
    QString department;
    QString findings;
    QString impression;
    QString remarks;
    QString referringPhysician;
    QString examiningPhysician;
};

ReportContents withTexts(bool a4, const Texts &texts)
{
    ReportContents contents = sample(a4, texts.addressCaption);
    contents.name = texts.name;
    contents.address = texts.address;
    contents.department = texts.department;
    contents.findings = texts.findings;
    contents.impression = texts.impression;
    contents.remarks = texts.remarks;
    contents.referringPhysician = texts.referringPhysician;
    contents.examiningPhysician = texts.examiningPhysician;
    contents.date = QDate(2026, 12, 14);
    contents.picture = QImage(918, 358, QImage::Format_RGB32);
    contents.picture.fill(Qt::darkGray);
    contents.logo = QImage(106, 106, QImage::Format_RGB32);
    contents.logo.fill(Qt::darkRed);
    return contents;
}

// Every character the report shows, as printed: the header and footer values lose their spaces
// and the free texts their line ends.
QString everything(const ReportContents &c)
{
    const QString all = c.title + u"姓名性别年龄"_s + c.addressCaption + u"科室超声所见：超声提示：备注："_s +
                        u"检查日期送检医师检查医师"_s + c.name + c.sex + c.age + c.ageUnit + c.address +
                        c.department + c.findings + c.impression + c.remarks + u"2026年12月14日"_s +
                        c.referringPhysician + c.examiningPhysician + u"（仅供疾病诊断参考，不作证明用）"_s;
    return QString(all).remove(u' ').remove(u'\r').remove(u'\n');
}

QString sortedCharacters(QString text)
{
    std::sort(text.begin(), text.end());
    return text;
}

// The em box of a word's characters: pdftotext boxes a word from the face's ascent (1.16 em
// above the baseline) to its descent (0.288 em below); the characters' own box is the em square
// from 0.88 em above the baseline.
QRectF emBox(const PdfWord &word)
{
    const double size = (word.bottom - word.top) / 1.448;
    const double baseline = word.top + 1.16 * size;
    return QRectF(QPointF(word.left, baseline - 0.88 * size), QPointF(word.right, baseline + 0.12 * size));
}

// The words read as a person reads the sheets: sheet by sheet, line by line (words standing on
// one baseline), each line from left to right.
QString readingOrder(QList<PdfWord> words)
{
    const auto baseline = [](const PdfWord &word) {
        return word.top + 1.16 * (word.bottom - word.top) / 1.448;
    };
    std::sort(words.begin(), words.end(), [&](const PdfWord &a, const PdfWord &b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (qAbs(baseline(a) - baseline(b)) > 0.6)
            return baseline(a) < baseline(b);
        return a.left < b.left;
    });
    QString text;
    for (const PdfWord &word : words)
        text += word.text;
    return text;
}

bool isSubsequence(const QString &part, const QString &whole)
{
    qsizetype at = 0;
    for (const QChar c : part) {
        at = whole.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

QStringList imagePages(const QString &pdfFile)
{
    QProcess list;
    list.start(u"pdfimages"_s, {u"-list"_s, pdfFile});
    list.waitForFinished(60000);
    QStringList pages;
    const QStringList lines =
        QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2))
        pages.append(line.simplified().section(u' ', 0, 0));
    return pages;
}

} // namespace

Q_DECLARE_METATYPE(Texts)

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
            if (word.text == text)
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
            printedLines.append(line);
        }
        QStringList expected;
        for (const QString &line : lines)
            expected.append(QString(line).remove(u' '));
        QCOMPARE(printedLines, expected);
    }

    // Texts of every kind printed on both papers and read back: every word on the paper, no two
    // words over each other, every character once and in order, the pictures on the first sheet.
    void textsStayOnThePaper_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<int>("sheets");

        const QString measurements =
            u"子宫前位，大小约52mm×48mm×41mm，内膜厚8mm，右卵巢大小约28mm×19mm，左卵巢大小约30mm×18mm，"
            u"内见数个卵泡回声，最大约12mm×10mm。CDFI：子宫及双附件区未见异常血流信号。\r\n"
            u"Doppler: RI 0.65, PSV 35cm/s, EDV 12cm/s; 肝右叶斜径128mm，门静脉内径11mm，脾厚38mm。"_s;
        QString organs;
        for (const QString &organ : {u"肝脏"_s, u"胆囊"_s, u"胰腺"_s, u"脾脏"_s, u"右肾"_s, u"左肾"_s}) {
            organs += organ +
                      u"大小形态正常，包膜光滑，实质回声均匀，内部未见明显异常回声团块，"
                      u"管道结构走行清晰。CDFI："_s +
                      organ + u"内血流信号分布正常，未见异常血流信号，RI 0.62。\r\n"_s;
        }
        QStringList forty;
        for (int i = 1; i <= 40; ++i)
            forty.append(u"第%1行：右卵巢大小约28mm×19mm。"_s.arg(i));

        const QList<std::pair<QString, Texts>> rows{
            {u"measurements"_s,
             {u"张三"_s, u"地址"_s, u"12床"_s, u"妇科"_s, measurements,
              u"1、子宫及双附件未见明显异常。2、右侧大隐静脉、肝门部及心包未见异常，长径正常。"_s,
              u"建议3个月后复查，必要时行MRI或CT检查（Follow up in 3 months）。"_s, u"李四"_s, u"王五"_s}},
            {u"long names and address"_s,
             {u"古丽娜尔·阿布都热合曼"_s, u"地址"_s, u"新疆维吾尔自治区喀什地区疏附县城关镇幸福路12号"_s,
              u"乳腺甲状腺外科"_s, u"肝脏大小正常。"_s, u"肝脏未见异常。"_s, u"请结合临床。"_s, u"欧阳明月"_s,
              u"买买提江·阿不都克热木"_s}},
            {u"住院号 of eleven digits"_s,
             {u"买买提江·阿不都克热木·艾合买提"_s, u"住院号"_s, u"20261214001"_s, u"泌尿外科"_s,
              u"双肾大小正常。"_s, u"双肾未见异常。"_s, u""_s, u"司马相如"_s, u"Abdukerim Abdurahman"_s}},
            {u"six organs push the rest down"_s,
             {u"张三"_s, u"门诊号"_s, u"A2026121401"_s, u"内科"_s, organs, organs.left(300), measurements,
              u"李四"_s, u"王五"_s}},
            {u"forty lines of findings"_s,
             {u"张三"_s, u"床号"_s, u"12"_s, u"内科"_s, forty.join(u"\r\n"_s), u"双附件未见异常。"_s,
              u"请结合临床。"_s, u"李四"_s, u"王五"_s}},
        };
        for (bool a4 : {true, false}) {
            for (const auto &[name, texts] : rows) {
                const int sheets = name.startsWith(u"forty"_s) ? 2 : 1;
                QTest::addRow("%s, %s", a4 ? "A4" : "16开", qPrintable(name)) << a4 << texts << sheets;
            }
        }
    }
    void textsStayOnThePaper()
    {
        QFETCH(bool, a4);
        QFETCH(Texts, texts);
        QFETCH(int, sheets);
        const ReportContents contents = withTexts(a4, texts);
        const QString file = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_') + u".pdf"_s;
        const QList<PdfWord> words = print(contents, file);
        QVERIFY(!words.isEmpty());
        const QString info = pdfInfo(m_dir.filePath(file));
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+%1\\n"_s.arg(sheets))), qPrintable(info));

        // Inside the printable width: from the left margin to the end of the widest line, 97 bytes
        // of remarks at 10 points (the printer rounds the face's size to its dots, which may widen
        // a line by 0.3 mm).
        const double left = ReportLayout::margins(a4).x() / 100.0;
        const double right = left + 97 * 10 * 25.4 / 72 / 2;
        for (const PdfWord &word : words) {
            QVERIFY2(word.left >= left - 0.2 && word.right <= right + 0.5,
                     qPrintable(u"%1: %2 … %3 mm"_s.arg(word.text).arg(word.left).arg(word.right)));
        }
        // No two words over each other.
        for (qsizetype i = 0; i < words.size(); ++i) {
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const QRectF overlap = emBox(words.at(i)).intersected(emBox(words.at(j)));
                QVERIFY2(words.at(i).page != words.at(j).page || overlap.width() < 0.05 ||
                             overlap.height() < 0.05,
                         qPrintable(words.at(i).text + u" / "_s + words.at(j).text));
            }
        }
        // Every character once, and each text in order; the free texts line after line. The text
        // layer holds the characters drawn, each ideograph as itself (大, never the radical ⼤).
        const QString printed = readingOrder(words);
        QCOMPARE(sortedCharacters(printed), sortedCharacters(everything(contents)));
        for (const QString &text : {contents.findings, contents.impression, contents.remarks}) {
            const QString whole = QString(text).remove(u' ').remove(u'\r').remove(u'\n');
            QVERIFY2(printed.contains(whole), qPrintable(whole));
        }
        for (const QString &value : {contents.name, contents.address, contents.department,
                                     contents.referringPhysician, contents.examiningPhysician})
            QVERIFY2(isSubsequence(QString(value).remove(u' '), printed), qPrintable(value));
        QVERIFY(!printed.contains(QChar(0x2F24)));
        // The picture and the logo on the first sheet only.
        QCOMPARE(imagePages(m_dir.filePath(file)), QStringList({u"1"_s, u"1"_s}));
    }

    void longFindingsContinueOnASecondSheet()
    {
        ReportContents contents = sample(true, u"地址"_s);
        contents.findings = u"肝脏大小正常，形态规则。\r\n"_s.repeated(60) + u"最后一行"_s;
        QVERIFY(!print(contents, u"long.pdf"_s).isEmpty());
        QVERIFY(pdfInfo(m_dir.filePath(u"long.pdf"_s)).contains(QRegularExpression(u"Pages:\\s+2\\n"_s)));
        // The last findings line and all below the findings are on the second sheet; the header
        // stays on the first.
        QProcess secondSheet;
        secondSheet.start(u"pdftotext"_s,
                          {u"-f"_s, u"2"_s, u"-l"_s, u"2"_s, m_dir.filePath(u"long.pdf"_s), u"-"_s});
        QVERIFY(secondSheet.waitForFinished(60000));
        const QString text = QString::fromUtf8(secondSheet.readAllStandardOutput());
        QVERIFY(text.contains(u"最后一行"_s));
        QVERIFY(text.contains(u"肝胆胰脾未见明显异常。"_s));
        QVERIFY(text.contains(u"王五"_s));
        QVERIFY(text.contains(u"检查医师"_s));
        QVERIFY(!text.contains(u"超声所见："_s));
        QVERIFY(!text.contains(u"姓名"_s));
    }
};

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
