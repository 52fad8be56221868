/*
 * Clicks the export buttons in a running main window and compares the workbook that results, cell
 * by cell, with a table of expected rows. A scratch database is filled once from the samples, its
 * path goes into the settings, and one window started on it serves all the test functions. A test
 * typically sets dates, department or patient in the controls, gives the save dialog its answer in
 * advance, and then clicks. Window, dialog answer and shown messages are shared, so an answer that
 * was not used must not be left for the next test.
 */
#include "GuiTestCase.h"
#include "WorkbookReader.h"

#include "core/settings/Settings.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"
#include "gui/platform/FileDialog.h"
#include "gui/platform/MessageBox.h"
#include "gui/search/ExportController.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace
{

// One examination in the codes the store keeps. As the expected rows show, sex 1 is exported as 男,
// 2 as 女 and 0 as 未知; age unit 0 is 岁, 1 is 月 and 2 is 天. The address kind picks the column the
// address lands in: 0 for 地址, 1 for 住院号, 2 for 门诊号, 3 for 床号.
struct Sample {
    QDateTime time;
    const char16_t *name;
    int sex;
    const char16_t *age;
    int ageUnit;
    int addressKind;
    const char16_t *address;
    const char16_t *department;
};

// Saved in this order; the export keeps it.
const Sample samples[] = {
    {QDateTime(QDate(2020, 4, 30), QTime(23, 59, 59)), u"赵六", 1, u"50", 0, 0, u"江北路8号", u"内科"},
    {QDateTime(QDate(2020, 5, 1), QTime(8, 0)), u"张三", 1, u"35", 0, 0, u"人民路1号", u"内科"},
    {QDateTime(QDate(2020, 5, 1), QTime(0, 0)), u"李四", 2, u"6", 1, 1, u"Z123", u"外科"},
    {QDateTime(QDate(2020, 5, 2), QTime(10, 30)), u"王五", 0, u"3", 2, 2, u"M456", u"内科"},
    {QDateTime(QDate(2020, 5, 31), QTime(10, 30, 15)), u"张三", 1, u"36", 0, 3, u"12床", u"外科"},
    {QDateTime(QDate(2020, 6, 1), QTime(0, 5)), u"张三", 2, u"20", 0, 0, u"新村", u"儿科"},
};

// The twelve cells each sample should have in the sheet.
const QStringList expectedRows[] = {
    {u"2020年4月30日23时59分59秒"_s, u"赵六"_s, u"男"_s, u"50岁"_s, u"江北路8号"_s, u""_s, u""_s, u""_s,
     u"诊断赵六"_s, u"内科"_s, u"刘医生"_s, u"陈医生"_s},
    {u"2020年5月1日8时"_s, u"张三"_s, u"男"_s, u"35岁"_s, u"人民路1号"_s, u""_s, u""_s, u""_s, u"诊断张三"_s,
     u"内科"_s, u"刘医生"_s, u"陈医生"_s},
    {u"2020年5月1日"_s, u"李四"_s, u"女"_s, u"6月"_s, u""_s, u"Z123"_s, u""_s, u""_s, u"诊断李四"_s,
     u"外科"_s, u"刘医生"_s, u"陈医生"_s},
    {u"2020年5月2日10时30分"_s, u"王五"_s, u"未知"_s, u"3天"_s, u""_s, u""_s, u"M456"_s, u""_s, u"诊断王五"_s,
     u"内科"_s, u"刘医生"_s, u"陈医生"_s},
    {u"2020年5月31日10时30分15秒"_s, u"张三"_s, u"男"_s, u"36岁"_s, u""_s, u""_s, u""_s, u"12床"_s,
     u"诊断张三"_s, u"外科"_s, u"刘医生"_s, u"陈医生"_s},
    {u"2020年6月1日0时5分"_s, u"张三"_s, u"女"_s, u"20岁"_s, u"新村"_s, u""_s, u""_s, u""_s, u"诊断张三"_s,
     u"儿科"_s, u"刘医生"_s, u"陈医生"_s},
};

// The first row of the sheet. The order must match the cells in expectedRows, because rowsOf()
// puts both into one list that is compared as a whole.
const QStringList headers{u"日期"_s,   u"姓名"_s, u"性别"_s, u"年龄"_s,     u"地址"_s,     u"住院号"_s,
                          u"门诊号"_s, u"床号"_s, u"诊断"_s, u"送检科室"_s, u"送检医师"_s, u"检查医师"_s};

// Creates and fills the database, then names it in the settings of the run folder, so it has to
// run before the main window starts. Failures end the program with qFatal, since QVERIFY returns
// without a value and cannot stand in a function that returns a string.
QString makeDatabase(const ScratchMachine &machine)
{
    const QString path = machine.path(u"documents/export.edb"_s);
    if (!ExaminationDatabase::create(path))
        qFatal("cannot create the export database");
    ExaminationDatabase database;
    database.open(path);
    ExaminationStore store(database);
    for (const Sample &s : samples) {
        Examination e;
        e.time = s.time;
        e.name = QString::fromUtf16(s.name);
        e.sex = s.sex;
        e.age = QString::fromUtf16(s.age);
        e.ageUnit = s.ageUnit;
        e.addressKind = s.addressKind;
        e.address = QString::fromUtf16(s.address);
        e.department = QString::fromUtf16(s.department);
        // Derived from the name, so both samples called 张三 with different data still expect the
        // same 诊断张三.
        e.impression = u"诊断"_s + e.name;
        e.referringPhysician = u"刘医生"_s;
        e.examiningPhysician = u"陈医生"_s;
        if (!store.save(e))
            qFatal("cannot fill the export database");
    }
    // A long export of a year of its own, enough rows for the progress to be reported.
    QList<Examination> many;
    // Two examinations a day: i / 2 runs from 0 to 224, so the rows reach from 1 January to 13
    // August 2010. The other tests set dates in 2019 or later and never meet them.
    for (int i = 0; i < 450; ++i) {
        Examination e;
        e.time = QDateTime(QDate(2010, 1, 1).addDays(i / 2), QTime(9, 0));
        e.name = u"病人%1"_s.arg(i);
        many.append(e);
    }
    if (!store.saveAll(many))
        qFatal("cannot fill the export database");
    database.close();
    // The window finds the database through this key.
    Settings(machine.runDir()).setText(Keys::databasePath, path);
    return path;
}

} // namespace

// The two export buttons of the 记录 page, clicked with the filters set in the controls;
// the workbooks are read back with openpyxl.
class TestExport : public QObject
{
    Q_OBJECT

private:
    // Declared before the window, and so destroyed after it: the scratch folder outlives the
    // window that works in it.
    ScratchMachine m_machine;
    std::unique_ptr<MainWindow> m_window;
    // Counted up before each use, giving 导出1.xlsx, 导出2.xlsx and so on. No path is used twice, so a
    // file found at one was written by the export just clicked.
    int m_files = 0;

    QString nextPath() { return m_machine.path(u"documents/导出%1.xlsx"_s.arg(++m_files)); }

    // The order of the two dates is left to the caller; some tests pass the later one first on
    // purpose.
    void setDates(QDate one, QDate other)
    {
        control<QDateEdit>(*m_window, "时间段日期框1")->setDate(one);
        control<QDateEdit>(*m_window, "时间段日期框2")->setDate(other);
    }

    void typeDepartment(const QString &text)
    {
        // Chinese text arrives whole from the input method, as insert() puts it.
        auto *box = control<QComboBox>(*m_window, "导出科组合框");
        clickAt(box->lineEdit());
        box->lineEdit()->selectAll();
        // The key goes to whichever widget has the focus, so the click on the line edit must come
        // first. An empty text then leaves the box empty.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        box->lineEdit()->insert(text);
    }

    // Shows a patient in the record panel as a user does: searched by name and chosen.
    void showPatient(const QString &name, int nth)
    {
        auto *search = control<QLineEdit>(*m_window, "搜姓名编辑框");
        search->clear();
        search->insert(name);
        clickAt(control<QPushButton>(*m_window, "搜索按钮"));
        // A result is shown when the physician clicks it.
        auto *results = control<QTreeWidget>(*m_window, "搜索结果超级列表框");
        // visualItemRect() counts from the corner of the viewport, so the viewport is clicked and
        // not the tree itself. nth starts at 0.
        clickAt(results->viewport(), Qt::LeftButton,
                results->visualItemRect(results->topLevelItem(nth)).center());
    }

    // Clicks an export button with the next file name given to the save dialog.
    QString exportWith(const char *button)
    {
        const QString path = nextPath();
        // The answer has to be in place before the click, because the dialog is asked for while
        // the click is handled. Callers read the file as soon as this returns.
        FileDialog::setNextFileName(path);
        clickAt(control<QPushButton>(*m_window, button));
        return path;
    }

    // Builds the expected sheet: the headers, then the rows at the given indexes. The indexes
    // follow the saving order, not the time: rowsOf({1, 2}) puts 8:00 before midnight of the same
    // day, so an export sorted by time would fail.
    static QList<QStringList> rowsOf(std::initializer_list<int> samplesExported)
    {
        QList<QStringList> rows{headers};
        for (int i : samplesExported)
            rows.append(expectedRows[i]);
        return rows;
    }

private slots:
    // Runs once, before the first test. The test modes come first so that no real dialog can block
    // the run, and the database and settings are ready before the window starts.
    void initTestCase()
    {
        MessageBox::setTestMode(true);
        FileDialog::setTestMode(true);
        makeDatabase(m_machine);
        // The settings are read back after makeDatabase() has written the database path, so the
        // path is kept when the departments are added.
        m_machine.putSettings(m_machine.readSettings() + u"[sjks]\r\n内科=\r\n外科=\r\n儿科=\r\n"_s);
        m_window = m_machine.startMainWindow();
        m_window->activateWindow();
        // Typing into the department box needs keyboard focus, which an inactive window does not
        // give.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        clickAt(control<QWidget>(*m_window, "确定登录按钮"));
        clickPage(*m_window, MainWindow::Records);
    }

    // Runs before each test function and each data row. The messages are cleared because tests
    // compare the whole list, and the department returns to the first entry for tests that choose
    // none. The date boxes and the patient shown are not reset.
    void init()
    {
        MessageBox::clearShownMessages();
        control<QComboBox>(*m_window, "导出科组合框")->setCurrentIndex(0);
    }

    // Both ends of the range count as whole days. For May, sample 0 at 23:59:59 on 30 April and
    // sample 5 at 0:05 on 1 June stay out, while sample 2 at midnight on 1 May is in.
    void exportAll_data()
    {
        QTest::addColumn<QDate>("one");
        QTest::addColumn<QDate>("other");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<QStringList>>("rows");
        const QDate may1(2020, 5, 1), may31(2020, 5, 31);
        QTest::newRow("May, dates in order") << may1 << may31 << u"所有科"_s << rowsOf({1, 2, 3, 4});
        QTest::newRow("May, dates swapped") << may31 << may1 << u"所有科"_s << rowsOf({1, 2, 3, 4});
        QTest::newRow("one day, midnight included") << may1 << may1 << u"所有科"_s << rowsOf({1, 2});
        QTest::newRow("the last second of a day")
            << QDate(2020, 4, 30) << QDate(2020, 4, 30) << u"所有科"_s << rowsOf({0});
        // An empty department box filters nothing, just as 所有科 does.
        QTest::newRow("every day of some years")
            << QDate(2020, 1, 1) << QDate(2030, 1, 1) << u""_s << rowsOf({0, 1, 2, 3, 4, 5});
        // Spaces inside the word are ignored as well as those around it, so this finds the three
        // samples of 内科.
        QTest::newRow("department typed with spaces")
            << QDate(2020, 1, 1) << QDate(2020, 12, 31) << u" 内 科 "_s << rowsOf({0, 1, 3});
    }

    void exportAll()
    {
        QFETCH(QDate, one);
        QFETCH(QDate, other);
        QFETCH(QString, department);
        setDates(one, other);
        typeDepartment(department);
        const QString path = exportWith("导出全员按钮");
        // QTEST compares with the "rows" column of the current data row.
        QTEST(readWorkbook(path), "rows");
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
    }

    // Choosing from the list must filter as typing does. The three departments of the settings
    // stand behind one other entry, so 儿科 is at index 3; only sample 5 belongs to it.
    void departmentChosenFromTheList()
    {
        setDates(QDate(2020, 1, 1), QDate(2020, 12, 31));
        auto *box = control<QComboBox>(*m_window, "导出科组合框");
        QCOMPARE(box->itemText(3), u"儿科"_s);
        box->setCurrentIndex(3);
        QCOMPARE(readWorkbook(exportWith("导出全员按钮")), rowsOf({5}));
    }

    // A patient is matched by name and sex together: samples 1, 4 and 5 share the name 张三, but
    // sample 5 is female.
    void exportPatient_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<QStringList>>("rows");
        // The search lists 张三 in file order: male, male, female.
        QTest::newRow("name and sex, every department") << 0 << u"所有科"_s << rowsOf({1, 4});
        QTest::newRow("name and sex in one department") << 0 << u"外科"_s << rowsOf({4});
        QTest::newRow("the same name of the other sex") << 2 << u"所有科"_s << rowsOf({5});
    }

    void exportPatient()
    {
        QFETCH(int, shown);
        QFETCH(QString, department);
        // Later date first; the range covers samples 1, 4 and 5, so only the patient and the
        // department decide what is left out.
        setDates(QDate(2020, 6, 30), QDate(2020, 5, 1));
        typeDepartment(department);
        showPatient(u"张三"_s, shown);
        QCOMPARE(control<QLineEdit>(*m_window, "姓名记录编辑框")->text(), u"张三"_s);
        QTEST(readWorkbook(exportWith("导出此人按钮")), "rows");
    }

    void noPatientShownIsToldAndNothingIsWritten()
    {
        control<QLineEdit>(*m_window, "姓名记录编辑框")->clear();
        const QString path = exportWith("导出此人按钮");
        QVERIFY(!QFile::exists(path));
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示：|"_s + ExportController::noPatientShown});
        // The name offered by exportWith() is taken back, or a later dialog could receive it.
        FileDialog::setNextFileName({});
    }

    void noMatchingExaminationIsToldAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("导出全员") << u"导出全员按钮"_s;
        QTest::newRow("导出此人") << u"导出此人按钮"_s;
    }

    void noMatchingExaminationIsToldAndNothingIsWritten()
    {
        QFETCH(QString, button);
        // Without a patient shown, the 导出此人 button would answer with its other message.
        showPatient(u"张三"_s, 0);
        // 2019 lies between the long series of 2010 and the samples of 2020, so no row matches.
        setDates(QDate(2019, 1, 1), QDate(2019, 12, 31));
        // Emptied first, so that the check at the end can tell whether this export wrote a hint.
        control<QLabel>(*m_window, "提示透明标签")->clear();
        // The temporary byte array lives until the whole call is done, so the pointer stays valid
        // inside exportWith().
        const QString path = exportWith(button.toUtf8().constData());
        FileDialog::setNextFileName({});
        QVERIFY(!QFile::exists(path));
        QCOMPARE(MessageBox::shownMessages(), QStringList{u"提示：|没有符合条件的记录。"_s});
        QCOMPARE(control<QLabel>(*m_window, "提示透明标签")->text(), QString());
    }

    // The save dialog proposes a name of the day in the documents folder; the hint line tells
    // where the workbook went.
    void theDialogProposesANameAndTheHintLineTellsWhereTheFileIs()
    {
        setDates(QDate(2020, 5, 1), QDate(2020, 5, 31));
        const QString path = exportWith("导出全员按钮");
        const QString proposed = u"超声检查记录-%1.xlsx"_s.arg(QDate::currentDate().toString(u"yyyyMMdd"_s));
        QCOMPARE(FileDialog::lastStart(), QDir(m_machine.path(u"documents"_s)).filePath(proposed));
        QVERIFY(QFile::exists(path));
        QCOMPARE(control<QLabel>(*m_window, "提示透明标签")->text(),
                 u"已导出 4 条检查记录到 "_s + QDir::toNativeSeparators(path));
        // A pane frozen at A2 keeps row 1, the headers, in view. The date in the first row below
        // them must be a real date cell, not text.
        const WorkbookLayout layout = readWorkbookLayout(path);
        QCOMPARE(layout.frozen, u"A2"_s);
        QCOMPARE(layout.kinds.at(1).at(0), u"date"_s);
    }

    void cancelledDialogWritesNothing()
    {
        // An empty name stands for a cancelled dialog, which must pass without a message.
        FileDialog::setNextFileName({});
        clickAt(control<QPushButton>(*m_window, "导出全员按钮"));
        QCOMPARE(MessageBox::shownMessages(), QStringList{});
    }

    void aPathThatCannotBeWrittenIsToldClearly()
    {
        const QString path = m_machine.path(u"documents/没有这个文件夹/a.xlsx"_s);
        FileDialog::setNextFileName(path);
        clickAt(control<QPushButton>(*m_window, "导出全员按钮"));
        QCOMPARE(MessageBox::shownMessages(),
                 QStringList{u"提示：|无法写入文件“%1”：文件夹不存在。"_s.arg(path)});
    }

    // The export is cancelled from its own progress dialog. The file already at the chosen path
    // must keep its bytes, and no partial file may stay beside it.
    void aLongExportShowsProgressAndCancelLeavesTheOlderFile()
    {
        const QString path = m_machine.path(u"documents/旧的.xlsx"_s);
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older workbook");
        older.close();
        auto *exporter = m_window->findChild<ExportController *>();
        QVERIFY(exporter);
        // With no delay the progress dialog opens even though 450 rows are written quickly.
        exporter->setProgressDelay(0);
        setDates(QDate(2010, 1, 1), QDate(2011, 12, 31));
        QString label;
        // Registered before the click, which does not return until the export has ended. The label
        // is read before the cancel button is clicked.
        whenDialogOpens([&label](QDialog &dialog) {
            auto *progress = qobject_cast<QProgressDialog *>(&dialog);
            QVERIFY(progress);
            label = progress->labelText();
            clickAt(progress->findChild<QPushButton *>());
        });
        FileDialog::setNextFileName(path);
        clickAt(control<QPushButton>(*m_window, "导出全员按钮"));
        // Restored before the comparisons, so a failing one does not leave the delay at 0 for the
        // shared window.
        exporter->setProgressDelay(1000);
        QCOMPARE(label, u"已写入 400 行，共 450 行"_s);
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("older workbook"));
        // Looks for hidden files whose names start with a dot and contain 旧的. The older workbook
        // has no leading dot and is not counted.
        const QStringList left =
            QDir(m_machine.path(u"documents"_s)).entryList({u".*旧的*"_s}, QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{});
    }
};

GUI_TEST_MAIN(TestExport)
#include "tst_export.moc"
