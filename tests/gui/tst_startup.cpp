/*
 * Starts the main window on a ScratchMachine, which supplies its own run, temp, desktop and
 * documents folders, and checks what the window shows and what it leaves on disk. Where a test
 * needs settings or a database, it lays them down before the window starts, because the controls
 * are expected to carry the values as soon as startMainWindow returns. Controls are then read by
 * object name and the folders are searched for files written, corrected or removed. The same
 * set.dll is input for some tests and output for others.
 */
#include "GuiTestCase.h"
#include "StoreTestSupport.h"

#include "core/platform/SingleInstanceLock.h"
#include "core/settings/Settings.h"
#include "gui/platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

// Each test makes its own ScratchMachine, so no settings, lock or database pass from one test to
// the next. The machine is declared before the window and is therefore destroyed after it: the
// folders outlast the window that uses them.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void emptyRunDirectoryGivesEveryDefault()
    {
        ScratchMachine machine;
        const auto window = machine.startMainWindow();
        QCOMPARE(window->windowTitle(), u"Veltrane超声工作站 V2.0"_s);
        QVERIFY(window->isVisible());

        const auto *pages = control<QTabWidget>(*window, "高级选择夹1");
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->count(), 6);
        // Pages 1 to 4 are locked after a start; only the first and the last of the six can be
        // opened until the others are unlocked.
        for (int page : {1, 2, 3, 4})
            QVERIFY(!pages->isTabEnabled(page));
        QVERIFY(pages->isTabEnabled(0));
        QVERIFY(pages->isTabEnabled(5));

        // With no password stored the field carries a readable notice, so it must not mask its
        // text. When dlmm is set, the next test expects the reverse: a masked field that starts
        // empty.
        const auto *password = control<QLineEdit>(*window, "登陆码编辑框");
        QCOMPARE(password->text(), u"尚未设密码可直接登录"_s);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QCOMPARE(control<QLineEdit>(*window, "数据库编辑框")->text(), u"数据库未指定"_s);
        for (const char *name :
             {"数据库标签", "数据库编辑框", "新建数据库按钮", "浏览数据库按钮", "首次标签"})
            QVERIFY2(control<QWidget>(*window, name)->isVisible(), name);
        QVERIFY(!control<QWidget>(*window, "升级数据库标签")->isVisible());

        QCOMPARE(control<QLineEdit>(*window, "报告单标题编辑框")->text(), u"XX医院超声影像报告单"_s);
        QCOMPARE(control<QComboBox>(*window, "报告单纸张组合框")->currentText(), u"16开纸"_s);
        QCOMPARE(control<QComboBox>(*window, "报告类型组合框")->currentText(), u"彩超报告"_s);
        QCOMPARE(control<QComboBox>(*window, "字体大小组合框")->currentText(), u"默认 10磅"_s);
        QCOMPARE(control<QPlainTextEdit>(*window, "超声所见编辑框")->font().pointSize(), 10);
        QVERIFY(control<QRadioButton>(*window, "采集卡取图单选框")->isChecked());
        QVERIFY(!control<QRadioButton>(*window, "视频框取图单选框")->isChecked());
        QCOMPARE(control<QComboBox>(*window, "送检科室组合框")->count(), 0);
        // One entry even without departments: this list has the fixed item 所有科 in front, which the
        // other department lists do not.
        QCOMPARE(control<QComboBox>(*window, "导出科组合框")->count(), 1);
        QCOMPARE(control<QComboBox>(*window, "检查医师组合框")->count(), 0);

        // The region bars stand just outside the default region.
        QCOMPARE(control<QWidget>(*window, "左标签")->x(), 6);
        QCOMPARE(control<QWidget>(*window, "右标签")->x(), 469);
        QCOMPARE(control<QWidget>(*window, "上标签")->y(), 37);
        QCOMPARE(control<QWidget>(*window, "下标签")->y(), 385);

        // A start without set.dll must not create one, so the defaults seen above exist only in
        // the window. A file with a region out of range is different:
        // outOfRangeRegionIsWrittenBack expects that one to be changed.
        QVERIFY2(!QFile::exists(QDir(machine.runDir()).filePath(u"set.dll"_s)),
                 "start-up writes no settings");
        QVERIFY(QFile::exists(machine.path(u"desktop/Veltrane超声工作站.desktop"_s)));
        QVERIFY(QFile::exists(QDir(machine.path(u"temp"_s)).filePath(SingleInstanceLock::fileName())));
    }

    // The values differ from the defaults checked above, so a control that misses its setting
    // still shows the default and fails.
    void everySettingReachesItsControl()
    {
        ScratchMachine machine;
        // In a list § ends each name, so 张三§李四§ gives two physicians, with 李四 at index 1. A
        // department with nothing after its equals sign still counts, so 内科 has to appear. The
        // database path is stored without an extension and shown with .edb added.
        machine.putSettings(
            u"[set]\r\nztdx=14\r\nbgdbt=人民医院超声影像报告单\r\nbgdzz=1\r\nbgdlx=1\r\njtqzb=10\r\n"
            "jtqkd=300\r\njtqdb=20\r\njtqgd=200\r\ncjfs=1\r\n[jcys]\r\njcysxm=张三§李四§\r\n"
            "dlmm=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\r\n[sjk]\r\nsjkdz=D:\\超声\\2018\r\n"
            "[sjks]\r\n外科=王§\r\n内科=\r\n[BZTP]\r\nbztp=不显\r\n"_s);
        const auto window = machine.startMainWindow();

        const auto *password = control<QLineEdit>(*window, "登陆码编辑框");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(password->text().isEmpty());
        QCOMPARE(control<QLineEdit>(*window, "数据库编辑框")->text(), u"D:\\超声\\2018.edb"_s);
        for (const char *name :
             {"数据库标签", "数据库编辑框", "新建数据库按钮", "浏览数据库按钮", "首次标签"})
            QVERIFY2(!control<QWidget>(*window, name)->isVisible(), name);

        QCOMPARE(control<QLineEdit>(*window, "报告单标题编辑框")->text(), u"人民医院超声影像报告单"_s);
        // The leading space is part of the entry's text and has to stay in the comparison.
        QCOMPARE(control<QComboBox>(*window, "报告单纸张组合框")->currentText(), u" A4纸"_s);
        QCOMPARE(control<QComboBox>(*window, "报告类型组合框")->currentText(), u"B超报告"_s);
        QCOMPARE(control<QComboBox>(*window, "字体大小组合框")->currentText(), u"四号 14磅"_s);
        for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"})
            QCOMPARE(control<QPlainTextEdit>(*window, name)->font().pointSize(), 14);
        QVERIFY(control<QRadioButton>(*window, "视频框取图单选框")->isChecked());
        QVERIFY(!control<QRadioButton>(*window, "采集卡取图单选框")->isChecked());

        const QStringList departments{u"外科"_s, u"内科"_s};
        for (const char *name : {"送检科室组合框", "送检科室设置组合框", "送检医师所在科组合框"}) {
            const auto *box = control<QComboBox>(*window, name);
            QCOMPARE(box->count(), 2);
            QCOMPARE(box->itemText(0), departments[0]);
            QCOMPARE(box->itemText(1), departments[1]);
        }
        // 所有科 shifts the departments by one place: 内科 is item 1 in the lists above and item 2
        // here.
        const auto *export_ = control<QComboBox>(*window, "导出科组合框");
        QCOMPARE(export_->itemText(0), u"所有科"_s);
        QCOMPARE(export_->itemText(2), u"内科"_s);
        for (const char *name : {"检查医师组合框", "检查医师设置组合框"})
            QCOMPARE(control<QComboBox>(*window, name)->itemText(1), u"李四"_s);

        // Each bar adds a fixed offset to the region: left 10 + 6 = 16, right 10 + 300 + 11 = 321,
        // top 20 + 37 = 57, bottom 20 + 200 + 42 = 262. The same offsets give the default places
        // 6, 469, 37 and 385 for a region of 458 by 343 at the origin.
        QCOMPARE(control<QWidget>(*window, "左标签")->x(), 16);
        QCOMPARE(control<QWidget>(*window, "右标签")->x(), 321);
        QCOMPARE(control<QWidget>(*window, "上标签")->y(), 57);
        QCOMPARE(control<QWidget>(*window, "下标签")->y(), 262);
    }

    // A size the combo has no entry for still reaches the text boxes; the combo then has no
    // current item, which Qt reports as index -1.
    void oddFontSizeKeepsTheComboSelection()
    {
        ScratchMachine machine;
        machine.putSettings(u"[set]\r\nztdx=13\r\n"_s);
        const auto window = machine.startMainWindow();
        QCOMPARE(control<QPlainTextEdit>(*window, "备注编辑框")->font().pointSize(), 13);
        QCOMPARE(control<QComboBox>(*window, "字体大小组合框")->currentIndex(), -1);
    }

    // Each bad value is moved to the nearest limit: -5 becomes 0, 600 becomes 458 and 500 becomes
    // 343. jtqdb is absent from the input and is not added by the correction. The right and lower
    // bars end up where the defaults put them.
    void outOfRangeRegionIsWrittenBack()
    {
        ScratchMachine machine;
        machine.putSettings(u"[set]\r\njtqzb=-5\r\njtqkd=600\r\njtqgd=500\r\n"_s);
        const auto window = machine.startMainWindow();
        QCOMPARE(machine.readSettings(), u"[set]\r\njtqzb=0\r\njtqkd=458\r\njtqgd=343\r\n"_s);
        QCOMPARE(control<QWidget>(*window, "右标签")->x(), 469);
        QCOMPARE(control<QWidget>(*window, "下标签")->y(), 385);
    }

    void brokenSettingsFileStartsWithDefaults()
    {
        ScratchMachine machine;
        QFile file(QDir(machine.runDir()).filePath(u"set.dll"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray garbage;
        // Since 7919 is odd, the product runs through all 256 byte values before it repeats, so
        // the file holds each value 16 times, zero bytes and line ends included. The bytes are the
        // same in every run, so a failure can be repeated.
        for (int i = 0; i < 4096; ++i)
            garbage += char((i * 7919) % 256);
        file.write(garbage);
        // Closing flushes the buffered bytes, so the window finds the whole file when it starts.
        file.close();
        const auto window = machine.startMainWindow();
        QCOMPARE(control<QLineEdit>(*window, "报告单标题编辑框")->text(), u"XX医院超声影像报告单"_s);
    }

    // Here both windows live in one process, unlike the test with real processes. The refusal
    // comes from start(), which returns false and leaves the second window hidden; constructing it
    // is allowed.
    void secondWindowOnTheSameMachineDoesNotStart()
    {
        ScratchMachine machine;
        const auto first = machine.startMainWindow();
        MainWindow second(machine.environment());
        QVERIFY(!second.start());
        QVERIFY(!second.isVisible());
        QVERIFY(first->isVisible());
    }

    // The instance that made the sort database for an upgrade removes it when it closes,
    // with what SQLite keeps beside it.
    void closingRemovesTheSortDatabaseItMade()
    {
        ScratchMachine machine;
        const QString path = machine.path(u"documents/older.edb"_s);
        createOlderLayout(path, {{0, -1, u"2016年"_s, 4, {}, {}, {}}}, false);
        Settings(machine.runDir()).setText(Keys::databasePath, path);
        const QString sortFile = QDir(machine.runDir()).filePath(u"排序库.edb"_s);
        {
            // The inner block bounds the window's life: it is gone before the folder is listed
            // below.
            const auto window = machine.startMainWindow();
            // Both calls come before the click, so a question raised during the login finds its
            // answer ready and does not wait for a user.
            MessageBox::setTestMode(true);
            MessageBox::setNextAnswer(true);
            clickAt(control<QWidget>(*window, "确定登录按钮"));
            QVERIFY(!window->database().needsUpgrade());
            QVERIFY(QFile::exists(sortFile));
            // Opening for writing creates the file, or empties it if it exists. The temporary
            // QFile closes it again at the end of the statement, so the test holds no handle when
            // the window goes.
            for (const QString &companion : {sortFile + u"-wal"_s, sortFile + u"-shm"_s})
                QVERIFY(QFile(companion).open(QIODevice::WriteOnly));
        }
        // The pattern matches the database and both companions, so one leftover of the three is
        // enough to fail.
        QCOMPARE(QDir(machine.runDir()).entryList({u"排序库*"_s}, QDir::Files), QStringList());
    }
};

GUI_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
