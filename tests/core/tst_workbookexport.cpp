/*
 * Writes small tables through WorkbookExport::write into a temporary folder and reads the finished
 * files back: readWorkbook gives the cell texts, readWorkbookLayout the cell kinds, column widths
 * and frozen pane. The tests share m_folder, which init() clears of files before each of them, so
 * a test can compare the whole folder listing with the one file it expects and notice anything
 * left beside it. Besides the contents, the outcome of a write is checked for finished, cancelled
 * and refused exports, and the progress callback for the counts it is given.
 */
#include "WorkbookReader.h"

#include "core/search/DateText.h"
#include "core/search/WorkbookExport.h"
#include "core/text/GbkWidth.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Workbooks written beside the chosen path and moved into place, read back with openpyxl.
class TestWorkbookExport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    const QStringList m_headers{u"日期"_s, u"姓名"_s, u"诊断"_s};

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // An empty result stands both for a file that cannot be opened and for one without content, so
    // compare it only after a write is known to have succeeded.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList filesInFolder() const
    {
        // Hidden files are listed too, so a temporary file with a leading dot would show up.
        // Subfolders are not in the list.
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The header row is not in the count: a workbook written from manyRows(3) reads back as 4
    // rows. The dates here are plain strings, not QDateTime values.
    QList<QVariantList> manyRows(int count) const
    {
        QList<QVariantList> rows;
        for (int i = 0; i < count; ++i)
            rows.append({u"2020年1月1日"_s, u"病人%1"_s.arg(i), u"未见异常"_s});
        return rows;
    }

private slots:
    void init()
    {
        // Removes files only; a test that makes a subfolder has to remove it itself.
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
    }

    void rowsReadBackAsWritten()
    {
        // The CR LF in the first row must come back as a single LF. The second row has a time of
        // midnight, an empty cell and the five characters that XML markup reserves.
        const QList<QVariantList> rows{
            {QDateTime(QDate(2018, 3, 1), QTime(9, 30)), u"张一"_s, u"1.脂肪肝\r\n2.胆囊结石"_s},
            {QDateTime(QDate(2018, 3, 2), QTime(0, 0)), u""_s, u"<&\"'>"_s}};
        const auto result = WorkbookExport::write(path(u"导出.xlsx"_s), m_headers, rows);
        QCOMPARE(result.outcome, WorkbookExport::Outcome::Written);
        const QList<QStringList> expected{m_headers,
                                          {u"2018年3月1日9时30分"_s, u"张一"_s, u"1.脂肪肝\n2.胆囊结石"_s},
                                          {u"2018年3月2日"_s, u""_s, u"<&\"'>"_s}};
        QCOMPARE(readWorkbook(path(u"导出.xlsx"_s)), expected);
        QCOMPARE(filesInFolder(), QStringList{u"导出.xlsx"_s});
    }

    // A date cell shows the date text of the search through its number format.
    void datesAreDateCellsShowingTheDateText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::newRow("midnight") << QTime(0, 0);
        QTest::newRow("hour") << QTime(9, 0);
        QTest::newRow("minutes") << QTime(9, 5);
        // A zero between two filled fields: the minutes are 0 while the seconds are not.
        QTest::newRow("seconds") << QTime(23, 0, 7);
        // Hour 0 alone must not be taken for a date without a time.
        QTest::newRow("minutes after midnight") << QTime(0, 30);
    }

    void datesAreDateCellsShowingTheDateText()
    {
        QFETCH(QTime, time);
        const QDateTime when(QDate(2020, 12, 1), time);
        QCOMPARE(WorkbookExport::write(path(u"d.xlsx"_s), m_headers, {{when, u"张一"_s, u"a"_s}}).outcome,
                 WorkbookExport::Outcome::Written);
        // Row 0 holds the headers, so the first data row is at index 1. The expected text comes
        // from DateText itself, which ties the number format of the cell to the text used
        // elsewhere.
        QCOMPARE(readWorkbook(path(u"d.xlsx"_s)).at(1).at(0), DateText::of(when));
        // A text cell with the same words would pass the comparison above; only the kind tells a
        // real date from it.
        QCOMPARE(readWorkbookLayout(path(u"d.xlsx"_s)).kinds.at(1).at(0), u"date"_s);
    }

    // XML 1.0 holds no U+FFFE, U+FFFF, half surrogate pair or control character but tab, LF and
    // CR: a cell loses them, and the workbook opens.
    void charactersAWorkbookCannotHoldAreLeftOut()
    {
        // U+10400 takes two UTF-16 units, D801 and DC00. As a whole pair it has to stay, so
        // surrogates cannot simply all be dropped.
        const QString kept = u"肝\t囊"_s + QString::fromUcs4(U"\U00010400") + u"肿"_s;
        // The high surrogate D800 is followed by U+0001 and not by a low one, which makes it a
        // half pair; the tab between the two noncharacters is kept.
        QString text =
            u"肝\uFFFE\t\uFFFF囊"_s + QString::fromUcs4(U"\U00010400") + QChar(0xd800) + u"\x01\x0b\x1f肿"_s;
        // A low surrogate with no high one before it, at the very end of the text.
        text += QChar(0xdc00);
        QCOMPARE(WorkbookExport::write(path(u"x.xlsx"_s), m_headers, {{u"\uFFFF"_s, u"张\uFFFE一"_s, text}})
                     .outcome,
                 WorkbookExport::Outcome::Written);
        const QList<QStringList> expected{m_headers, {u""_s, u"张一"_s, kept}};
        QCOMPARE(readWorkbook(path(u"x.xlsx"_s)), expected);
    }

    // Columns as wide as their widest line, up to a limit; several lines or a longer text wrap;
    // the header row stays in view.
    void theSheetIsLaidOutForReading()
    {
        // 80 characters at two digits each come to 160, so the third column is expected at the
        // limit and not at the width of its text.
        const QString longText(80, u'超');
        const QList<QVariantList> rows{
            {QDateTime(QDate(2018, 3, 1), QTime(9, 30, 5)), u"欧阳小明"_s, u"1.脂肪肝\r\n2.胆囊结石"_s},
            {QDateTime(QDate(2018, 3, 2), QTime(0, 0)), u"Li"_s, longText},
            {QDateTime(), u""_s, u"a"_s}};
        QCOMPARE(WorkbookExport::write(path(u"l.xlsx"_s), m_headers, rows).outcome,
                 WorkbookExport::Outcome::Written);
        const WorkbookLayout layout = readWorkbookLayout(path(u"l.xlsx"_s));
        // One cell wraps because of its line break, the next because of its length, while the
        // short "a" stays plain text. An invalid QDateTime and an empty string both give a cell
        // without a kind.
        const QList<QStringList> kinds{{u"text"_s, u"text"_s, u"text"_s},
                                       {u"date"_s, u"text"_s, u"wrap"_s},
                                       {u"date"_s, u"text"_s, u"wrap"_s},
                                       {u""_s, u""_s, u"text"_s}};
        QCOMPARE(layout.kinds, kinds);
        // Freezing at A2 keeps row 1 in view and no column.
        QCOMPARE(layout.frozen, u"A2"_s);
        QCOMPARE(layout.widths.size(), 3);
        // Wide enough for the widest line, in the widths of the sheet's default font (a Chinese
        // character two digits wide), and no wider than that and a margin.
        const int needed[] = {GbkWidth::of(u"2018年3月1日9时30分5秒"_s), GbkWidth::of(u"欧阳小明"_s),
                              WorkbookExport::widestColumn};
        for (int column = 0; column < 3; ++column) {
            QVERIFY2(layout.widths.at(column) >= needed[column], qPrintable(QString::number(column)));
            QVERIFY2(layout.widths.at(column) <= needed[column] + 3, qPrintable(QString::number(column)));
        }
    }

    void aTextLongerThanACellIsCutAtTheCellsLimit()
    {
        // A cell holds at most 32767 characters. Each 超 is one UTF-16 unit, so left(32767) drops
        // the last 7233 of the 40000.
        const QString longText(40000, u'超');
        QCOMPARE(WorkbookExport::write(path(u"long.xlsx"_s), m_headers, {{u"a"_s, u"b"_s, longText}}).outcome,
                 WorkbookExport::Outcome::Written);
        QCOMPARE(readWorkbook(path(u"long.xlsx"_s)).at(1).at(2), longText.left(32767));
    }

    void anOlderFileIsReplacedInOneStep()
    {
        const QString target = path(u"old.xlsx"_s);
        // The old content is no workbook at all, so four readable rows afterwards can come only
        // from a full replacement.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older workbook");
        // Closing puts the text on disk and frees the file; on Windows an open handle can keep it
        // from being replaced.
        old.close();
        QCOMPARE(WorkbookExport::write(target, m_headers, manyRows(3)).outcome,
                 WorkbookExport::Outcome::Written);
        QCOMPARE(readWorkbook(target).size(), 4);
        QCOMPARE(filesInFolder(), QStringList{u"old.xlsx"_s});
    }

    void progressCountsRowsWrittenOfRowsFound()
    {
        QList<int> written;
        const auto result =
            WorkbookExport::write(path(u"p.xlsx"_s), m_headers, manyRows(450), [&](int done, int total) {
                written.append(done);
                // Returning false cancels the export, so a wrong total would show up as a
                // different outcome below.
                return total == 450;
            });
        QCOMPARE(result.outcome, WorkbookExport::Outcome::Written);
        // One report before the first row, one after every 200 rows and one at the end for the
        // remaining 50.
        QCOMPARE(written, (QList<int>{0, 200, 400, 450}));
    }

    void aCancelledExportLeavesTheOlderFileWholeAndNoPartialFile()
    {
        const QString target = path(u"kept.xlsx"_s);
        QCOMPARE(WorkbookExport::write(target, m_headers, manyRows(2)).outcome,
                 WorkbookExport::Outcome::Written);
        const QByteArray before = contents(target);
        // With a report every 200 rows the callback agrees at 0 and 200 and refuses at 400, when
        // part of the new workbook has already been produced.
        const auto result = WorkbookExport::write(target, m_headers, manyRows(1000),
                                                  [](int done, int) { return done < 400; });
        QCOMPARE(result.outcome, WorkbookExport::Outcome::Cancelled);
        // Compared byte by byte with the two-row workbook, so a rewrite with equal cells would not
        // be enough.
        QCOMPARE(contents(target), before);
        QCOMPARE(filesInFolder(), QStringList{u"kept.xlsx"_s});
    }

    void pathsThatCannotBeWrittenAreRefused_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("folder missing") << u"no such folder/a.xlsx"_s;
        QTest::newRow("a folder by that name") << u"folder.xlsx"_s;
    }

    void pathsThatCannotBeWrittenAreRefused()
    {
        QFETCH(QString, relative);
        // Made for both data rows, though only the second aims at it. The listing below counts
        // files alone, so this folder does not disturb it.
        QDir(m_folder.path()).mkdir(u"folder.xlsx"_s);
        const auto result = WorkbookExport::write(path(relative), m_headers, manyRows(1));
        QCOMPARE(result.outcome, WorkbookExport::Outcome::NotWritable);
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(filesInFolder().isEmpty());
        // init() leaves folders in place, so this one has to go here.
        QDir(path(u"folder.xlsx"_s)).removeRecursively();
    }
};

// Runs without a GUI, so no display is needed. The .moc include after it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWorkbookExport)
#include "tst_workbookexport.moc"
