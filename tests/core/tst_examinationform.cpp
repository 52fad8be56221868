/*
 * Checks how typed text and captions of a form become the fields of an Examination, when a form
 * counts as holding a patient, and which names a save adds to the settings. The form tests work on
 * a plain ExaminationForm value and touch no file. The learning tests build a chain on a fresh
 * temporary directory: Settings on its path, Preferences over the Settings, NameLearner over the
 * Preferences. Between them they look at both the lists in Preferences and the text in Settings,
 * because a learned name has to reach the two.
 */
#include "core/settings/NameLearner.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "core/store/ExaminationForm.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// What a save takes from the 诊断 page, and the names it teaches the settings file.
class TestExaminationForm : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before each test, so no test sees the names another one taught; the old
    // directory is removed with its object.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString settingsText() const
    {
        // Opened without QIODevice::Text so that the \r\n line ends reach the comparison
        // unchanged. A file that cannot be opened gives an empty string, which makes the
        // contains() check fail.
        QFile file(m_dir->filePath(u"set.dll"_s));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QStringDecoder("GB18030").decode(file.readAll());
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Names, age, address and department lose their blanks, also those inside: "4 5" becomes "45"
    // and "A 10" becomes "A10". Findings, impression and remarks come through as typed, with line
    // ends and outer blanks.
    void fieldsAsStored()
    {
        ExaminationForm form;
        form.date = QDate(2018, 6, 16);
        // The 840 milliseconds must be gone from the result, which is compared with 9:05:07
        // exactly.
        form.savedAt = QTime(9, 5, 7, 840);
        form.name = u" 张 三 "_s;
        form.sex = u"男"_s;
        form.age = u"4 5"_s;
        form.ageUnitCaption = u"岁"_s;
        form.addressCaption = u"住院号"_s;
        form.address = u"A 10"_s;
        form.findings = u"肝脏 大小正常。\r\n"_s;
        form.impression = u"1. 脂肪肝"_s;
        form.remarks = u" 备注 "_s;
        form.referringPhysician = u"李 四"_s;
        form.examiningPhysician = u"王 五"_s;
        form.department = u"内 科"_s;
        const Examination e = form.examination("jpeg");
        QCOMPARE(e.name, u"张三"_s);
        QCOMPARE(e.sex, int(Examination::Male));
        QCOMPARE(e.age, u"45"_s);
        QCOMPARE(e.ageUnit, int(Examination::Years));
        QCOMPARE(e.addressKind, int(Examination::InPatientNumber));
        QCOMPARE(e.address, u"A10"_s);
        QCOMPARE(e.findings, u"肝脏 大小正常。\r\n"_s);
        QCOMPARE(e.impression, u"1. 脂肪肝"_s);
        QCOMPARE(e.remarks, u" 备注 "_s);
        QCOMPARE(e.referringPhysician, u"李四"_s);
        QCOMPARE(e.examiningPhysician, u"王五"_s);
        QCOMPARE(e.department, u"内科"_s);
        // The date of the date box with the time of the save, in whole seconds.
        QCOMPARE(e.time, QDateTime(QDate(2018, 6, 16), QTime(9, 5, 7)));
        QCOMPARE(e.picture, QByteArray("jpeg"));
    }

    void captions_data()
    {
        // The expected numbers are sex 0 unknown, 1 男, 2 女; unit 0 岁, 1 月, 2 天; kind 0 地址, 2 门诊号,
        // 3 床号.
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("ageUnit");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("storedSex");
        QTest::addColumn<int>("storedUnit");
        QTest::addColumn<int>("storedKind");
        QTest::newRow("女, 月, 门诊号") << u"女"_s << u"月"_s << u"门诊号"_s << 2 << 1 << 2;
        QTest::newRow("empty sex stays unknown, 天, 床号")
            << QString() << u"天"_s << u"床号"_s << 0 << 2 << 3;
        QTest::newRow("男 with a space is 男") << u"男 "_s << u"岁"_s << u"地址"_s << 1 << 0 << 0;
        QTest::newRow("other text is unknown") << u"未知"_s << u"岁"_s << u"地址"_s << 0 << 0 << 0;
        // Captions outside the known ones still get a number: 周 is stored as 2 like 天, and 病区 as 0
        // like 地址.
        QTest::newRow("other captions") << u"男"_s << u"周"_s << u"病区"_s << 1 << 2 << 0;
    }

    void captions()
    {
        QFETCH(QString, sex);
        QFETCH(QString, ageUnit);
        QFETCH(QString, address);
        ExaminationForm form;
        form.sex = sex;
        form.ageUnitCaption = ageUnit;
        form.addressCaption = address;
        const Examination e = form.examination({});
        QTEST(e.sex, "storedSex");
        QTEST(e.ageUnit, "storedUnit");
        QTEST(e.addressKind, "storedKind");
    }

    // What counts as a patient entered, for the question before closing the window.
    void holdsPatient_data()
    {
        // An index into the fields array of holdsPatient(), so the numbers here and the order
        // there must change together.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holds");
        QTest::newRow("a name") << 0 << u"张三"_s << true;
        QTest::newRow("a sex") << 1 << u"女"_s << true;
        QTest::newRow("remarks") << 2 << u"备注"_s << true;
        // The last character is a full-width space, which has to count as blank just like the
        // ASCII ones.
        QTest::newRow("findings of blanks") << 3 << u" \r\n\t　"_s << false;
        QTest::newRow("a department alone") << 4 << u"内科"_s << false;
        QTest::newRow("an examining physician alone") << 5 << u"赵六"_s << false;
    }

    void holdsPatient()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        static constexpr QString ExaminationForm::*fields[] = {
            &ExaminationForm::name,     &ExaminationForm::sex,        &ExaminationForm::remarks,
            &ExaminationForm::findings, &ExaminationForm::department, &ExaminationForm::examiningPhysician};
        ExaminationForm form;
        // The date and the two captions are filled in before the first check, because they alone
        // must not make the form hold a patient.
        form.date = QDate(2018, 6, 16);
        form.ageUnitCaption = u"岁"_s;
        form.addressCaption = u"地址"_s;
        QVERIFY(!form.holdsPatient());
        form.*fields[field] = text;
        QTEST(form.holdsPatient(), "holds");
    }

    void newDepartmentWithItsPhysician()
    {
        Settings settings(m_dir->path());
        Preferences state(settings);
        NameLearner learner(state);
        LearnedNames learned = learner.learn(u"内科"_s, u"李四"_s, QString());
        QVERIFY(learned.department);
        QVERIFY(learned.referringPhysician);
        QVERIFY(!learned.examiningPhysician);
        QCOMPARE(state.departments(), QStringList{u"内科"_s});
        // Every name is followed by §, the last one too, so learning another only appends: 李四§
        // becomes 李四§王五§.
        QCOMPARE(settings.departmentPhysicians(u"内科"_s), u"李四§"_s);

        learned = learner.learn(u"内科"_s, u"王五"_s, QString());
        QVERIFY(!learned.department);
        QVERIFY(learned.referringPhysician);
        QCOMPARE(settings.departmentPhysicians(u"内科"_s), u"李四§王五§"_s);

        // A known physician of a known department teaches nothing.
        learned = learner.learn(u"内科"_s, u"李四"_s, QString());
        QVERIFY(!learned.department && !learned.referringPhysician);
        QCOMPARE(settings.departmentPhysicians(u"内科"_s), u"李四§王五§"_s);
    }

    // Departments are matched without regard to case: "ent" finds "ENT", adds no second
    // department, and its physician joins the list under the spelling already stored.
    void aDepartmentKnownInOtherLettersKeepsItsPhysicians()
    {
        Settings settings(m_dir->path());
        Preferences state(settings);
        NameLearner learner(state);
        learner.learn(u"ENT"_s, u"李四"_s, QString());
        const LearnedNames learned = learner.learn(u"ent"_s, u"王五"_s, QString());
        QVERIFY(!learned.department);
        QCOMPARE(state.departments(), QStringList{u"ENT"_s});
        QCOMPARE(settings.departmentPhysicians(u"ENT"_s), u"李四§王五§"_s);
    }

    void newDepartmentWithoutPhysician()
    {
        Settings settings(m_dir->path());
        Preferences state(settings);
        const LearnedNames learned = NameLearner(state).learn(u"外科"_s, QString(), QString());
        QVERIFY(learned.department);
        QVERIFY(!learned.referringPhysician);
        QCOMPARE(settings.departments(), QStringList{u"外科"_s});
        // A department without physicians is still written, as a key with an empty value, since
        // the key itself is what makes the department known.
        QVERIFY(settingsText().contains(u"[sjks]\r\n外科=\r\n"_s));
    }

    // Referring physicians are listed per department, so without a department there is no list for
    // the name to go into.
    void physicianWithoutDepartmentIsNotLearned()
    {
        Settings settings(m_dir->path());
        Preferences state(settings);
        const LearnedNames learned = NameLearner(state).learn(QString(), u"李四"_s, QString());
        QVERIFY(!learned.department && !learned.referringPhysician && !learned.examiningPhysician);
        QVERIFY(settings.departments().isEmpty());
    }

    void examiningPhysiciansAccumulate()
    {
        Settings settings(m_dir->path());
        settings.setText(Keys::physicians, u"陈医生§"_s);
        Preferences state(settings);
        // The list was put into the settings before Preferences existed, so it is loaded first;
        // otherwise 陈医生 would not be recognised as known further down.
        state.load();
        NameLearner learner(state);
        QVERIFY(learner.learn(QString(), QString(), u"赵六"_s).examiningPhysician);
        QVERIFY(learner.learn(QString(), QString(), u"钱七"_s).examiningPhysician);
        QVERIFY(!learner.learn(QString(), QString(), u"陈医生"_s).examiningPhysician);
        QCOMPARE(settings.text(Keys::physicians), u"陈医生§赵六§钱七§"_s);
        QCOMPARE(state.physiciansValue(), u"陈医生§赵六§钱七§"_s);
        // The § after the last name must not produce an empty fourth entry when the text is split.
        QCOMPARE(state.physicians(), (QStringList{u"陈医生"_s, u"赵六"_s, u"钱七"_s}));
    }

    // The refused characters are those with a meaning in the settings text: brackets mark a
    // section, = ends a key, § separates names and ; starts a comment. Empty names are storable,
    // because a save may leave any of the three blank.
    void namesThatWouldBreakTheFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("referrer");
        QTest::addColumn<QString>("examiner");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << u"内科"_s << u"李四"_s << u"王五"_s << true;
        QTest::newRow("all empty") << QString() << QString() << QString() << true;
        QTest::newRow("section in a department") << u"[内科]"_s << QString() << QString() << false;
        QTest::newRow("equals in a department") << u"内=科"_s << QString() << QString() << false;
        QTest::newRow("list mark in a referrer") << u"内科"_s << u"李§四"_s << QString() << false;
        QTest::newRow("comment in an examiner") << QString() << QString() << u";王五"_s << false;
    }

    void namesThatWouldBreakTheFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, referrer);
        QFETCH(QString, examiner);
        QTEST(NameLearner::storable(department, referrer, examiner), "storable");
    }
};

// Nothing here needs widgets or a display, so the tests run on a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestExaminationForm)
#include "tst_examinationform.moc"
