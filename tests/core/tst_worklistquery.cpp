/*
 * Runs the worklist query and the connection test against two live servers that are filled with
 * the same worklist files. initTestCase() writes the files and starts both servers once for all
 * tests, and cleanupTestCase() ends them. Answers pass from WorklistQuery::run through
 * sortedByTime and ofStation to PersonName::displayName, and are compared with the procedures
 * built in todaysWorklist(). The failure tests point the same calls at wrong titles, a port
 * without a listener and a server that stays silent.
 */
#include "DicomTestServers.h"
#include "core/dicom/DicomEcho.h"
#include "core/dicom/PersonName.h"
#include "core/dicom/WorklistQuery.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;
using DicomTest::Procedure;

namespace
{

// The title this side gives in queries and echoes, and also the one ofStation() filters by.
// Procedures below that set no station of their own are expected to belong to it.
const QString station = u"VELTRANE"_s;

// One worklist file: its name, the procedure and the character set it is written in.
struct Scheduled {
    QString file;
    Procedure procedure;
    QString characterSet;
};

// Today's worklist as both servers hold it: this station's procedures in two character sets and
// with an alphabetic name only, another station's, and two that the query must leave out.
QList<Scheduled> todaysWorklist()
{
    const QDate today = QDate::currentDate();
    // Only the time is set; the rest stays at the defaults of Procedure, which the tests expect as
    // 王小明, P0001, A0001 and the department 心内科.
    Procedure utf8;
    utf8.time = QTime(9, 0);
    Procedure gb;
    gb.personName = u"Zhang^Xiulan=張^秀兰"_s; // 張 is traditional: GB18030 has it, GB2312 has not
    gb.sex = u"F"_s;
    gb.patientId = u"P0002"_s;
    gb.accessionNumber = u"A0002"_s;
    gb.studyInstanceUid = u"1.2.826.0.1.3680043.2.1143.2"_s;
    // The times do not follow the order of the list (9:00, 8:00, 10:15, 7:45), so a sorted result
    // cannot come from the file order by chance.
    gb.time = QTime(8, 0);
    // The admission id is what makes this patient an inpatient in the answer; the others have none
    // set here.
    gb.admissionId = u"ZY77"_s;
    Procedure latin;
    latin.personName = u"Smith^John"_s;
    latin.patientId = u"P0003"_s;
    latin.accessionNumber = u"A0003"_s;
    latin.studyInstanceUid = u"1.2.826.0.1.3680043.2.1143.3"_s;
    latin.time = QTime(10, 15);
    latin.department = u"ER"_s;
    latin.procedure = u"Abdomen"_s;
    latin.referringPhysician = u"Brown^Ann"_s;
    // A copy of utf8, so whatever is not overwritten, such as the accession number, is shared with
    // it.
    Procedure otherStation = utf8;
    otherStation.station = u"US2"_s;
    otherStation.personName = u"Li^Lei=李^雷"_s;
    otherStation.patientId = u"P0004"_s;
    otherStation.time = QTime(7, 45);
    Procedure tomorrow = utf8;
    tomorrow.date = today.addDays(1);
    tomorrow.patientId = u"P0005"_s;
    // Copied from tomorrow and not from utf8, to inherit the date of the next day; the same holds
    // for iso2022.
    Procedure gbk = tomorrow;
    gbk.personName = u"Liu^Yang=刘^洋"_s;
    gbk.patientId = u"P0007"_s;
    Procedure iso2022 = tomorrow;
    iso2022.personName = u"Zhao^Lei=赵^磊"_s;
    iso2022.patientId = u"P0008"_s;
    iso2022.department = u"外科"_s;
    // Today and at this station, different only in modality and patient id: if P0006 turns up in
    // an answer, the modality was not part of the query.
    Procedure computedTomography = utf8;
    computedTomography.modality = u"CT"_s;
    computedTomography.patientId = u"P0006"_s;
    // The character set is both what the file declares and what its text is encoded in. In the
    // last entry the leading backslash leaves the first value empty, which in DICOM means the
    // default repertoire, with ISO 2022 IR 58 as an extension reached by escape sequences.
    return {{u"utf8"_s, utf8, u"ISO_IR 192"_s},
            {u"gb18030"_s, gb, u"GB18030"_s},
            {u"latin"_s, latin, u"ISO_IR 100"_s},
            {u"other"_s, otherStation, u"ISO_IR 192"_s},
            {u"tomorrow"_s, tomorrow, u"ISO_IR 192"_s},
            {u"ct"_s, computedTomography, u"ISO_IR 192"_s},
            {u"gbk"_s, gbk, u"GBK"_s},
            {u"iso2022"_s, iso2022, u"\\ISO 2022 IR 58"_s}};
}

bool writeAll(const QString &folder)
{
    // Stops at the first file that cannot be written, so the caller never starts a server on an
    // incomplete worklist.
    for (const Scheduled &s : todaysWorklist()) {
        if (!DicomTest::writeWorklistFile(folder, s.file, s.procedure, s.characterSet))
            return false;
    }
    return true;
}

} // namespace

// The worklist query and the connection test against real servers: DCMTK's wlmscpfs and
// Orthanc's worklist plugin, each started in a scratch folder on a free port.
class TestWorklistQuery : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that the servers begin and end with initTestCase() and cleanupTestCase()
    // and not with the test object. The two functions below need them to be set.
    std::unique_ptr<DicomTest::WorklistServer> m_wlmscpfs;
    std::unique_ptr<DicomTest::OrthancServer> m_orthanc;

    DicomPeer wlmscpfs() const { return {m_wlmscpfs->aeTitle(), u"127.0.0.1"_s, m_wlmscpfs->port()}; }
    // One peer is given by name and the other by numeric address, so both forms of host are used.
    DicomPeer orthanc() const { return {m_orthanc->aeTitle(), u"localhost"_s, m_orthanc->dicomPort()}; }

private slots:
    void initTestCase()
    {
        m_wlmscpfs = std::make_unique<DicomTest::WorklistServer>();
        // The files are in place before the server starts, here and for Orthanc.
        QVERIFY(writeAll(m_wlmscpfs->folder()));
        QVERIFY2(m_wlmscpfs->start(), "wlmscpfs did not start");
        m_orthanc = std::make_unique<DicomTest::OrthancServer>();
        QVERIFY(writeAll(m_orthanc->worklistFolder()));
        QVERIFY2(m_orthanc->start(), "Orthanc did not start");
    }

    void cleanupTestCase()
    {
        m_wlmscpfs.reset();
        m_orthanc.reset();
    }

    void listsTodaysUltrasoundWithNamesIntact_data()
    {
        QTest::addColumn<bool>("useOrthanc");
        QTest::newRow("wlmscpfs") << false;
        QTest::newRow("Orthanc") << true;
    }
    void listsTodaysUltrasoundWithNamesIntact()
    {
        QFETCH(bool, useOrthanc);
        const WorklistAnswer answer =
            WorklistQuery::run(useOrthanc ? orthanc() : wlmscpfs(), station, QDate::currentDate());
        QVERIFY2(answer.ok(), qPrintable(answer.error));
        // The order in which a server answers is not relied on; the positions used below hold only
        // after this sort.
        const QList<WorklistEntry> sorted = WorklistEntries::sortedByTime(answer.entries);
        QStringList ids;
        for (const WorklistEntry &entry : sorted)
            ids.append(entry.patientId);
        // In time order: 7:45, 8:00, 9:00, 10:15. P0004 belongs to another station and is still
        // listed, so the query itself does not filter by station; the CT and the procedures of
        // tomorrow are absent.
        QCOMPARE(ids, (QStringList{u"P0004"_s, u"P0002"_s, u"P0001"_s, u"P0003"_s}));

        // Takes out P0004 and keeps the time order, which leaves gb at index 0, utf8 at 1 and
        // latin at 2.
        const QList<WorklistEntry> ours = WorklistEntries::ofStation(sorted, station);
        QStringList names;
        for (const WorklistEntry &entry : ours)
            names.append(PersonName::displayName(entry.personName));
        QCOMPARE(names, (QStringList{u"張秀兰"_s, u"王小明"_s, u"Smith John"_s}));

        const WorklistEntry &gb = ours.at(0);
        // The raw name keeps its groups and carets, and 張 must arrive unchanged from the GB18030
        // file.
        QCOMPARE(gb.personName, u"Zhang^Xiulan=張^秀兰"_s);
        QCOMPARE(gb.sex, u"F"_s);
        QVERIFY(gb.inpatient);
        QCOMPARE(gb.scheduledTime, QTime(8, 0));
        QCOMPARE(gb.referringDepartment, u"心内科"_s);
        const WorklistEntry &utf8 = ours.at(1);
        QCOMPARE(utf8.birthDate, QDate(1980, 2, 15));
        QCOMPARE(utf8.accessionNumber, u"A0001"_s);
        QCOMPARE(utf8.studyInstanceUid, u"1.2.826.0.1.3680043.2.1143.1"_s);
        QCOMPARE(utf8.requestedProcedure, u"腹部超声"_s);
        QCOMPARE(utf8.referringDepartment, u"心内科"_s);
        QCOMPARE(PersonName::displayName(utf8.referringPhysician), u"李四"_s);
        QVERIFY(!utf8.inpatient);
        QCOMPARE(ours.at(2).referringDepartment, u"ER"_s);
        for (const WorklistEntry &entry : sorted)
            QVERIFY(!entry.nameUnreadable);
    }

    // Tomorrow's procedures, in GBK and in ISO 2022 IR 58 besides UTF-8.
    void anotherDayHasItsOwnProcedures()
    {
        const WorklistAnswer answer =
            WorklistQuery::run(wlmscpfs(), station, QDate::currentDate().addDays(1));
        QVERIFY2(answer.ok(), qPrintable(answer.error));
        QStringList found;
        // Each entry becomes one line that starts with the patient id, so sorting the lines sorts
        // by id. Time would not settle the order, as all three are at 9:00.
        for (const WorklistEntry &entry : answer.entries)
            found.append(entry.patientId + u' ' + PersonName::displayName(entry.personName) + u' ' +
                         entry.referringDepartment);
        found.sort();
        QCOMPARE(found,
                 (QStringList{u"P0005 王小明 心内科"_s, u"P0007 刘洋 心内科"_s, u"P0008 赵磊 外科"_s}));
    }

    void connectionTestAnswers()
    {
        // An empty string means that the server answered; otherwise the result is the failure in
        // words.
        QCOMPARE(DicomEcho::check(wlmscpfs(), station), QString());
        QCOMPARE(DicomEcho::check(orthanc(), station), QString());
    }

    // A server that is down, one that refuses the called AE title and one that accepts and never
    // answers: each a failure in words, within the time limits.
    void failuresInWords_data()
    {
        // The number picks the peer in the switch of the test; the words are a fragment that both
        // the query and the echo must contain.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::newRow("nobody listens") << 0 << u"拒绝连接"_s;
        QTest::newRow("AE title refused by wlmscpfs") << 1 << u"AE标题"_s;
        QTest::newRow("AE title refused by Orthanc") << 2 << u"AE标题"_s;
        QTest::newRow("accepts, never answers") << 3 << u"没有应答"_s;
    }
    void failuresInWords()
    {
        QFETCH(int, kind);
        QFETCH(QString, words);
        // Created for every row, though only the last one connects to it. It has to live until the
        // echo at the end is done.
        DicomTest::SilentServer silent;
        DicomPeer peer;
        switch (kind) {
        case 0:
            // A port that was free a moment ago, with nothing started on it.
            peer = {u"WLSCP"_s, u"127.0.0.1"_s, DicomTest::freePort()};
            break;
        case 1:
            // Host and port are right and only the called title is wrong, so the connection
            // succeeds and the refusal comes from the DICOM association.
            peer = {u"NOSUCHAE"_s, u"127.0.0.1"_s, m_wlmscpfs->port()};
            break;
        case 2:
            peer = {u"NOSUCHAE"_s, u"127.0.0.1"_s, m_orthanc->dicomPort()};
            break;
        default:
            peer = {u"SILENT"_s, u"127.0.0.1"_s, silent.port()};
        }
        QElapsedTimer clock;
        clock.start();
        const WorklistAnswer answer = WorklistQuery::run(peer, station, QDate::currentDate());
        QVERIFY(!answer.ok());
        QVERIFY(answer.entries.isEmpty());
        QVERIFY2(answer.error.contains(words), qPrintable(answer.error));
        // In milliseconds, and for the query alone: the echo below runs after this reading. The
        // silent server is the case that depends on it, as only a time limit ends that wait.
        QVERIFY2(clock.elapsed() < 10000, "the time limit did not hold");
        const QString echo = DicomEcho::check(peer, station);
        QVERIFY2(echo.contains(words), qPrintable(echo));
    }

    // A cancel before the answers arrive: nothing is listed.
    void cancelledQueryListsNothing()
    {
        // Set before the call, so the result does not depend on timing. It is atomic because a
        // running query may be cancelled from another thread, and it must outlive run(), which
        // gets its address.
        std::atomic_bool cancelled{true};
        const WorklistAnswer answer =
            WorklistQuery::run(wlmscpfs(), station, QDate::currentDate(), &cancelled);
        QVERIFY(answer.cancelled);
        // A cancelled query does not count as ok, so callers that want to tell it from a failure
        // have to look at cancelled.
        QVERIFY(!answer.ok());
        QVERIFY(answer.entries.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWorklistQuery)
#include "tst_worklistquery.moc"
