/*
 * Turns a worklist entry into the texts of the header. Fields start empty and are filled only from
 * what the entry gives, with the age reckoned at the examination date.
 */
#include "core/dicom/WorklistHeader.h"

#include "core/dicom/PatientAge.h"
#include "core/dicom/PersonName.h"

using namespace Qt::StringLiterals;

WorklistHeader WorklistHeader::of(const WorklistEntry &entry, const QDate &examinationDate)
{
    WorklistHeader header;
    header.name = entry.nameUnreadable ? QString() : PersonName::displayName(entry.personName);
    // Other codes, such as O, leave the field empty.
    if (entry.sex == u"M")
        header.sex = u"男"_s;
    else if (entry.sex == u"F")
        header.sex = u"女"_s;
    // Number and unit are set together or not at all.
    if (const auto age = PatientAge::at(entry.birthDate, examinationDate)) {
        header.age = QString::number(age->value);
        header.ageUnit = age->unitCaption();
    }
    if (!entry.patientId.isEmpty()) {
        header.addressCaption = entry.inpatient ? u"住院号"_s : u"门诊号"_s;
        header.address = entry.patientId;
    }
    header.department = entry.referringDepartment;
    header.referringPhysician = PersonName::displayName(entry.referringPhysician);
    return header;
}
