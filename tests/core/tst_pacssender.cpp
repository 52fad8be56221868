/*
 * Runs a PacsSender end to end against a local Orthanc and then asks Orthanc what it holds.
 * Station and ServerStation each tie a store, PACS settings and a sender together: a save puts the
 * examination into the outbox, wake() sets the sender going, and the test polls the outbox state
 * before it looks at the PACS. Each examination sent here becomes two objects, one picture and one
 * PDF report, so instance counts are twice the number of examinations. Several tests start with a
 * PACS that is down or wrongly set and put it right later, so the order of starting, saving and
 * waking matters.
 */
#include "OrthancPacs.h"
#include "PostgresTestServer.h"
#include "StoreTestSupport.h"

#include "core/capture/ReportPicture.h"
#include "core/dicom/DicomUid.h"
#include "core/dicom/PacsOutbox.h"
#include "core/dicom/PacsSender.h"
#include "core/report/RecordReport.h"
#include "core/store/postgres/PostgresRecordStore.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>

#include <csignal>

// The sender against a real PACS (Orthanc): what arrives, a PACS that is down, failures told in
// words, and a sender killed in the middle of a send; the outbox on the department's server
// (PostgreSQL) with stations sending at once.
class TestPacsSender : public QObject
{
    Q_OBJECT

private slots:
    void uidsAreNewAndValid();
    void sendsTheStudyOfASave_data();
    void sendsTheStudyOfASave();
    void worklistExaminationKeepsTheOrdersIdentifiers();
    void waitsForAPacsThatIsDown();
    void failuresAreSaidInWords_data();
    void failuresAreSaidInWords();
    void killedSenderSendsTheRestOnce();
    void deletedExaminationLeavesTheOutbox();
    void serverExaminationQueuedOnSaveIsSentOnce();
    void twoServerStationsSendEachExaminationOnce();
    void serverEntryIsTakenOverOnlyWhenItsClaimIsOld();
    void failedServerSendWaitsAndIsRetried();
    // Qt Test calls this once after the last test, so the PostgreSQL server outlives the single
    // server tests, which ask for a fresh database each.
    void cleanupTestCase() { PostgresTestServer::shutDown(); }
};

namespace
{

QByteArray jpegPicture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The temporary QPainter ends with this statement, so the painting is finished before the
    // image is encoded. For a picture of 918 by 358 the ellipse's box is 459 by 179.
    QPainter(&image).drawEllipse(QRect(QPoint(10, 10), size / 2));
    return ReportPicture::jpeg(image);
}

// An odd number of bytes: the PACS must hand back exactly these.
QByteArray pdfOf(const ReportContents &contents)
{
    // The fixed parts are 18 bytes, so the name decides whether the length is odd: three Chinese
    // characters add 9 bytes in UTF-8 and make 27. DICOM pads values to an even length, so an odd
    // document shows whether a padding byte comes back with it. Keep that in mind when changing
    // the name in sendsTheStudyOfASave.
    return "%PDF-1.4\n% " + contents.name.toUtf8() + "\n%%EOF\n";
}

// A database, the sender on it, and saves that queue their examination as 记录备案 does.
struct Station {
    // The timeout is a parameter so that a test can wait for a silent PACS without spending the
    // default 15 seconds; failuresAreSaidInWords passes 2 and expects that number in the message.
    explicit Station(PacsSettings pacs, int timeoutSeconds = 15) : settings(std::move(pacs))
    {
        // The flag is part of settings, so a test that later assigns a whole new PacsSettings has
        // to set it again.
        settings.sendOnSave = true;
        sender.setTimeout(timeoutSeconds);
    }

    // Returns the identity under which the sender's state can be asked for. A failure ends the
    // program through qFatal, because QVERIFY returns without a value and cannot be used in a
    // function that returns one.
    ItemIdentity save(const QString &name, const QDate &date = QDate(2026, 12, 14),
                      const WorklistLink &worklist = {})
    {
        Examination e = examinationOn(date, name, Examination::Female);
        e.worklist = worklist;
        e.picture = jpegPicture({918, 358}, Qt::darkGray);
        std::optional<ItemIdentity> saved;
        // The examination is queued inside the save's callback, on the database handle the store
        // hands over, and not in a separate step after the save. The callback is also where the
        // identity becomes known, so it is copied out here.
        const auto result = scratch.store.save(e, [&](sqlite3 *db, const ItemIdentity &identity) {
            PacsOutbox::queue(db, identity, true);
            saved = identity;
        });
        if (!result || !saved)
            qFatal("the save failed");
        return *saved;
    }

    // Members are destroyed in reverse order, so the sender goes first, while the database and the
    // settings it refers to still exist. Keep sender last.
    ScratchDatabase scratch;
    PacsSettings settings;
    // The sender is given functions, not values. The settings lambda returns a copy of what
    // settings holds at the moment of the call, which is how a test can correct a wrong PACS on a
    // living Station. The lambda holds this, so a Station must not be moved or copied.
    PacsSender sender{scratch.database, [this] { return settings; },
                      [](const Examination &examination) { return RecordReport::of(examination); }, &pdfOf};
};

// A station of the department's server: its store and the sender on the store's outbox.
struct ServerStation {
    // Opens the store in the constructor body, after the sender member has been built. That works
    // because the sender gets a function that fetches the queue, not the queue itself.
    ServerStation(const QString &address, PacsSettings pacs) : settings(std::move(pacs))
    {
        if (!store.open(address, {}))
            qFatal("the server store did not open: %s", qPrintable(store.lastError()));
    }

    // Here the store does the queueing itself when queueForPacs is true. It returns a key only, so
    // the record is read back to get the identity that stateText() and queue() take. Any failure
    // on the way ends the program with the store's last error.
    ItemIdentity save(const QString &name, bool queueForPacs)
    {
        Examination e = examinationOn(QDate(2026, 12, 14), name, Examination::Female);
        e.picture = jpegPicture({918, 358}, Qt::darkGray);
        const auto saved = store.save(e, queueForPacs);
        const auto record = saved ? store.record(saved->examination) : std::nullopt;
        if (!record)
            qFatal("the save failed: %s", qPrintable(store.lastError()));
        return record->identity();
    }

    // The store is built from this folder's path, so the folder must be declared before it, and it
    // is removed only after the store is gone.
    QTemporaryDir folder;
    PostgresRecordStore store{folder.path()};
    PacsSettings settings;
    // The return type is written out because a plain lambda would deduce PacsQueue by value, and
    // the sender must work on the store's own queue.
    PacsSender sender{[this]() -> PacsQueue & { return store.pacsQueue(); }, [this] { return settings; },
                      [](const Examination &examination) { return RecordReport::of(examination); }, &pdfOf};
};

// The examinations the audit rows say were sent, in order of their numbers.
QList<int> sentByAudit(PostgresRecordStore &store)
{
    // An examination appears once for every send, so a repeated send shows up as a repeated
    // number. Rows that cannot be read give an empty list, which makes a waiting test go on
    // polling. Sorting makes the result independent of which station finished first.
    QList<int> numbers;
    for (const AuditRow &row : store.auditRows({}, {}).value_or(QList<AuditRow>())) {
        if (row.action == AuditTrail::Action::pacsSend)
            numbers.append(row.number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Kept as plain numbers so that QCOMPARE can set them against stateOf(), which needs -1 as a value
// outside the enum, and print both sides on a mismatch.
constexpr int sent = int(PacsOutbox::State::Sent);
constexpr int failed = int(PacsOutbox::State::Failed);

// The outbox state as a number, -1 when the examination is not queued.
int stateOf(Station &station, const ItemIdentity &examination)
{
    const auto status = PacsOutbox(station.scratch.database).status(examination);
    return status ? int(status->state) : -1;
}

} // namespace

void TestPacsSender::uidsAreNewAndValid()
{
    // The pattern asks for the 2.25 root followed by one decimal number without leading zeros, the
    // form DICOM gives to UIDs made from a UUID. A 128-bit number has at most 39 digits, so with
    // the five characters of the prefix such a UID stays at 44, under the limit of 64. The set
    // drops duplicates, so 200 entries at the end mean 200 different UIDs.
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString uid = DicomUid::create();
        QVERIFY2(QRegularExpression(u"^2\\.25\\.(0|[1-9][0-9]*)$"_s).match(uid).hasMatch(), qPrintable(uid));
        QVERIFY(uid.size() <= 64);
        seen.insert(uid);
    }
    QCOMPARE(seen.size(), 200);
}

void TestPacsSender::sendsTheStudyOfASave_data()
{
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QStringList>("pictureSyntaxes");
    // The stored JPEG goes as it is where the PACS takes it, decoded where it does not.
    QTest::newRow("JPEG accepted") << int(OrthancPacs::AnyPictures)
                                   << QStringList{u"1.2.840.10008.1.2.4.50"_s};
    // Two transfer syntaxes are allowed, explicit and implicit VR little endian, because either
    // may come out of the negotiation. The JPEG row allows only JPEG baseline, so a needless
    // decoding would fail there.
    QTest::newRow("uncompressed only") << int(OrthancPacs::UncompressedOnly)
                                       << QStringList{u"1.2.840.10008.1.2.1"_s, u"1.2.840.10008.1.2"_s};
}

void TestPacsSender::sendsTheStudyOfASave()
{
    QFETCH(int, accepted);
    QFETCH(QStringList, pictureSyntaxes);
    OrthancPacs pacs{OrthancPacs::Pictures(accepted)};
    QVERIFY(pacs.start());
    Station station(pacs.settings());
    const ItemIdentity saved = station.save(u"张三丰"_s);
    // Read before wake(), so the entry has been queued by the save but not yet sent.
    QCOMPARE(station.sender.stateText(saved), u"等待发送"_s);

    station.sender.wake();
    // The QTRY macros run the event loop while they poll, which a plain comparison after wake()
    // would not do.
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(station, saved), sent, 20000);
    QCOMPARE(station.sender.stateText(saved), u"已发送"_s);

    const QStringList studies = pacs.ids(u"/studies"_s);
    QCOMPARE(studies.size(), 1);
    const QStringList instances = pacs.ids(u"/instances"_s);
    QCOMPARE(instances.size(), 2);
    int pictures = 0;
    int reports = 0;
    const auto record = station.scratch.store.record(saved);
    QVERIFY(record);
    for (const QString &instance : instances) {
        const QJsonObject tags = pacs.tags(instance);
        QCOMPARE(tags[u"PatientName"_s].toString(), u"张三丰"_s);
        QCOMPARE(tags[u"PatientSex"_s].toString(), u"F"_s);
        // The in-patient number is the patient ID where there is no worklist.
        QCOMPARE(tags[u"PatientID"_s].toString(), u"住院部三楼"_s);
        // A DICOM age is three digits and a unit, so 035M is 35 months. This, the time 09:30:00,
        // the in-patient number and the referring physician come from examinationOn(), so a change
        // to that helper has to be followed here.
        QCOMPARE(tags[u"PatientAge"_s].toString(), u"035M"_s);
        QCOMPARE(tags[u"ReferringPhysicianName"_s].toString(), u"李四"_s);
        QCOMPARE(tags[u"StudyDate"_s].toString(), u"20261214"_s);
        QCOMPARE(tags[u"StudyTime"_s].toString(), u"093000"_s);
        // ISO_IR 192 is UTF-8. Without the right character set a reader could not decode the
        // Chinese names.
        QCOMPARE(tags[u"SpecificCharacterSet"_s].toString(), u"ISO_IR 192"_s);
        // Without a worklist order there is no study UID to take over, so one of our own making is
        // expected.
        QVERIFY(tags[u"StudyInstanceUID"_s].toString().startsWith(u"2.25."_s));
        // The order in which Orthanc lists the instances is not relied on. The SOP class tells the
        // encapsulated PDF from the secondary capture picture, and the two counters check that
        // there is one of each.
        if (tags[u"SOPClassUID"_s].toString() == u"1.2.840.10008.5.1.4.1.1.104.1"_s) {
            ++reports;
            // The expected bytes are built again from the stored record with the same pdfOf() the
            // sender was given, so the comparison covers the whole way from the database to the
            // PACS.
            QCOMPARE(pacs.get(u"/instances/"_s + instance + u"/pdf"_s),
                     pdfOf(RecordReport::of(record->examination)));
        } else {
            ++pictures;
            QCOMPARE(tags[u"SOPClassUID"_s].toString(), u"1.2.840.10008.5.1.4.1.1.7"_s);
            // Rows is the height and Columns the width, so the 918 by 358 picture gives 358 rows.
            QCOMPARE(tags[u"Rows"_s].toString(), u"358"_s);
            QCOMPARE(tags[u"Columns"_s].toString(), u"918"_s);
            const QString syntax =
                QString::fromLatin1(pacs.get(u"/instances/"_s + instance + u"/metadata/TransferSyntax"_s));
            QVERIFY2(pictureSyntaxes.contains(syntax), qPrintable(syntax));
            // The PACS can show it: it decodes the picture into a PNG.
            QVERIFY(QImage::fromData(pacs.get(u"/instances/"_s + instance + u"/preview"_s)).size() ==
                    QSize(918, 358));
        }
    }
    QCOMPARE(pictures, 1);
    QCOMPARE(reports, 1);

    // Sent again from the records tree: the same objects, held once.
    QVERIFY(PacsOutbox(station.scratch.database).queue(saved, true));
    station.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(station, saved), sent, 20000);
    // Still 2 and not 4: the PACS tells objects apart by their UIDs, so the second send has to
    // reuse those of the first.
    QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);
}

void TestPacsSender::worklistExaminationKeepsTheOrdersIdentifiers()
{
    OrthancPacs pacs;
    QVERIFY(pacs.start());
    Station station(pacs.settings());
    // With an order the study must carry the order's values: its patient ID in place of the
    // in-patient number, its study UID in place of a new one, and its accession number. The person
    // name must arrive whole, with both groups around the equals sign, and not as the name typed
    // in the examination. The birth date of 1 March 1990 becomes 19900301.
    const WorklistLink link{u"P0042"_s, QDate(1990, 3, 1), u"ACC7"_s, u"1.2.826.0.1.3680043.2.1125.77"_s,
                            u"Wang^Xiaoming=王^小明"_s};
    const ItemIdentity saved = station.save(u"王小明"_s, QDate(2026, 12, 14), link);
    station.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(station, saved), sent, 20000);
    const QStringList instances = pacs.ids(u"/instances"_s);
    QCOMPARE(instances.size(), 2);
    for (const QString &instance : instances) {
        const QJsonObject tags = pacs.tags(instance);
        QCOMPARE(tags[u"PatientName"_s].toString(), link.personName);
        QCOMPARE(tags[u"PatientID"_s].toString(), link.patientId);
        QCOMPARE(tags[u"PatientBirthDate"_s].toString(), u"19900301"_s);
        QCOMPARE(tags[u"AccessionNumber"_s].toString(), link.accessionNumber);
        QCOMPARE(tags[u"StudyInstanceUID"_s].toString(), link.studyInstanceUid);
    }
}

void TestPacsSender::waitsForAPacsThatIsDown()
{
    // The PACS object already provides settings although it has not been started, so the first
    // attempt meets a port where nothing answers and the later start needs no change to the
    // station.
    OrthancPacs pacs;
    Station station(pacs.settings());
    QElapsedTimer clock;
    clock.start();
    const ItemIdentity saved = station.save(u"李雷"_s);
    station.sender.wake();
    // The clock also covers the save, so saving and waking together must take under a second, even
    // with the PACS down.
    QVERIFY(clock.elapsed() < 1000);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(station, saved), failed, 10000);
    // Only the beginning is compared, because the port number that follows differs from run to
    // run.
    QVERIFY2(station.sender.stateText(saved).startsWith(u"发送失败：无法连接到PACS 127.0.0.1:"_s),
             qPrintable(station.sender.stateText(saved)));

    QVERIFY(pacs.start());
    // No one wakes the sender: it tries again by itself.
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(station, saved), sent, 40000);
    QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);
}

void TestPacsSender::failuresAreSaidInWords_data()
{
    // The tags of these rows are not just labels: the test picks the setting to spoil by comparing
    // them, and a tag it does not know falls through to the last case, which clears the host.
    QTest::addColumn<QString>("failure");
    QTest::newRow("refused AE title") << u"PACS拒绝了连接"_s;
    QTest::newRow("nobody listening") << u"（对方拒绝连接：PACS没有运行，或端口不对）"_s;
    QTest::newRow("unknown host") << u"（找不到这个主机名）"_s;
    QTest::newRow("silent server") << u"PACS在2秒内没有应答"_s;
    QTest::newRow("no PACS set") << u"没有设置PACS"_s;
}

void TestPacsSender::failuresAreSaidInWords()
{
    QFETCH(QString, failure);
    OrthancPacs pacs;
    // The PACS runs in every row, so the one altered setting is the only cause of the failure. It
    // also lets the end of the test switch to the right settings and send at once.
    QVERIFY(pacs.start());
    SilentServer silent;
    PacsSettings wrong = pacs.settings();
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (row == u"refused AE title"_s)
        wrong.aeTitle = u"NOTPACS"_s;
    else if (row == u"nobody listening"_s)
        wrong.port = freeLocalPort();
    else if (row == u"unknown host"_s)
        // A name under the reserved .invalid domain never resolves.
        wrong.host = u"no-such-pacs.invalid"_s;
    else if (row == u"silent server"_s)
        wrong.port = silent.port;
    else
        wrong.host.clear();
    Station station(wrong, 2);
    const ItemIdentity saved = station.save(u"韩梅梅"_s);

    // The window's thread keeps running while the sender waits on the network.
    QElapsedTimer clock;
    clock.start();
    station.sender.wake();
    // Even the silent server, which holds the sender for its full 2 seconds, must not hold up the
    // call to wake().
    QVERIFY(clock.elapsed() < 500);
    // A resolver that is far away may take its own time to say a name is unknown.
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(station, saved), failed, 40000);
    const QString state = station.sender.stateText(saved);
    QVERIFY2(state.startsWith(u"发送失败："_s) && state.contains(failure), qPrintable(state));
    // Nothing may have arrived yet; otherwise the final count of 2 could not be put down to the
    // corrected settings.
    QCOMPARE(pacs.ids(u"/instances"_s).size(), 0);

    // Nothing is lost: once the PACS is set right the examination goes.
    station.settings = pacs.settings();
    station.settings.sendOnSave = true;
    station.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(station, saved), sent, 20000);
    QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);
}

void TestPacsSender::killedSenderSendsTheRestOnce()
{
    OrthancPacs pacs;
    QVERIFY(pacs.start());
    // The UIDs are read from the outbox table before anything is sent. They are fixed when an
    // examination is queued, and that is what lets a second sender go on with the same objects
    // after the first has died.
    QStringList uids;
    QString path;
    constexpr int examinations = 12;
    // Declared outside the block so that the copied database outlives the Station and its scratch
    // folder.
    QTemporaryDir keep;
    {
        Station station(pacs.settings());
        for (int i = 0; i < examinations; ++i) {
            Examination e = examinationOn(QDate(2026, 12, 14), u"病人%1"_s.arg(i));
            e.picture = jpegPicture({1477, 576}, QColor::fromHsv(i * 40, 200, 200));
            QVERIFY(station.scratch.store.save(
                e, [](sqlite3 *db, const ItemIdentity &saved) { PacsOutbox::queue(db, saved, true); }));
        }
        SqliteStatement query(station.scratch.database.connection().handle(),
                              u"SELECT 实例UID FROM PACS发送对象"_s);
        while (query.step())
            uids.append(query.text(0));
        // Closed before copying, because an open SQLite connection may still have data in a
        // journal or WAL file that a copy of the main file would miss.
        station.scratch.database.close();
        path = keep.filePath(u"库.edb"_s);
        QVERIFY(QFile::copy(station.scratch.path(), path));
    }
    QCOMPARE(uids.size(), 2 * examinations);
    // Both runs get the same arguments, so the second finds the outbox file just as the first left
    // it.
    const QStringList arguments{path, pacs.aeTitle, u"127.0.0.1"_s, QString::number(pacs.dicomPort)};

    // A separate program is needed because SIGKILL gives a process no chance to clean up. What the
    // second run knows comes from the database file alone.
    QProcess first;
    first.start(QStringLiteral(PACS_SEND_PROGRAM), arguments);
    QVERIFY(first.waitForStarted());
    // Killed while the study is on its way: some objects stored, the rest not.
    QTRY_VERIFY_WITH_TIMEOUT(pacs.ids(u"/instances"_s).size() >= examinations / 2, 20000);
    ::kill(pid_t(first.processId()), SIGKILL);
    first.waitForFinished();
    // The kill must land inside the send: at least 6 objects were seen before it, and fewer than
    // 24 may be there after it.
    QVERIFY(pacs.ids(u"/instances"_s).size() < 2 * examinations);

    QProcess second;
    second.start(QStringLiteral(PACS_SEND_PROGRAM), arguments);
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);

    QStringList stored;
    for (const QString &instance : pacs.ids(u"/instances"_s))
        stored.append(pacs.tags(instance)[u"SOPInstanceUID"_s].toString());
    // Orthanc's order differs from that of the table, so both lists are sorted. They stay lists
    // and not sets, so a missing, extra or repeated UID would each fail the comparison.
    stored.sort();
    uids.sort();
    QCOMPARE(stored, uids);
}

void TestPacsSender::deletedExaminationLeavesTheOutbox()
{
    // Default settings name no PACS, so the kept entry is expected to end as failed without any
    // server in this test.
    Station station(PacsSettings{});
    const ItemIdentity kept = station.save(u"甲"_s);
    const ItemIdentity deleted = station.save(u"乙"_s);
    const auto record = station.scratch.store.record(deleted);
    QVERIFY(record);
    QVERIFY(station.scratch.store.deleteItem(ItemKey::ofExamination(record->item.record)));

    // The test looks for the deleted examination's entry to be gone only after waking the sender,
    // and allows time for it.
    station.sender.wake();
    QTRY_COMPARE(stateOf(station, deleted), -1);
    QCOMPARE(station.sender.stateText(deleted), QString());
    // The other one stays queued: no PACS is set.
    QTRY_COMPARE(stateOf(station, kept), failed);
    // A failed entry still counts as waiting, so the kept examination gives 1 and the deleted one
    // adds nothing.
    QCOMPARE(PacsOutbox(station.scratch.database).waitingCount(), 1);
}

void TestPacsSender::serverExaminationQueuedOnSaveIsSentOnce()
{
    FRESH_POSTGRES_DATABASE(address);
    OrthancPacs pacs;
    QVERIFY(pacs.start());
    ServerStation station(address, pacs.settings());
    const ItemIdentity queued = station.save(u"张三丰"_s, true);
    // Saved into the same database but not queued. It must stay without a state text and must not
    // reach the PACS, neither now nor after the other one is sent.
    const ItemIdentity notQueued = station.save(u"李四"_s, false);
    QCOMPARE(station.sender.stateText(queued), u"等待发送"_s);
    QCOMPARE(station.sender.stateText(notQueued), QString());

    station.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(station.sender.stateText(queued), u"已发送"_s, 20000);
    QCOMPARE(pacs.ids(u"/studies"_s).size(), 1);
    const QStringList instances = pacs.ids(u"/instances"_s);
    QCOMPARE(instances.size(), 2);
    for (const QString &instance : instances)
        QCOMPARE(pacs.tags(instance)[u"PatientName"_s].toString(), u"张三丰"_s);
    QCOMPARE(sentByAudit(station.store), QList<int>{queued.number});
    QCOMPARE(station.sender.stateText(notQueued), QString());

    // Sent again from the records tree: the same objects, held once.
    QVERIFY(station.store.pacsQueue().queue(queued, true));
    station.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(station.sender.stateText(queued), u"已发送"_s, 20000);
    QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);
    // The audit counts sends while the PACS counts objects: two sends give two rows with the same
    // number, yet still two instances. The extra brackets keep the comma in the list from
    // splitting the macro's arguments.
    QCOMPARE(sentByAudit(station.store), (QList<int>{queued.number, queued.number}));
}

void TestPacsSender::twoServerStationsSendEachExaminationOnce()
{
    FRESH_POSTGRES_DATABASE(address);
    OrthancPacs pacs;
    QVERIFY(pacs.start());
    ServerStation first(address, pacs.settings());
    ServerStation second(address, pacs.settings());
    // Collected in the order of saving, so the numbers are expected to rise and can be compared
    // directly with the sorted list from sentByAudit().
    QList<int> queued;
    for (int i = 0; i < 4; ++i)
        queued.append(first.save(u"病人%1"_s.arg(i), true).number);

    // Both ask at once: each takes its own entry.
    first.sender.wake();
    second.sender.wake();
    // Checked straight after both calls: the second station must have found an entry of its own
    // although the first already holds one.
    QVERIFY(first.sender.isSending());
    QVERIFY(second.sender.isSending());
    QTRY_COMPARE_WITH_TIMEOUT(sentByAudit(first.store), queued, 40000);
    QTRY_VERIFY(!first.sender.isSending() && !second.sender.isSending());
    // Compared again once both senders are idle, since a second send of the same examination could
    // have finished after the first comparison passed.
    QCOMPARE(sentByAudit(first.store), queued);
    QCOMPARE(pacs.ids(u"/instances"_s).size(), 2 * queued.size());
}

void TestPacsSender::serverEntryIsTakenOverOnlyWhenItsClaimIsOld()
{
    FRESH_POSTGRES_DATABASE(address);
    // The senders are never woken here. The test plays both stations by calling next() and fail()
    // on their queues, so the claims change only where it says so.
    ServerStation first(address, PacsSettings{});
    ServerStation second(address, PacsSettings{});
    first.save(u"甲"_s, true);
    const auto taken = first.store.pacsQueue().next();
    QVERIFY(taken);
    QCOMPARE(taken->objects.size(), 2);
    // The single entry is held by the first station, so the second gets nothing, although the
    // entry has not been sent.
    QVERIFY(!second.store.pacsQueue().next());

    // The first station died in the middle of the send, long ago.
    PgConnection server;
    QVERIFY(server.connect(address, {}, 5));
    // Setting the claim back by an hour on the server stands in for the waiting. A plain
    // connection is used so that neither store takes part.
    server.exec("UPDATE pacs_outbox SET claimed_at = claimed_at - interval '1 hour'");
    const auto takenOver = second.store.pacsQueue().next();
    QVERIFY(takenOver);
    // The entry keeps its ID and all its UIDs when it changes hands, so objects the first station
    // had already delivered are not stored a second time under new UIDs.
    QCOMPARE(takenOver->id, taken->id);
    QCOMPARE(takenOver->studyInstanceUid, taken->studyInstanceUid);
    QCOMPARE(takenOver->objects.at(0).sopInstanceUid, taken->objects.at(0).sopInstanceUid);
    QCOMPARE(takenOver->objects.at(1).sopInstanceUid, taken->objects.at(1).sopInstanceUid);
    // Taking over renews the claim, so the first station cannot take the entry straight back.
    QVERIFY(!first.store.pacsQueue().next());

    // A failure lets it go for whichever station tries next.
    QVERIFY(second.store.pacsQueue().fail(taken->id, u"无法连接到PACS"_s));
    // No waiting time applies after fail(): the entry can be claimed at once, also by the station
    // that lost it before.
    QVERIFY(first.store.pacsQueue().next());
}

void TestPacsSender::failedServerSendWaitsAndIsRetried()
{
    FRESH_POSTGRES_DATABASE(address);
    OrthancPacs pacs;
    ServerStation station(address, pacs.settings());
    const ItemIdentity saved = station.save(u"李雷"_s, true);
    station.sender.wake();
    QTRY_VERIFY_WITH_TIMEOUT(
        station.sender.stateText(saved).startsWith(u"发送失败：无法连接到PACS 127.0.0.1:"_s), 10000);

    QVERIFY(pacs.start());
    // No one wakes the sender: it tries again by itself.
    QTRY_COMPARE_WITH_TIMEOUT(station.sender.stateText(saved), u"已发送"_s, 40000);
    QCOMPARE(pacs.ids(u"/instances"_s).size(), 2);
    // A single row, although there were at least two attempts: the failed one is not recorded as a
    // send.
    QCOMPARE(sentByAudit(station.store), QList<int>{saved.number});
}

// No GUI application is needed, since QImage and QPainter can draw shapes on an image without one.
QTEST_GUILESS_MAIN(TestPacsSender)
#include "tst_pacssender.moc"
