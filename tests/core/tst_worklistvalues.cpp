/*
 * Checks the conversions between worklist values and what the station shows or stores, without any
 * server. Names, ages, AE titles and ports are tables of input and expected result; the header
 * test then combines names and ages in WorklistHeader::of. The last two tests go through
 * Preferences and Settings in a temporary folder: setDicomSettings() must refuse bad values before
 * anything is stored, and load() must cope with bad values that reached the file another way.
 */
#include "core/dicom/DicomSettings.h"
#include "core/dicom/PatientAge.h"
#include "core/dicom/PersonName.h"
#include "core/dicom/WorklistHeader.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// What the worklist's values become on this station: names, ages, the header, and the rules the
// 医院网络 settings follow.
class TestWorklistValues : public QObject
{
    Q_OBJECT

private slots:
    void personNames_data()
    {
        QTest::addColumn<QString>("dicom");
        QTest::addColumn<QString>("shown");
        // The parts of a Chinese name are joined without a space, those of a Latin one with a
        // space.
        QTest::newRow("ideographic preferred") << u"Wang^Xiaoming=王^小明"_s << u"王小明"_s;
        QTest::newRow("with a phonetic group") << u"Wang^Xiaoming=王^小明=おう"_s << u"王小明"_s;
        QTest::newRow("alphabetic only") << u"Wang^Xiaoming"_s << u"Wang Xiaoming"_s;
        // The equals sign announces a second group that is empty, so the first one has to be used.
        QTest::newRow("empty ideographic group") << u"Wang^Xiaoming="_s << u"Wang Xiaoming"_s;
        // The script decides about the space and not the group: Chinese in the alphabetic position
        // is still joined without one.
        QTest::newRow("Chinese in the first group") << u"王^小明"_s << u"王小明"_s;
        // Empty parts after the last filled one must not leave spaces at the end.
        QTest::newRow("trailing carets and spaces") << u"Smith^John^^^"_s << u"Smith John"_s;
        QTest::newRow("family name only") << u"=李"_s << u"李"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void personNames()
    {
        QFETCH(QString, dicom);
        QFETCH(QString, shown);
        QCOMPARE(PersonName::displayName(dicom), shown);
    }

    // Days under a month, months under a year, years from then on, each counted whole.
    void ages_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("examination");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("unit");
        const QDate exam(2026, 12, 14);
        QTest::newRow("born today") << exam << exam << 0 << u"天"_s;
        QTest::newRow("one day") << exam.addDays(-1) << exam << 1 << u"天"_s;
        // 15 to 30 November is 15 days, and 14 more in December make 29; the month would be full
        // on 15 December.
        QTest::newRow("a day short of a month") << QDate(2026, 11, 15) << exam << 29 << u"天"_s;
        // 30 days have passed, yet the unit changes because the same day of the month is reached,
        // not because of a number of days.
        QTest::newRow("one month to the day") << QDate(2026, 11, 14) << exam << 1 << u"月"_s;
        // February 2027 has no 31st, so the month counts as full on the 28th, its last day.
        QTest::newRow("31st, a month on the last day of a short one")
            << QDate(2027, 1, 31) << QDate(2027, 2, 28) << 1 << u"月"_s;
        QTest::newRow("31st, a day before") << QDate(2027, 1, 31) << QDate(2027, 2, 27) << 27 << u"天"_s;
        // Eleven months were full on 15 November and the twelfth would be on 15 December, one day
        // after the examination.
        QTest::newRow("a day short of a year") << QDate(2025, 12, 15) << exam << 11 << u"月"_s;
        QTest::newRow("one year to the day") << QDate(2025, 12, 14) << exam << 1 << u"岁"_s;
        // 2026 - 1980 = 46, less one because the birthday is still a day away.
        QTest::newRow("the day before the birthday") << QDate(1980, 12, 15) << exam << 45 << u"岁"_s;
        QTest::newRow("on the birthday") << QDate(1980, 12, 14) << exam << 46 << u"岁"_s;
        // In 2025 the year becomes full on 28 February, as the next row shows; the day before, it
        // is still 11 months.
        QTest::newRow("29 February, not yet") << QDate(2024, 2, 29) << QDate(2025, 2, 27) << 11 << u"月"_s;
        QTest::newRow("29 February, in a common year")
            << QDate(2024, 2, 29) << QDate(2025, 2, 28) << 1 << u"岁"_s;
    }
    void ages()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, examination);
        QFETCH(int, value);
        QFETCH(QString, unit);
        const auto age = PatientAge::at(birth, examination);
        // The result may be empty, so it is checked before value and unit are read from it.
        QVERIFY(age);
        QCOMPARE(age->value, value);
        QCOMPARE(age->unitCaption(), unit);
    }

    void noAgeWithoutAPossibleBirth()
    {
        // Two ways to get no age: a birth date that is not known, and one that lies a day after
        // the examination. A birth on the same day is allowed and gives 0 days.
        QVERIFY(!PatientAge::at(QDate(), QDate(2026, 1, 1)));
        QVERIFY(!PatientAge::at(QDate(2026, 1, 2), QDate(2026, 1, 1)));
    }

    void headerOfAnEntry()
    {
        WorklistEntry entry;
        entry.personName = u"Zhang^San=张^三"_s;
        entry.sex = u"F"_s;
        // From 1 October to 14 December two months are full (1 December) and the 13 days left over
        // are dropped, hence "2" and 月 below.
        entry.birthDate = QDate(2026, 10, 1);
        entry.patientId = u"ZY0042"_s;
        // This flag chooses the caption for the number, 住院号 or 门诊号; the number itself is the
        // patient id.
        entry.inpatient = true;
        entry.referringDepartment = u"内科"_s;
        entry.referringPhysician = u"Li^Si=李^四"_s;
        WorklistHeader header = WorklistHeader::of(entry, QDate(2026, 12, 14));
        QCOMPARE(header.name, u"张三"_s);
        QCOMPARE(header.sex, u"女"_s);
        QCOMPARE(header.age, u"2"_s);
        QCOMPARE(header.ageUnit, u"月"_s);
        QCOMPARE(header.addressCaption, u"住院号"_s);
        QCOMPARE(header.address, u"ZY0042"_s);
        QCOMPARE(header.department, u"内科"_s);
        QCOMPARE(header.referringPhysician, u"李四"_s);

        // The same entry is changed and converted again, so the fields not touched here keep their
        // values from above.
        entry.inpatient = false;
        // A sex other than male or female has no caption here and leaves the field empty.
        entry.sex = u"O"_s;
        entry.nameUnreadable = true;
        entry.personName.clear();
        header = WorklistHeader::of(entry, QDate(2026, 12, 14));
        QCOMPARE(header.addressCaption, u"门诊号"_s);
        QCOMPARE(header.sex, QString());
        QCOMPARE(header.name, QString());
    }

    void aeTitles_data()
    {
        QTest::addColumn<QString>("aeTitle");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << u"VELTRANE"_s << true;
        QTest::newRow("one character") << u"A"_s << true;
        // Sixteen characters is the longest title DICOM allows; the next row is one over.
        QTest::newRow("sixteen") << u"ABCDEFGHIJKLMNOP"_s << true;
        QTest::newRow("seventeen") << u"ABCDEFGHIJKLMNOPQ"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces only") << u"   "_s << false;
        // The backslash separates values in DICOM and so cannot be part of a title.
        QTest::newRow("backslash") << u"US\\1"_s << false;
        QTest::newRow("Chinese") << u"超声1"_s << false;
        QTest::newRow("control character") << u"US\t1"_s << false;
        QTest::newRow("symbols") << u"US-1_B.2"_s << true;
    }
    void aeTitles()
    {
        QFETCH(QString, aeTitle);
        QFETCH(bool, valid);
        // aeTitleProblem() returns the complaint in words, so an empty text means that the title
        // is accepted; portProblem() works the same way.
        QCOMPARE(DicomRules::aeTitleProblem(aeTitle).isEmpty(), valid);
    }

    void ports_data()
    {
        // Ports are judged as text, the way they are typed and stored, so letters and an empty
        // field are cases as well as the limits 1 and 65535.
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("valid");
        QTest::newRow("104") << u"104"_s << true;
        QTest::newRow("1") << u"1"_s << true;
        QTest::newRow("65535") << u"65535"_s << true;
        QTest::newRow("0") << u"0"_s << false;
        QTest::newRow("65536") << u"65536"_s << false;
        QTest::newRow("negative") << u"-5"_s << false;
        QTest::newRow("letters") << u"abc"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void ports()
    {
        QFETCH(QString, port);
        QFETCH(bool, valid);
        QCOMPARE(DicomRules::portProblem(port).isEmpty(), valid);
    }

    // Empty keys leave every server off; a bad value is refused and the file keeps what it had.
    void preferencesKeepOnlyValidSettings()
    {
        QTemporaryDir run;
        Settings settings(run.path());
        Preferences preferences(settings);
        preferences.load();
        QCOMPARE(preferences.dicomSettings(), DicomSettings());
        QVERIFY(!preferences.dicomSettings().worklist.configured());
        QVERIFY(!preferences.dicomSettings().pacs.configured());

        // Three refusals follow, each for a single fault: a port above 65535, a backslash in the
        // station title and a server without a host.
        QVERIFY(!preferences.setDicomSettings(u"US1"_s, {u"WLSCP"_s, u"127.0.0.1"_s, u"70000"_s}, {}, false)
                     .isEmpty());
        QVERIFY(!preferences.setDicomSettings(u"US\\1"_s, {}, {}, false).isEmpty());
        QVERIFY(
            !preferences.setDicomSettings(u"US1"_s, {u"WLSCP"_s, QString(), u"104"_s}, {}, false).isEmpty());
        // Still empty, although US1 was a valid title in two of the calls: one bad value keeps the
        // whole set from being stored.
        QCOMPARE(settings.text(Keys::worklistPort), QString());
        QCOMPARE(settings.text(Keys::stationAeTitle), QString());

        QCOMPARE(preferences.setDicomSettings(u"US1"_s, {u"WLSCP"_s, u"ris.local"_s, u"104"_s},
                                              {u"PACS"_s, u"pacs.local"_s, u"11112"_s}, true),
                 QString());
        // A second object on the same settings, so the values compared below must have gone
        // through them and not through the memory of the first one.
        Preferences reread(settings);
        reread.load();
        const DicomSettings read = reread.dicomSettings();
        QCOMPARE(read.stationAeTitle, u"US1"_s);
        // The port was handed over as the text "104" and comes back as a number.
        QCOMPARE(read.worklist, (DicomPeer{u"WLSCP"_s, u"ris.local"_s, 104}));
        QCOMPARE(read.pacs, (DicomPeer{u"PACS"_s, u"pacs.local"_s, 11112}));
        QVERIFY(read.sendOnSave);
        QCOMPARE(settings.text(Keys::sendOnSave), u"1"_s);

        // Emptied again: the servers are off.
        QCOMPARE(preferences.setDicomSettings(QString(), {}, {}, false), QString());
        // reread keeps its old values until it loads again. The result equals a default
        // DicomSettings, so an emptied station title is read as the default one.
        reread.load();
        QCOMPARE(reread.dicomSettings(), DicomSettings());
    }

    // A file edited by hand with a bad value turns that server off instead of using it.
    void handEditedBadValuesTurnTheServerOff()
    {
        QTemporaryDir run;
        Settings settings(run.path());
        // Written through Settings directly, past the checks of setDicomSettings(). The title has
        // 26 characters, 10 more than allowed.
        settings.setText(Keys::stationAeTitle, u"THIS_TITLE_IS_FAR_TOO_LONG"_s);
        settings.setText(Keys::worklistAeTitle, u"WLSCP"_s);
        settings.setText(Keys::worklistHost, u"ris"_s);
        // Title and host are acceptable, so the port, which is no number, is the only reason for
        // the server to be off.
        settings.setText(Keys::worklistPort, u"port"_s);
        Preferences preferences(settings);
        preferences.load();
        // The station cannot be switched off like a server: a bad title gives way to the default.
        QCOMPARE(preferences.dicomSettings().stationAeTitle, DicomSettings::defaultStationAeTitle);
        QVERIFY(!preferences.dicomSettings().worklist.configured());
    }
};

QTEST_GUILESS_MAIN(TestWorklistValues)
#include "tst_worklistvalues.moc"
