#include "WorkbookReader.h"

#include "core/search/WorkbookExport.h"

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

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList filesInFolder() const
    {
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QList<QStringList> manyRows(int count) const
    {
        QList<QStringList> rows;
        for (int i = 0; i < count; ++i)
            rows.append({u"2020年1月1日"_s, u"病人%1"_s.arg(i), u"未见异常"_s});
        return rows;
    }

private slots:
    void init()
    {
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
    }

    void rowsReadBackAsWritten()
    {
        const QList<QStringList> rows{{u"2018年3月1日9时30分"_s, u"张一"_s, u"1.脂肪肝\r\n2.胆囊结石"_s},
                                      {u"2018年3月2日"_s, u""_s, u"<&\"'>"_s}};
        const auto result = WorkbookExport::write(path(u"导出.xlsx"_s), m_headers, rows);
        QCOMPARE(result.outcome, WorkbookExport::Outcome::Written);
        const QList<QStringList> expected{m_headers,
                                          {u"2018年3月1日9时30分"_s, u"张一"_s, u"1.脂肪肝\n2.胆囊结石"_s},
                                          {u"2018年3月2日"_s, u""_s, u"<&\"'>"_s}};
        QCOMPARE(readWorkbook(path(u"导出.xlsx"_s)), expected);
        QCOMPARE(filesInFolder(), QStringList{u"导出.xlsx"_s});
    }

    void aTextLongerThanACellIsCutAtTheCellsLimit()
    {
        const QString longText(40000, u'超');
        QCOMPARE(WorkbookExport::write(path(u"long.xlsx"_s), m_headers, {{u"a"_s, u"b"_s, longText}}).outcome,
                 WorkbookExport::Outcome::Written);
        QCOMPARE(readWorkbook(path(u"long.xlsx"_s)).at(1).at(2), longText.left(32767));
    }

    void anOlderFileIsReplacedInOneStep()
    {
        const QString target = path(u"old.xlsx"_s);
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older workbook");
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
                return total == 450;
            });
        QCOMPARE(result.outcome, WorkbookExport::Outcome::Written);
        QCOMPARE(written, (QList<int>{0, 200, 400, 450}));
    }

    void aCancelledExportLeavesTheOlderFileWholeAndNoPartialFile()
    {
        const QString target = path(u"kept.xlsx"_s);
        QCOMPARE(WorkbookExport::write(target, m_headers, manyRows(2)).outcome,
                 WorkbookExport::Outcome::Written);
        const QByteArray before = contents(target);
        const auto result = WorkbookExport::write(target, m_headers, manyRows(1000),
                                                  [](int done, int) { return done < 400; });
        QCOMPARE(result.outcome, WorkbookExport::Outcome::Cancelled);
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
        QDir(m_folder.path()).mkdir(u"folder.xlsx"_s);
        const auto result = WorkbookExport::write(path(relative), m_headers, manyRows(1));
        QCOMPARE(result.outcome, WorkbookExport::Outcome::NotWritable);
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(filesInFolder().isEmpty());
        QDir(path(u"folder.xlsx"_s)).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestWorkbookExport)
#include "tst_workbookexport.moc"
