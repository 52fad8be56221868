/*
 * Tests how Preferences reads the settings file, corrects what it finds, writes changes back and
 * announces them, and also the shown database path and the desktop launcher. Most tests write a
 * small settings file, build Settings on the run folder, load Preferences from it and compare the
 * values in memory with the text stored under each key. All paths lie in one temporary folder, and
 * init() removes the settings file before each test, so a test without its own file starts from
 * the defaults. The order matters: the file has to be there before Settings and Preferences read
 * it, and corrections show up in Settings only after the load.
 */
#include "core/capture/CaptureRegion.h"
#include "core/login/ShownDatabasePath.h"
#include "core/platform/DesktopShortcut.h"
#include "core/platform/Environment.h"
#include "core/settings/NameLearner.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "core/store/ExaminationDatabase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "UnwritableFolder.h"

using namespace Qt::StringLiterals;

namespace
{

// The choices as start-up reads them.
std::unique_ptr<Preferences> loaded(Settings &settings)
{
    auto preferences = std::make_unique<Preferences>(settings);
    preferences->load();
    return preferences;
}
// Every choice in memory, in one text: what a failed write must leave as it was.
QString everything(const Preferences &p)
{
    const CaptureRegion r = p.captureRegion();
    QStringList parts{QString::number(p.fontSize()),
                      p.reportTitle(),
                      QString::number(p.paperA4()),
                      QString::number(p.colourReport()),
                      u"%1,%2,%3,%4"_s.arg(r.left).arg(r.top).arg(r.width).arg(r.height),
                      QString::number(p.videoBoxMode()),
                      p.logoState(),
                      p.lastLogoKind(),
                      p.ownLogoChosen(),
                      p.physicians().join(u'/'),
                      p.physiciansValue(),
                      p.departments().join(u'/'),
                      p.databasePath()};
    // The referring physicians belong to a department, so each department gets a part of its own
    // with its list.
    for (const QString &department : p.departments())
        parts.append(department + u':' + p.referringPhysicians(department).join(u'/'));
    return parts.join(u'|');
}

// A plain enum converts to int, and as an int it passes through the test's data column without
// being registered as a type.
enum Change {
    FontSize,
    Title,
    Paper,
    ReportType,
    Region,
    CaptureMode,
    Logo,
    AddPhysician,
    RemovePhysician,
    AddDepartment,
    RemoveDepartment,
    AddReferring,
    RemoveReferring,
    DatabasePath
};

// Makes the change; true when Preferences reports it done.
bool make(Preferences &p, Change change)
{
    // Each case must change something against the file used in the failed-write test or the
    // defaults, where the font size is 10, the paper is not A4 and the report is in colour. A
    // value already in use might need no write, and then nothing could fail.
    switch (change) {
    case FontSize:
        return p.setFontSize(12);
    case Title:
        return p.setReportTitle(u"某某医院"_s);
    case Paper:
        return p.setPaperA4(true);
    case ReportType:
        return p.setColourReport(false);
    case Region:
        return p.setCaptureRegion(CaptureRegion{5, 6, 100, 80});
    case CaptureMode:
        return p.setVideoBoxMode(true);
    case Logo:
        return p.setLogoState(u"不显"_s);
    case AddPhysician:
        return p.addPhysician(u"王五"_s);
    case RemovePhysician:
        // A removal answers with the rows that left, so an empty list means that nothing was
        // removed.
        return !p.removePhysician(u"张三"_s).isEmpty();
    case AddDepartment:
        return p.addDepartment(u"外科"_s);
    case RemoveDepartment:
        return !p.removeDepartment(u"内科"_s).isEmpty();
    case AddReferring:
        return p.addReferringPhysician(u"内科"_s, u"赵"_s);
    case RemoveReferring:
        return !p.removeReferringPhysician(u"内科"_s, u"王"_s).isEmpty();
    case DatabasePath:
        return p.setDatabasePath(u"/data/新.edb"_s);
    }
    // Reached only by a value outside the enum.
    return false;
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class. Only the settings file is removed between them; other
    // files and folders stay until the end.
    QTemporaryDir m_dir;

    Environment environment() const
    {
        // The first argument is the program's path, and its folder becomes the run folder:
        // "run/veltrane" puts the settings file into "run".
        return Environment(m_dir.filePath(u"run/veltrane"_s), m_dir.filePath(u"desktop"_s),
                           m_dir.filePath(u"documents"_s), m_dir.filePath(u"temp"_s));
    }

    // A text file with sections and key=value lines, in spite of its extension.
    QString settingsPath() const { return m_dir.filePath(u"run/set.dll"_s); }

    // Replaces the whole file and creates the run folder if needed. Call it before the Settings
    // object is made.
    void putSettings(const QString &text)
    {
        QDir().mkpath(m_dir.filePath(u"run"_s));
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The settings are read as GB18030, so the Chinese names have to be stored in that
        // encoding.
        QStringEncoder encoder("GB18030");
        file.write(encoder.encode(text));
    }

private slots:
    // Runs before every test and every data row, so nothing stored by one reaches the next.
    void init() { QFile::remove(settingsPath()); }

    // With a run folder nothing can be written into, every change fails, says so once, and
    // leaves every choice as the file holds it.
    void failedWritesKeepEveryChoiceAsStored_data()
    {
        QTest::addColumn<int>("change");
        // The text that the writeFailed signal has to carry. Adding to a list and removing from it
        // report the same text, as both write the same list.
        QTest::addColumn<QString>("what");
        QTest::newRow("font size") << int(FontSize) << u"字体大小"_s;
        QTest::newRow("title") << int(Title) << u"报告单标题"_s;
        QTest::newRow("paper") << int(Paper) << u"报告单纸张"_s;
        QTest::newRow("report type") << int(ReportType) << u"报告类型"_s;
        QTest::newRow("capture region") << int(Region) << u"采集区域"_s;
        QTest::newRow("capture mode") << int(CaptureMode) << u"取图方式"_s;
        QTest::newRow("logo") << int(Logo) << u"报告单标志"_s;
        QTest::newRow("add an examining physician") << int(AddPhysician) << u"检查医师名单"_s;
        QTest::newRow("remove an examining physician") << int(RemovePhysician) << u"检查医师名单"_s;
        QTest::newRow("add a department") << int(AddDepartment) << u"送检科室名单"_s;
        QTest::newRow("remove a department") << int(RemoveDepartment) << u"送检科室名单"_s;
        QTest::newRow("add a referring physician") << int(AddReferring) << u"送检医师名单"_s;
        QTest::newRow("remove a referring physician") << int(RemoveReferring) << u"送检医师名单"_s;
        QTest::newRow("database path") << int(DatabasePath) << u"数据库路径"_s;
    }

    void failedWritesKeepEveryChoiceAsStored()
    {
        QFETCH(int, change);
        QFETCH(QString, what);
        // Holds one examining physician and one department with one referring physician, so the
        // three removals in make() have something to remove. The title and the path differ from
        // the ones make() sets.
        putSettings(u"[set]\r\nbgdbt=原标题\r\n[jcys]\r\njcysxm=张三§\r\n[sjk]\r\nsjkdz=/data/旧.edb\r\n"
                    "[sjks]\r\n内科=王§\r\n"_s);
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are kept, so even a rewrite with the same meaning but another form would
        // be noticed.
        const QByteArray stored = file.readAll();
        file.close();
        Settings settings(environment().runDir());
        const auto preferences = loaded(settings);
        const QString before = everything(*preferences);
        // Comes after the file is written and loaded, since from here on nothing can be created in
        // the run folder. The object has to live until the last check.
        UnwritableFolder folder(environment().runDir());
        // Root may write in spite of the permissions. Then no write would fail and the test would
        // have nothing to show.
        if (!folder.holds())
            QSKIP("this file system lets root write into any folder");
        // Watches from after the load, so only the failure of the change itself is counted.
        QSignalSpy failed(preferences.get(), &Preferences::writeFailed);

        QVERIFY(!make(*preferences, Change(change)));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), what);
        // A choice changed in memory but not in the file would be in use until the next start and
        // then silently go back.
        QCOMPARE(everything(*preferences), before);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
    }

    // A learned name the file does not take is not added: a second save with the same names
    // tries again and announces nothing twice.
    void namesTheFileDoesNotTakeAreNotLearned()
    {
        // The department 内科 is known, so the first learn() call below is about the two physicians
        // alone, and the second about a new department.
        putSettings(u"[sjks]\r\n内科=王§\r\n"_s);
        Settings settings(environment().runDir());
        const auto preferences = loaded(settings);
        UnwritableFolder folder(environment().runDir());
        if (!folder.holds())
            QSKIP("this file system lets root write into any folder");
        QSignalSpy added(preferences.get(), &Preferences::referringPhysicianAdded);
        QSignalSpy physicianAdded(preferences.get(), &Preferences::physicianAdded);
        QSignalSpy departmentAdded(preferences.get(), &Preferences::departmentAdded);
        // If the first round had kept a name in memory, the second would take it as known. The
        // same answer both times shows that it is tried again.
        for (int save = 0; save < 2; ++save) {
            const LearnedNames learned = NameLearner(*preferences).learn(u"内科"_s, u"赵"_s, u"钱"_s);
            QVERIFY(!learned.referringPhysician && !learned.examiningPhysician);
            QVERIFY(!NameLearner(*preferences).learn(u"外科"_s, u"孙"_s, {}).department);
        }
        // Counts are never negative, so a sum of 0 means that each of the three signals stayed
        // silent.
        QCOMPARE(added.size() + physicianAdded.size() + departmentAdded.size(), 0);
        QCOMPARE(preferences->referringPhysicians(u"内科"_s), QStringList{u"王"_s});
        QCOMPARE(preferences->departments(), QStringList{u"内科"_s});
    }

    // Each choice is written in the file's own form and announced once, with the value in use.
    void choicesAreWrittenInTheirFormAndAnnounced()
    {
        // init() has removed the file, so the values start at their defaults. The folder must
        // exist for the writes to succeed.
        QDir().mkpath(environment().runDir());
        Settings settings(environment().runDir());
        Preferences preferences(settings);
        preferences.load();
        QSignalSpy paper(&preferences, &Preferences::paperChanged);
        QSignalSpy type(&preferences, &Preferences::reportTypeChanged);
        QSignalSpy mode(&preferences, &Preferences::captureModeChanged);
        QSignalSpy font(&preferences, &Preferences::fontSizeChanged);

        preferences.setPaperA4(true);
        preferences.setColourReport(false);
        preferences.setVideoBoxMode(true);
        // Above the largest size: 99 becomes 72, and both the file and the signal must carry 72
        // rather than the number asked for.
        preferences.setFontSize(99);
        QCOMPARE(settings.text(Keys::paperA4), u"1"_s);
        // This key is the reverse of the choice: "1" is stored when the report is not in colour.
        QCOMPARE(settings.text(Keys::reportType), u"1"_s);
        QCOMPARE(settings.text(Keys::captureMode), u"1"_s);
        QCOMPARE(settings.number(Keys::fontSize, 0), 72);
        QCOMPARE(font.takeFirst().at(0).toInt(), 72);
        QCOMPARE(paper.count(), 1);
        QCOMPARE(type.count(), 1);
        QCOMPARE(mode.count(), 1);

        // Clear flags are the empty value, never "0".
        preferences.setPaperA4(false);
        preferences.setColourReport(true);
        preferences.setVideoBoxMode(false);
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read from the file itself, because Settings would give an empty text for an absent key
        // as well and could not tell the two apart.
        const QByteArray text = file.readAll();
        for (const char *line : {"bgdzz=\r\n", "bgdlx=\r\n", "cjfs=\r\n"})
            QVERIFY2(text.contains(line), line);
        // The last signal belongs to switching A4 off, so it must carry false.
        QCOMPARE(paper.takeLast().at(0).toBool(), false);
        // A fresh load reads the empty value as false again, so the form survives the round trip.
        QCOMPARE(loaded(settings)->paperA4(), false);
    }

    void aStoredRegionStaysInsideTheVideoArea()
    {
        putSettings(u"[set]\r\njtqzb=10\r\njtqkd=300\r\njtqdb=20\r\njtqgd=200\r\n"_s);
        Settings settings(environment().runDir());
        Preferences preferences(settings);
        preferences.load();
        QSignalSpy changed(&preferences, &Preferences::captureRegionChanged);
        // The order here is left, top, width, height. From left 400 only 458 - 400 = 58 remain for
        // the width, and from top 20 only 343 - 20 = 323 for the height.
        preferences.setCaptureRegion({400, 20, 300, 400});
        const CaptureRegion region = preferences.captureRegion();
        QCOMPARE((QList<int>{region.left, region.width, region.top, region.height}),
                 (QList<int>{400, 58, 20, 323}));
        // One signal for the whole region, although four keys are stored.
        QCOMPARE(changed.count(), 1);
        // A second object reads the corrected values, so these were written and not the ones asked
        // for.
        const CaptureRegion read = loaded(settings)->captureRegion();
        QCOMPARE((QList<int>{read.left, read.width, read.top, read.height}), (QList<int>{400, 58, 20, 323}));
    }

    // Every copy of a name leaves, and the rows that left are told, last first, to every box.
    void namesLeaveWithEveryCopy()
    {
        // The first name is listed twice in either list, with another one between. The department
        // 外科 has an empty value and still counts as a department.
        putSettings(u"[jcys]\r\njcysxm=张三§李四§张三§\r\n[sjks]\r\n内科=王§赵§王§\r\n外科=\r\n"_s);
        Settings settings(environment().runDir());
        Preferences preferences(settings);
        preferences.load();
        QSignalSpy physicians(&preferences, &Preferences::physiciansRemoved);
        QSignalSpy referring(&preferences, &Preferences::referringPhysiciansRemoved);
        QSignalSpy departments(&preferences, &Preferences::departmentRemoved);

        // 张三 stands in rows 0 and 2. Going from the last to the first, a list box can drop row 2
        // without moving row 0.
        QCOMPARE(preferences.removePhysician(u"张三"_s), (QList<int>{2, 0}));
        QCOMPARE(physicians.takeFirst().at(0).value<QList<int>>(), (QList<int>{2, 0}));
        QCOMPARE(preferences.physicians(), QStringList{u"李四"_s});
        // In the file each name ends with the mark §, the last one too.
        QCOMPARE(settings.text(Keys::physicians), u"李四§"_s);

        QCOMPARE(preferences.removeReferringPhysician(u"内科"_s, u"王"_s), (QList<int>{2, 0}));
        QCOMPARE(referring.takeFirst().at(0).toString(), u"内科"_s);
        QCOMPARE(preferences.referringPhysicians(u"内科"_s), QStringList{u"赵"_s});

        // Departments keep the order of the file, so 外科 is row 1.
        QCOMPARE(preferences.removeDepartment(u"外科"_s), QList<int>{1});
        QCOMPARE(departments.takeFirst().at(0).toString(), u"外科"_s);
        QCOMPARE(loaded(settings)->departments(), QStringList{u"内科"_s});

        // A name that is not listed changes nothing and announces nothing.
        QVERIFY(preferences.removePhysician(u"钱七"_s).isEmpty());
        // The earlier signal was taken out of the spy above, so a count of 0 means that nothing
        // came from the unknown name.
        QCOMPARE(physicians.count(), 0);
    }

    void defaultsWithoutSettingsFile()
    {
        Settings settings(environment().runDir());
        const auto state = loaded(settings);
        QCOMPARE(state->reportTitle(), u"XX医院超声影像报告单"_s);
        QCOMPARE(state->paperA4(), false);
        // Colour is the default because an absent key counts as not set, and this key when set
        // means no colour.
        QCOMPARE(state->colourReport(), true);
        QCOMPARE(state->fontSize(), 10);
        QCOMPARE(state->captureRegion().left, 0);
        QCOMPARE(state->captureRegion().top, 0);
        // The whole video area, 458 wide and 343 high.
        QCOMPARE(state->captureRegion().width, 458);
        QCOMPARE(state->captureRegion().height, 343);
        QCOMPARE(state->videoBoxMode(), false);
        QVERIFY(state->departments().isEmpty());
        QVERIFY(state->physicians().isEmpty());
        QCOMPARE(state->logoState(), u"默认"_s);
        QCOMPARE(environment().runFile(u"临时图片.bmp"_s), m_dir.filePath(u"run/临时图片.bmp"_s));
        QCOMPARE(environment().runFile(ExaminationDatabase::sortDatabaseName),
                 m_dir.filePath(u"run/排序库.edb"_s));
        QVERIFY2(!QFile::exists(settingsPath()), "reading the defaults writes nothing");
    }

    void everyKeySet()
    {
        putSettings(
            u"[set]\r\nztdx=14\r\nbgdbt=人民医院超声影像报告单\r\nbgdzz=1\r\nbgdlx=1\r\njtqzb=10\r\n"
            "jtqkd=300\r\njtqdb=20\r\njtqgd=200\r\ncjfs=1\r\n[jcys]\r\njcysxm=张三§李四§\r\ndlmm=x\r\n"
            "[sjk]\r\nsjkdz=/data/a.edb\r\n[sjks]\r\n外科=王§\r\n内科=\r\n[BZTP]\r\nbztp=自选\r\n"
            "mctp=自选\r\nmczx=自选\r\n"_s);
        Settings settings(environment().runDir());
        const auto state = loaded(settings);
        QCOMPARE(state->fontSize(), 14);
        QCOMPARE(state->reportTitle(), u"人民医院超声影像报告单"_s);
        QCOMPARE(state->paperA4(), true);
        // Here bgdlx=1 switches colour off, while bgdzz=1 above switches A4 on.
        QCOMPARE(state->colourReport(), false);
        QCOMPARE(state->captureRegion().left, 10);
        QCOMPARE(state->captureRegion().width, 300);
        QCOMPARE(state->captureRegion().top, 20);
        QCOMPARE(state->captureRegion().height, 200);
        QCOMPARE(state->videoBoxMode(), true);
        // The closing § of the list does not make a third, empty name.
        QCOMPARE(state->physicians(), (QStringList{u"张三"_s, u"李四"_s}));
        QCOMPARE(state->physiciansValue(), u"张三§李四§"_s);
        // The order of the file is kept and not sorted.
        QCOMPARE(state->departments(), (QStringList{u"外科"_s, u"内科"_s}));
        QCOMPARE(state->logoState(), u"自选"_s);
        QCOMPARE(state->ownLogoChosen(), u"自选"_s);
    }

    void valuesOfTheWrongForm_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<bool>("paperA4");
        QTest::addColumn<bool>("colourReport");
        QTest::addColumn<bool>("videoBoxMode");
        // The three flags are read differently. A4 needs exactly "1", so "yes" is false; for the
        // report type and the capture mode any text counts as set, so "0" means no colour and
        // video box mode. A size that is no number becomes 10.
        QTest::newRow("not numbers, not 1")
            << u"[set]\r\nztdx=abc\r\nbgdzz=yes\r\nbgdlx=0\r\ncjfs=0\r\n"_s << 10 << false << false << true;
        QTest::newRow("empty values")
            << u"[set]\r\nztdx=\r\nbgdzz=\r\nbgdlx=\r\ncjfs=\r\n"_s << 10 << false << true << false;
        QTest::newRow("odd size kept") << u"[set]\r\nztdx=13\r\n"_s << 13 << false << true << false;
        // A negative size is treated like a missing one and gives 10; it is not raised to some
        // smallest size.
        QTest::newRow("negative size is no size")
            << u"[set]\r\nztdx=-4\r\n"_s << 10 << false << true << false;
    }

    void valuesOfTheWrongForm()
    {
        QFETCH(QString, file);
        putSettings(file);
        Settings settings(environment().runDir());
        const auto state = loaded(settings);
        // QTEST compares with the value of the named column in the current row.
        QTEST(state->fontSize(), "fontSize");
        QTEST(state->paperA4(), "paperA4");
        QTEST(state->colourReport(), "colourReport");
        QTEST(state->videoBoxMode(), "videoBoxMode");
    }

    // The region never leaves the 458 × 343 area and is at least 15 × 15; every corrected
    // value is written back, an untouched key stays as it was (or absent).
    void captureRegionIsKeptInsideTheArea_data()
    {
        QTest::addColumn<QString>("file");
        // The lists run left, width, top, height, as the keys in the file do. CaptureRegion itself
        // runs left, top, width, height.
        QTest::addColumn<QList<int>>("region");   // left, width, top, height
        QTest::addColumn<QStringList>("written"); // jtqzb, jtqkd, jtqdb, jtqgd as the file then holds them
        // The left edge -5 becomes 0, and the width 600 is cut to 458. The top 7 is fine, so the
        // height may be 343 - 7 = 336.
        QTest::newRow("negative left, wide, tall")
            << u"[set]\r\njtqzb=-5\r\njtqkd=600\r\njtqdb=7\r\njtqgd=500\r\n"_s << QList<int>{0, 458, 7, 336}
            << QStringList{u"0"_s, u"458"_s, u"7"_s, u"336"_s};
        // The empty texts stand for absent keys: values that come from the defaults are not
        // written into the file.
        QTest::newRow("defaults untouched")
            << u"[set]\r\n"_s << QList<int>{0, 458, 0, 343} << QStringList{u""_s, u""_s, u""_s, u""_s};
        // Negative sizes rise to 15, and only these two keys are written. The edges were absent
        // and remain so.
        QTest::newRow("negative sizes") << u"[set]\r\njtqkd=-20\r\njtqgd=-1\r\n"_s << QList<int>{0, 15, 0, 15}
                                        << QStringList{u""_s, u"15"_s, u""_s, u"15"_s};
        QTest::newRow("no size") << u"[set]\r\njtqzb=0\r\njtqkd=0\r\njtqdb=0\r\njtqgd=0\r\n"_s
                                 << QList<int>{0, 15, 0, 15} << QStringList{u"0"_s, u"15"_s, u"0"_s, u"15"_s};
        QTest::newRow("one side without size")
            << u"[set]\r\njtqkd=200\r\njtqgd=0\r\n"_s << QList<int>{0, 200, 0, 15}
            << QStringList{u""_s, u"200"_s, u""_s, u"15"_s};
        // An edge stops where the smallest region still fits: 458 - 15 = 443 and 343 - 15 = 328.
        // The sizes of 10 then rise to 15.
        QTest::newRow("edges beyond the area")
            << u"[set]\r\njtqzb=900\r\njtqkd=10\r\njtqdb=400\r\njtqgd=10\r\n"_s
            << QList<int>{443, 15, 328, 15} << QStringList{u"443"_s, u"15"_s, u"328"_s, u"15"_s};
        // No size is stored, so the full 458 × 343 is assumed and then cut to the 15 that remain
        // beside the moved edges. As the default was corrected, it is written.
        QTest::newRow("edges at the far side")
            << u"[set]\r\njtqzb=458\r\njtqdb=343\r\n"_s << QList<int>{443, 15, 328, 15}
            << QStringList{u"443"_s, u"15"_s, u"328"_s, u"15"_s};
        // The edges are kept and the sizes give way: 458 - 400 = 58 and 343 - 300 = 43.
        QTest::newRow("region reaching past the right and bottom")
            << u"[set]\r\njtqzb=400\r\njtqkd=100\r\njtqdb=300\r\njtqgd=100\r\n"_s
            << QList<int>{400, 58, 300, 43} << QStringList{u"400"_s, u"58"_s, u"300"_s, u"43"_s};
        // Numbers too big for an int count as very large or very small instead of failing. The
        // edges end at 443 and 0; the height is absent, fits at top 0 and so stays unwritten.
        QTest::newRow("huge numbers")
            << u"[set]\r\njtqzb=99999999999999999999\r\njtqkd=2147483647\r\njtqdb=-99999999999\r\n"_s
            << QList<int>{443, 15, 0, 343} << QStringList{u"443"_s, u"15"_s, u"0"_s, u""_s};
    }

    void captureRegionIsKeptInsideTheArea()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, region);
        QFETCH(QStringList, written);
        putSettings(file);
        Settings settings(environment().runDir());
        // The corrections are written during the load, so the texts below may be read only after
        // it.
        const CaptureRegion read = loaded(settings)->captureRegion();
        QCOMPARE((QList<int>{read.left, read.width, read.top, read.height}), region);
        QCOMPARE((QStringList{settings.text(Keys::regionLeft), settings.text(Keys::regionWidth),
                              settings.text(Keys::regionTop), settings.text(Keys::regionHeight)}),
                 written);
    }

    void fontSizeAboveTheLargestIsWrittenBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("written");
        // Too big for an int, and still taken as above the largest and not as no number.
        QTest::newRow("huge") << u"99999999999"_s << 72 << u"72"_s;
        QTest::newRow("just above") << u"73"_s << 72 << u"72"_s;
        QTest::newRow("largest kept") << u"72"_s << 72 << u"72"_s;
        QTest::newRow("odd size kept") << u"13"_s << 13 << u"13"_s;
        // Zero is replaced by 10 in memory only. Of the sizes here, just the ones above 72 are
        // changed in the file.
        QTest::newRow("zero means 10, file untouched") << u"0"_s << 10 << u"0"_s;
    }

    void fontSizeAboveTheLargestIsWrittenBack()
    {
        QFETCH(QString, stored);
        putSettings(u"[set]\r\nztdx="_s + stored + u"\r\n"_s);
        Settings settings(environment().runDir());
        // This line loads and so triggers the correction; the stored text in the next line depends
        // on it.
        QTEST(loaded(settings)->fontSize(), "size");
        QTEST(settings.text(Keys::fontSize), "written");
    }

    void zeroSizedRegionGrowsToTheSmallest()
    {
        // A height that is no number counts as 0 and grows to 15, unlike an absent height, which
        // would be the full 343.
        putSettings(u"[set]\r\njtqkd=0\r\njtqgd=x\r\n"_s);
        Settings settings(environment().runDir());
        const CaptureRegion region = loaded(settings)->captureRegion();
        QCOMPARE(region.width, 15);
        QCOMPARE(region.height, 15);
        // Stored as small as asked, it is stored as the smallest.
        Preferences preferences(settings);
        preferences.load();
        // The width 0 and the height -3 both rise to 15, and the edges 50 and 60 stay as they are.
        preferences.setCaptureRegion({50, 60, 0, -3});
        QCOMPARE(preferences.captureRegion(), (CaptureRegion{50, 60, 15, 15}));
        QCOMPARE(settings.text(Keys::regionWidth), u"15"_s);
    }

    void shownDatabasePath_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("without extension") << u"D:\\超声\\2018"_s << u"D:\\超声\\2018.edb"_s;
        QTest::newRow("with extension") << u"/data/2018.edb"_s << u"/data/2018.edb"_s;
        // The extension is recognised in any case of its letters and is shown as it was stored.
        QTest::newRow("capital extension") << u"/data/2018.EDB"_s << u"/data/2018.EDB"_s;
        // Having an extension means ending in ".edb": a point in the name is not one.
        QTest::newRow("point in the name") << u"/data/2018.01"_s << u"/data/2018.01.edb"_s;
        // Only the end of the whole text counts, so a folder named with the extension does not
        // stop it from being added.
        QTest::newRow(".edb inside the path") << u"/data.edb/2018"_s << u"/data.edb/2018.edb"_s;
        // The department's server is named as libpq takes it, never as a file.
        QTest::newRow("server address")
            << u"postgresql://pacs.local:5432/超声"_s << u"postgresql://pacs.local:5432/超声"_s;
        // The short scheme is accepted too, and in capital letters.
        QTest::newRow("short server address") << u"POSTGRES://db/us"_s << u"POSTGRES://db/us"_s;
        QTest::newRow("service") << u"service=超声科"_s << u"service=超声科"_s;
        // Spaces before the word and around the equals sign do not hide a service, and the text is
        // shown with them unchanged.
        QTest::newRow("service with spaces") << u" service = us"_s << u" service = us"_s;
        // Without an equals sign the word is just a file's name.
        QTest::newRow("file named like a service") << u"/data/service"_s << u"/data/service.edb"_s;
        // An address counts only at the beginning of the text, so this one is a path and gets the
        // extension.
        QTest::newRow("file path holding an address")
            << u"/data/postgresql:/x"_s << u"/data/postgresql:/x.edb"_s;
    }

    void shownDatabasePath()
    {
        QFETCH(QString, stored);
        // The leading colons reach the function under test; without them the name would mean this
        // method.
        QTEST(::shownDatabasePath(stored), "shown");
    }

    void desktopLauncher()
    {
        const QString desktop = m_dir.filePath(u"desk"_s);
        QDir().mkpath(desktop);
        // The space and the Chinese letters in the path test that the launcher's command line is
        // written and read back without loss.
        const QString program = m_dir.filePath(u"程序 目录/veltrane"_s);
        DesktopShortcut::ensure(desktop, program, m_dir.path());
        const QString created = QDir(desktop).filePath(DesktopShortcut::launcherName());
        QVERIFY(QFile::exists(created));
        QCOMPARE(DesktopShortcut::programOf(created), program);

        // A launcher under any other name that starts the program prevents a second one.
        QVERIFY(QFile::rename(created, QDir(desktop).filePath(u"超声.desktop"_s)));
        // The launcher is now found by the program it starts and not by its file name, so the
        // usual name has to stay free.
        DesktopShortcut::ensure(desktop, program, m_dir.path());
        QVERIFY(!QFile::exists(created));

        // A launcher of another program does not.
        QFile::remove(QDir(desktop).filePath(u"超声.desktop"_s));
        QFile other(QDir(desktop).filePath(u"other.desktop"_s));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // Its Exec line names a different program, with an argument behind it.
        other.write("[Desktop Entry]\nExec=/usr/bin/other --flag\n");
        // Closing writes the buffered text to disk, so that the call below reads a complete
        // launcher.
        other.close();
        DesktopShortcut::ensure(desktop, program, m_dir.path());
        // The file was absent just before this call, so it can only have been created by it.
        QVERIFY(QFile::exists(created));
    }

    void noDesktopFolderIsSilent()
    {
        DesktopShortcut::ensure(m_dir.filePath(u"missing"_s), u"/x"_s, m_dir.path());
        // A missing desktop folder is left missing, and the call needs no handling of an error.
        QVERIFY(!QDir(m_dir.filePath(u"missing"_s)).exists());
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
