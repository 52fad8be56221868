/*
 * Keeps the queue of examinations to send to the PACS in two tables, one row per examination and
 * one per object to send. queue() enters an examination, next() claims the entry at the front for
 * this station, confirm() ticks off its objects, and finish() or fail() ends the attempt and gives
 * up the claim. State 0 is waiting, 1 is sent and 2 is failed; next() skips only state 1, so
 * failed entries come round again. Writes go through change(), one transaction each, except the
 * queue() that joins its caller's transaction.
 */
#include "core/store/postgres/PostgresPacsQueue.h"

#include "core/dicom/DicomUid.h"
#include "core/store/ItemNames.h"
#include "core/store/postgres/PgError.h"
#include "core/store/postgres/PgTransaction.h"
#include "core/store/postgres/PostgresRecordStore.h"
#include "core/store/postgres/PostgresTexts.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace
{

// Matches the to_char pattern in next(), which parses the examination time with it.
const QString timeFormat = u"yyyy-MM-ddTHH:mm:ss"_s;

void addObject(PgConnection &connection, qint64 entry, int kind)
{
    PgParams params;
    params.add(entry).add(kind).add(DicomUid::create());
    connection.exec("INSERT INTO pacs_object (entry, kind, number, instance_uid) VALUES ($1, $2, 1, $3)",
                    params);
}

} // namespace

// The station's name in claims is a fresh UUID for each queue object, so after a restart the
// entries claimed earlier count as another station's until their claim times out.
PostgresPacsQueue::PostgresPacsQueue(PostgresRecordStore &store)
    : m_store(store), m_station(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// Runs in the caller's transaction and lets PgError through, so the entry is stored or undone
// together with whatever else the caller writes.
void PostgresPacsQueue::queue(PgConnection &connection, qint64 examination, bool hasPicture)
{
    PgParams params;
    // Study, picture series and report series. They are used only if the row is new; an
    // examination queued before keeps its stored UIDs, so sending it again uses the same ones.
    params.add(examination).add(DicomUid::create()).add(DicomUid::create()).add(DicomUid::create());
    const PgResult inserted = connection.exec(
        "INSERT INTO pacs_outbox (examination, study_uid, picture_series_uid, report_series_uid) "
        "VALUES ($1, $2, $3, $4) ON CONFLICT (examination) DO NOTHING RETURNING id",
        params);
    // ON CONFLICT DO NOTHING returns no row for an examination already in the outbox, so one row
    // here means a new entry whose objects must be added.
    if (inserted.rows() == 1) {
        const qint64 entry = inserted.integer64(0, 0);
        if (hasPicture)
            addObject(connection, entry, StudyToSend::Object::Picture);
        addObject(connection, entry, StudyToSend::Object::Report);
        return;
    }
    // Queued before: waiting again at the end of the line, every object sent again.
    PgParams again;
    again.add(examination);
    connection.exec("UPDATE pacs_object SET confirmed = false WHERE entry = "
                    "(SELECT id FROM pacs_outbox WHERE examination = $1)",
                    again);
    // A higher round sorts behind the entries already waiting: with rounds 5, 6 and 7 queued,
    // entry 5 queued again gets 8 and next() turns to 6. State 0 also brings back an entry that
    // had been sent.
    connection.exec("UPDATE pacs_outbox SET state = 0, reason = '', round = nextval('pacs_round') "
                    "WHERE examination = $1",
                    again);
}

// Runs the given change in one transaction and returns true only once it is committed. A PgError
// from any statement, COMMIT included, is handed to the store and becomes false; leaving the try
// block has by then rolled the transaction back.
template <typename Change> bool PostgresPacsQueue::change(const Change &change)
{
    if (!m_store.ready())
        return false;
    try {
        PgConnection &connection = m_store.m_link.connection();
        PgTransaction transaction(connection);
        change(connection);
        transaction.commit();
        return true;
    } catch (const PgError &error) {
        m_store.failed(error, PostgresTexts::notWritten);
        return false;
    }
}

// Gives nothing both when no entry is free and when the server failed.
std::optional<PacsOutbox::Entry> PostgresPacsQueue::next()
{
    std::optional<PacsOutbox::Entry> taken;
    const bool read = change([&](PgConnection &connection) {
        PgParams params;
        // An entry is free when it is unclaimed, claimed by this station, or its claim is older
        // than claimTimeout. Asking again before finish() or fail() can therefore return the same
        // entry.
        params.add(m_station).add(QString::fromLatin1(claimTimeout));
        // SKIP LOCKED: two stations asking at once are given different entries.
        const PgResult row = connection.exec(
            "UPDATE pacs_outbox o SET claimed_by = $1, claimed_at = localtimestamp FROM examination e "
            "WHERE e.id = o.examination AND o.id = (SELECT id FROM pacs_outbox WHERE state <> 1 "
            "AND (claimed_by IS NULL OR claimed_by = $1 OR claimed_at < localtimestamp - $2::interval) "
            "ORDER BY round, id LIMIT 1 FOR UPDATE SKIP LOCKED) "
            "RETURNING o.id, o.examination, e.name, to_char(e.exam_time, 'YYYY-MM-DD\"T\"HH24:MI:SS'), "
            "o.study_uid, o.picture_series_uid, o.report_series_uid",
            params);
        if (row.rows() == 0)
            return;
        PacsOutbox::Entry entry;
        entry.id = row.integer64(0, 0);
        const QDateTime time = QDateTime::fromString(row.text(0, 3), timeFormat);
        entry.examination = {int(row.integer64(0, 1)), ItemNames::examination(time.date(), row.text(0, 2)),
                             time};
        entry.studyInstanceUid = row.text(0, 4);
        entry.pictureSeriesUid = row.text(0, 5);
        entry.reportSeriesUid = row.text(0, 6);
        PgParams id;
        id.add(entry.id);
        const PgResult objects = connection.exec("SELECT kind, number, instance_uid, confirmed FROM "
                                                 "pacs_object WHERE entry = $1 ORDER BY kind, number",
                                                 id);
        for (int i = 0; i < objects.rows(); ++i)
            entry.objects.append({StudyToSend::Object::Kind(objects.integer(i, 0)), objects.integer(i, 1),
                                  objects.text(i, 2), objects.text(i, 3) == u"t"_s});
        taken = entry;
    });
    // The entry may be filled in and COMMIT still fail; it is then withheld, since its claim was
    // not stored.
    return read ? taken : std::nullopt;
}

std::optional<ExaminationRecord> PostgresPacsQueue::record(const ItemIdentity &examination) const
{
    return m_store.record(ItemKey::ofExamination(examination.number));
}

bool PostgresPacsQueue::queue(const ItemIdentity &examination, bool hasPicture)
{
    return change([&](PgConnection &connection) { queue(connection, examination.number, hasPicture); });
}

bool PostgresPacsQueue::confirm(qint64 entry, const QString &sopInstanceUid)
{
    return change([&](PgConnection &connection) {
        PgParams object;
        object.add(entry).add(sopInstanceUid);
        connection.exec("UPDATE pacs_object SET confirmed = true WHERE entry = $1 AND instance_uid = $2",
                        object);
        // Still sending: the claim is renewed.
        PgParams claim;
        // Matching the station keeps a late confirmation from prolonging a claim another station
        // has since taken over.
        claim.add(entry).add(m_station);
        connection.exec(
            "UPDATE pacs_outbox SET claimed_at = localtimestamp WHERE id = $1 AND claimed_by = $2", claim);
    });
}

// The entry becomes sent only if every object is confirmed. If it was queued again during sending,
// its objects are unconfirmed once more, so it keeps state 0 and will be sent again; the claim is
// dropped either way.
bool PostgresPacsQueue::finish(qint64 entry)
{
    return change([&](PgConnection &connection) {
        PgParams params;
        params.add(entry);
        connection.exec("UPDATE pacs_outbox SET state = CASE WHEN EXISTS (SELECT 1 FROM pacs_object "
                        "WHERE entry = $1 AND NOT confirmed) THEN state ELSE 1 END, "
                        "reason = '', claimed_by = NULL, claimed_at = NULL WHERE id = $1",
                        params);
    });
}

bool PostgresPacsQueue::fail(qint64 entry, const QString &reason)
{
    return change([&](PgConnection &connection) {
        PgParams params;
        params.add(entry).add(reason);
        // The new round moves the entry behind the others, so one that keeps failing does not hold
        // up the queue. Confirmed objects stay confirmed for the next attempt.
        connection.exec("UPDATE pacs_outbox SET state = 2, reason = $2, round = nextval('pacs_round'), "
                        "claimed_by = NULL, claimed_at = NULL WHERE id = $1",
                        params);
    });
}

bool PostgresPacsQueue::remove(qint64 entry)
{
    return change([&](PgConnection &connection) {
        PgParams params;
        params.add(entry);
        // Its pacs_object rows go with it by ON DELETE CASCADE. Queuing the examination later
        // creates a new entry with new UIDs.
        connection.exec("DELETE FROM pacs_outbox WHERE id = $1", params);
    });
}

// Empty when the examination was never queued, but also when the store is not ready or the read
// failed.
std::optional<PacsOutbox::Status> PostgresPacsQueue::status(const ItemIdentity &examination) const
{
    if (!m_store.ready())
        return std::nullopt;
    try {
        PgParams params;
        params.add(examination.number);
        const PgResult row = m_store.m_link.connection().exec(
            "SELECT state, reason FROM pacs_outbox WHERE examination = $1", params);
        if (row.rows() == 0)
            return std::nullopt;
        return PacsOutbox::Status{PacsOutbox::State(row.integer(0, 0)), row.text(0, 1)};
    } catch (const PgError &error) {
        m_store.failed(error, PostgresTexts::notRead);
        return std::nullopt;
    }
}

void PostgresPacsQueue::recordSent(const ItemIdentity &examination, const QString &patientName)
{
    m_store.audit(AuditTrail::Action::pacsSend, {{examination.number, patientName}});
}
