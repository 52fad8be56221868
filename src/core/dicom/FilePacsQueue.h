/*
 * Serves the PacsQueue interface from one examination database: the outbox calls pass straight to
 * a PacsOutbox, while the record lookup and the audit row go to the store classes on the same
 * database.
 */
#pragma once

#include "core/dicom/PacsOutbox.h"
#include "core/dicom/PacsQueue.h"

class ExaminationDatabase;

// The outbox of the room's examination file.
class FilePacsQueue final : public PacsQueue
{
public:
    // Only references to the database are kept, here and in the outbox, so it must outlive this
    // object.
    explicit FilePacsQueue(ExaminationDatabase &database) : m_database(database), m_outbox(database) {}

    QString place() const override;
    // This is a plain read: calling it again gives the same entry until a change to the outbox
    // alters the order.
    std::optional<PacsOutbox::Entry> next() override { return m_outbox.next(); }
    std::optional<ExaminationRecord> record(const ItemIdentity &examination) const override;

    bool queue(const ItemIdentity &examination, bool hasPicture) override
    {
        return m_outbox.queue(examination, hasPicture);
    }
    bool confirm(qint64 entry, const QString &sopInstanceUid) override
    {
        return m_outbox.confirm(entry, sopInstanceUid);
    }
    bool finish(qint64 entry) override { return m_outbox.finish(entry); }
    bool fail(qint64 entry, const QString &reason) override { return m_outbox.fail(entry, reason); }
    bool remove(qint64 entry) override { return m_outbox.remove(entry); }

    std::optional<PacsOutbox::Status> status(const ItemIdentity &examination) const override
    {
        return m_outbox.status(examination);
    }
    void recordSent(const ItemIdentity &examination, const QString &patientName) override;

private:
    ExaminationDatabase &m_database;
    PacsOutbox m_outbox;
};
