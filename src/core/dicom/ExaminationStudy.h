#pragma once

#include "core/dicom/PacsOutbox.h"
#include "core/dicom/StudyToSend.h"
#include "core/store/ExaminationRecord.h"

#include <optional>

// A saved examination as the study the PACS receives: the patient, the order and the
// examination from the record, the UIDs from its outbox entry, and only the objects the PACS
// has not confirmed yet. The report's bytes are left empty: the sender renders them.
namespace ExaminationStudy
{

StudyToSend make(const PacsOutbox::Entry &entry, const ExaminationRecord &record,
                 const std::optional<StudyToSend::Worklist> &worklist = std::nullopt);

// The age as DICOM writes it ("045Y", "003M", "010D"); empty when it is not a number of days,
// months or years below 1000.
QString dicomAge(const QString &age, int unit);

} // namespace ExaminationStudy
