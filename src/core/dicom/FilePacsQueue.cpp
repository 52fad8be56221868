#include "core/dicom/FilePacsQueue.h"

#include "core/store/AuditTrail.h"
#include "core/store/ExaminationDatabase.h"
#include "core/store/ExaminationStore.h"

QString FilePacsQueue::place() const
{
    return m_database.path();
}

std::optional<ExaminationRecord> FilePacsQueue::record(const ItemIdentity &examination) const
{
    return ExaminationStore(m_database).record(examination);
}

void FilePacsQueue::recordSent(const ItemIdentity &examination, const QString &patientName)
{
    // A file that takes no row refuses the next change too, and that change says so.
    AuditTrail::record(m_database, AuditTrail::Action::pacsSend, {{examination.number, patientName}});
}
