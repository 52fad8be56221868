#pragma once

#include "core/dicom/PacsQueue.h"

class PgConnection;
class PostgresRecordStore;

// The outbox to the PACS on the department's server, shared by every station. An entry is named
// by its examination's id. Several stations send at once: next() takes an entry for this station
// (claimed_by, claimed_at), and no other station takes it until it is finished or failed, or the
// claim is older than claimTimeout (a station that died mid-send); each confirmed object renews
// it. Taking an entry over sends the objects not confirmed with their same UIDs, so the PACS still
// holds each object once. These changes tell no other station: the records did not change.
class PostgresPacsQueue final : public PacsQueue
{
public:
    static constexpr const char *claimTimeout = "5 minutes";

    explicit PostgresPacsQueue(PostgresRecordStore &store);

    // Queues the examination inside the caller's transaction: a new entry with new UIDs, or the
    // entry it already has, waiting again with none of its objects confirmed. Throws PgError.
    static void queue(PgConnection &connection, qint64 examination, bool hasPicture);

    QString place() const override { return m_station; }
    std::optional<PacsOutbox::Entry> next() override;
    std::optional<ExaminationRecord> record(const ItemIdentity &examination) const override;

    bool queue(const ItemIdentity &examination, bool hasPicture) override;
    bool confirm(qint64 entry, const QString &sopInstanceUid) override;
    bool finish(qint64 entry) override;
    bool fail(qint64 entry, const QString &reason) override;
    bool remove(qint64 entry) override;

    std::optional<PacsOutbox::Status> status(const ItemIdentity &examination) const override;
    void recordSent(const ItemIdentity &examination, const QString &patientName) override;

private:
    template <typename Change> bool change(const Change &change);

    PostgresRecordStore &m_store;
    // This station while the store is open: a claim of another run of the program is not its own.
    QString m_station;
};
