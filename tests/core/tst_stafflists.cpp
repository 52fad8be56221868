/*
 * Edits the staff lists and report options through StaffLists and ReportOptions, then checks the
 * result at three levels: the Preferences in memory, the values in Settings, and the text of the
 * file on disk. Each test calls start() first, which writes a settings file into a new temporary
 * directory and builds Settings and then Preferences over it. The objects under test are given
 * only the Preferences, so a change seen in m_settings or in the file has passed through it.
 * reread() loads a second Preferences to show what survives a restart.
 */
#include "core/platform/Environment.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "core/setup/ReportOptions.h"
#include "core/setup/StaffLists.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Outcome = StaffLists::Outcome;

// Lets Outcome be a column type of a test table, for addColumn and QFETCH.
Q_DECLARE_METATYPE(StaffLists::Outcome)

class TestStaffLists : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: the directory outlives the Settings that was opened on
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Preferences> m_preferences;

    Environment environment() const
    {
        return Environment(m_dir->filePath(u"veltrane"_s), m_dir->filePath(u"desktop"_s),
                           m_dir->filePath(u"documents"_s), m_dir->filePath(u"temp"_s));
    }

    // A run directory holding `text` as its settings file, read as start-up reads it.
    void start(const QString &text = {})
    {
        // A new directory for each call, so no data row sees the file an earlier one left behind.
        m_dir = std::make_unique<QTemporaryDir>();
        // With no text there is no file at all, which is the case reportType() starts from.
        if (!text.isEmpty()) {
            QFile file(m_dir->filePath(u"set.dll"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Written without the Text flag, so the \r\n in the tests reaches the disk as it
            // stands. The file closes at the end of this block, before Settings is built on the
            // directory.
            file.write(QStringEncoder("GB18030").encode(text));
        }
        m_settings = std::make_unique<Settings>(m_dir->path());
        m_preferences = reread();
    }

    // The choices as the next start reads them.
    std::unique_ptr<Preferences> reread() const
    {
        // Only the Preferences is new; it is built over the same m_settings, so it shows stored
        // values and nothing that m_preferences merely remembers.
        auto preferences = std::make_unique<Preferences>(*m_settings);
        preferences->load();
        return preferences;
    }

    QString fileText() const
    {
        // A file that cannot be opened gives an empty string, which fails the comparisons with the
        // expected text. Line ends are kept, so they are compared too.
        QFile file(m_dir->filePath(u"set.dll"_s));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QStringDecoder("GB18030").decode(file.readAll());
    }

private slots:
    void examiningPhysicians()
    {
        start(u"[jcys]\r\njcysxm=张三§李四§\r\n"_s);
        StaffLists lists(*m_preferences);

        // The name holds an ASCII space and an ideographic one; both are dropped before it is
        // compared or stored.
        const StaffLists::Change added = lists.addPhysician(u"王 　五"_s);
        QCOMPARE(added.outcome, Outcome::Done);
        QCOMPARE(added.name, u"王五"_s);
        // Each name is closed by §, the last one too, so adding a name appends 王五§ to the value.
        QCOMPARE(m_settings->text(Keys::physicians), u"张三§李四§王五§"_s);
        QCOMPARE(m_preferences->physicians(), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s}));
        QCOMPARE(lists.addPhysician(u"王五"_s).outcome, Outcome::AlreadyListed);

        const StaffLists::Change removed = lists.removePhysician(u"李 四"_s);
        QCOMPARE(removed.outcome, Outcome::Done);
        // Rows count from zero in the list as it was before the removal: 李四 stood second of three.
        QCOMPARE(removed.removedRows, QList<int>{1});
        QCOMPARE(m_settings->text(Keys::physicians), u"张三§王五§"_s);
        QCOMPARE(m_preferences->physiciansValue(), u"张三§王五§"_s);
        QCOMPARE(lists.removePhysician(u"李四"_s).outcome, Outcome::NotListed);

        // The next start reads what was stored.
        QCOMPARE(reread()->physicians(), m_preferences->physicians());
    }

    void aNameTwiceInAHandEditedListLeavesEntirely()
    {
        start(u"[jcys]\r\njcysxm=张三§李四§张三§\r\n"_s);
        StaffLists lists(*m_preferences);
        const StaffLists::Change removed = lists.removePhysician(u"张三"_s);
        // 张三 stood at rows 0 and 2. The higher row comes first, so that rows taken out one by one
        // in this order do not shift those still to go.
        QCOMPARE(removed.removedRows, (QList<int>{2, 0}));
        QCOMPARE(m_preferences->physicians(), QStringList{u"李四"_s});
        QCOMPARE(m_settings->text(Keys::physicians), u"李四§"_s);
    }

    void namesThatWouldBreakTheFileAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Outcome>("outcome");
        // Nothing but ASCII and ideographic spaces, so nothing is left once they are dropped.
        QTest::newRow("empty") << u" 　 "_s << Outcome::EmptyName;
        QTest::newRow("equals") << u"内=科"_s << Outcome::Refused;
        QTest::newRow("section") << u"[set]"_s << Outcome::Refused;
        QTest::newRow("list separator") << u"张§三"_s << Outcome::Refused;
        QTest::newRow("line break") << u"张\n三"_s << Outcome::Refused;
    }

    void namesThatWouldBreakTheFileAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(Outcome, outcome);
        // 内科 is listed here, so that adding a referring physician fails because of the name and
        // not with NoDepartment.
        const QString before = u"[jcys]\r\njcysxm=张三§\r\n[sjks]\r\n内科=李四§\r\n"_s;
        start(before);
        StaffLists lists(*m_preferences);
        QCOMPARE(lists.addPhysician(name).outcome, outcome);
        QCOMPARE(lists.addDepartment(name).outcome, outcome);
        QCOMPARE(lists.addReferringPhysician(u"内科"_s, name).outcome, outcome);
        QCOMPARE(fileText(), before);
        QCOMPARE(m_preferences->physicians(), QStringList{u"张三"_s});
        QCOMPARE(m_preferences->departments(), QStringList{u"内科"_s});
    }

    void departments()
    {
        start(u"[sjks]\r\n外科=甲§\r\nent=乙§\r\n"_s);
        StaffLists lists(*m_preferences);

        QCOMPARE(lists.addDepartment(u"内 科"_s).outcome, Outcome::Done);
        // A department is a key of its section. A new one goes after the existing keys with an
        // empty value, as it has no physicians yet.
        QCOMPARE(fileText(), u"[sjks]\r\n外科=甲§\r\nent=乙§\r\n内科=\r\n"_s);
        QCOMPARE(lists.addDepartment(u"内科"_s).outcome, Outcome::AlreadyListed);
        // The file knows one key whatever the case: ENT would empty the physicians of ent.
        QCOMPARE(lists.addDepartment(u"ENT"_s).outcome, Outcome::AlreadyListed);
        QCOMPARE(m_settings->departmentPhysicians(u"ent"_s), u"乙§"_s);

        const StaffLists::Change removed = lists.removeDepartment(u"外科"_s);
        QCOMPARE(removed.outcome, Outcome::Done);
        QCOMPARE(removed.removedRows, QList<int>{0});
        QCOMPARE(fileText(), u"[sjks]\r\nent=乙§\r\n内科=\r\n"_s);
        QCOMPARE(m_preferences->departments(), (QStringList{u"ent"_s, u"内科"_s}));
        QCOMPARE(lists.removeDepartment(u"外科"_s).outcome, Outcome::NotListed);
        QCOMPARE(lists.removeDepartment(QString()).outcome, Outcome::EmptyName);
    }

    void referringPhysicians()
    {
        start(u"[sjks]\r\n内科=\r\n"_s);
        StaffLists lists(*m_preferences);

        // An empty department and one that is not listed give the same outcome; neither is created
        // on the way.
        QCOMPARE(lists.addReferringPhysician(QString(), u"张三"_s).outcome, Outcome::NoDepartment);
        QCOMPARE(lists.addReferringPhysician(u"外科"_s, u"张三"_s).outcome, Outcome::NoDepartment);
        QCOMPARE(lists.addReferringPhysician(u"内科"_s, u"张 三"_s).outcome, Outcome::Done);
        QCOMPARE(lists.addReferringPhysician(u"内科"_s, u"李四"_s).outcome, Outcome::Done);
        QCOMPARE(lists.addReferringPhysician(u"内科"_s, u"李四"_s).outcome, Outcome::AlreadyListed);
        QCOMPARE(m_settings->departmentPhysicians(u"内科"_s), u"张三§李四§"_s);
        QCOMPARE(lists.referringPhysicians(u"内科"_s), (QStringList{u"张三"_s, u"李四"_s}));

        const StaffLists::Change removed = lists.removeReferringPhysician(u"内科"_s, u"张三"_s);
        QCOMPARE(removed.outcome, Outcome::Done);
        QCOMPARE(removed.removedRows, QList<int>{0});
        QCOMPARE(m_settings->departmentPhysicians(u"内科"_s), u"李四§"_s);
        QCOMPARE(lists.removeReferringPhysician(u"内科"_s, u"张三"_s).outcome, Outcome::NotListed);
        QCOMPARE(lists.removeReferringPhysician(u"内科"_s, u" "_s).outcome, Outcome::EmptyName);
    }

    void clearedTitleHoldsUntilTheProgramEnds()
    {
        start(u"[set]\r\nbgdbt=某医院超声报告\r\n"_s);
        ReportOptions options(*m_preferences);
        QCOMPARE(options.setTitle(u"某某 医院　报告"_s).outcome, ReportOptions::TitleChange::Set);
        QCOMPARE(m_preferences->reportTitle(), u"某某医院报告"_s);
        QCOMPARE(m_settings->text(Keys::reportTitle), u"某某医院报告"_s);

        // Clearing gives two different titles: the running program falls back to 超声影像报告单, while
        // the file keeps an empty bgdbt, which the next load turns into XX医院超声影像报告单.
        QCOMPARE(options.setTitle(u"  "_s).outcome, ReportOptions::TitleChange::Cleared);
        QCOMPARE(m_preferences->reportTitle(), u"超声影像报告单"_s);
        QVERIFY(fileText().contains(u"bgdbt=\r\n"_s));
        QCOMPARE(reread()->reportTitle(), u"XX医院超声影像报告单"_s);
    }

    void reportType()
    {
        start();
        ReportOptions options(*m_preferences);
        options.setColourReport(false);
        QVERIFY(!m_preferences->colourReport());
        // The flag is stored inverted: "1" stands for a report without colour, and an empty value
        // for a colour one.
        QCOMPARE(m_settings->text(Keys::reportType), u"1"_s);
        options.setColourReport(true);
        QVERIFY(m_preferences->colourReport());
        QVERIFY(fileText().contains(u"bgdlx=\r\n"_s));
    }
};

QTEST_GUILESS_MAIN(TestStaffLists)
#include "tst_stafflists.moc"
