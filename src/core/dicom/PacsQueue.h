#pragma once

#include "core/dicom/PacsOutbox.h"
#include "core/store/ExaminationRecord.h"
#include "core/store/ItemIdentity.h"

#include <QString>

#include <optional>

// What the sender reads and writes, wherever the examinations are kept: the room's file
// (FilePacsQueue) or the department's server (PostgresPacsQueue). Changes return false when
// they could not be written.
class PacsQueue
{
public:
    virtual ~PacsQueue() = default;

    // Names this outbox: a send's results that come back after the session changed to another
    // outbox are not written into it.
    virtual QString place() const = 0;

    // The entry to send next, of those not sent the one tried longest ago, taken for this
    // station: no other station sends it until it is finished or failed.
    virtual std::optional<PacsOutbox::Entry> next() = 0;
    virtual std::optional<ExaminationRecord> record(const ItemIdentity &examination) const = 0;

    virtual bool queue(const ItemIdentity &examination, bool hasPicture) = 0;
    virtual bool confirm(qint64 entry, const QString &sopInstanceUid) = 0;
    virtual bool finish(qint64 entry) = 0;
    virtual bool fail(qint64 entry, const QString &reason) = 0;
    virtual bool remove(qint64 entry) = 0;

    virtual std::optional<PacsOutbox::Status> status(const ItemIdentity &examination) const = 0;
    // The audit row of a study the PACS holds; patientName as the other rows name the patient.
    virtual void recordSent(const ItemIdentity &examination, const QString &patientName) = 0;
};
