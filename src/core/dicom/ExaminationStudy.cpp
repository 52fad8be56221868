/*
 * Turns an examination record and its outbox entry into the study that is sent. The record fills
 * the patient fields first, then a worklist item, if there is one, overrides some of them, so the
 * order of these steps decides which source wins. Series and object UIDs come from the entry in
 * every case.
 */
#include "core/dicom/ExaminationStudy.h"

using namespace Qt::StringLiterals;

QString ExaminationStudy::dicomAge(const QString &age, int unit)
{
    bool number = false;
    const int value = age.trimmed().toInt(&number);
    if (!number || value < 0 || value > 999 || unit < Examination::Years || unit > Examination::Days)
        return {};
    // Indexed directly by unit, so the letters must stand in the order of Examination's unit
    // values: 45 with Years gives "045Y".
    static const char16_t units[] = {u'Y', u'M', u'D'};
    return u"%1"_s.arg(value, 3, 10, QChar(u'0')) + QChar(units[unit]);
}

StudyToSend ExaminationStudy::make(const PacsOutbox::Entry &entry, const ExaminationRecord &record,
                                   const std::optional<StudyToSend::Worklist> &worklist)
{
    const Examination &examination = record.examination;
    StudyToSend study;
    study.patientName = examination.name;
    // Without a worklist, an in-patient or out-patient number is the hospital's patient ID.
    if (examination.addressKind == Examination::InPatientNumber ||
        examination.addressKind == Examination::OutPatientNumber)
        study.patientId = examination.address;
    study.sex = examination.sex == Examination::Male     ? u"M"_s
                : examination.sex == Examination::Female ? u"F"_s
                                                         : QString();
    study.age = dicomAge(examination.age, examination.ageUnit);
    study.referringPhysician = examination.referringPhysician;
    study.department = examination.department;
    study.time = examination.time;
    study.studyInstanceUid = entry.studyInstanceUid;
    if (worklist) {
        // The name and the study UID give way only to values that are filled in. The patient ID,
        // birth date and accession number are taken even when empty, so an in-patient number set
        // above does not survive beside a worklist item.
        if (!worklist->personName.isEmpty())
            study.patientName = worklist->personName;
        study.patientId = worklist->patientId;
        study.birthDate = worklist->birthDate;
        study.accessionNumber = worklist->accessionNumber;
        if (!worklist->studyInstanceUid.isEmpty())
            study.studyInstanceUid = worklist->studyInstanceUid;
    }
    study.pictureSeriesUid = entry.pictureSeriesUid;
    study.reportSeriesUid = entry.reportSeriesUid;
    for (const PacsOutbox::Object &object : entry.objects) {
        // After an interrupted send only the rest goes out again, under the UIDs already stored.
        if (object.confirmed)
            continue;
        StudyToSend::Object sent{object.kind, object.sopInstanceUid, object.number, {}};
        if (object.kind == StudyToSend::Object::Picture)
            sent.bytes = examination.picture;
        study.objects.append(sent);
    }
    return study;
}
