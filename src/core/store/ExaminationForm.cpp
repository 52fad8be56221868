#include "core/store/ExaminationForm.h"

#include "core/text/TextNormalise.h"

namespace
{

int ageUnitOf(const QString &caption)
{
    if (caption == u"岁")
        return Examination::Years;
    if (caption == u"月")
        return Examination::Months;
    return Examination::Days;
}

int addressKindOf(const QString &caption)
{
    if (caption == u"住院号")
        return Examination::InPatientNumber;
    if (caption == u"门诊号")
        return Examination::OutPatientNumber;
    if (caption == u"床号")
        return Examination::BedNumber;
    return Examination::Address;
}

} // namespace

Examination ExaminationForm::examination(const QByteArray &pictureJpeg) const
{
    Examination e;
    e.name = withoutSpaces(name);
    e.sex = sex == u"男" ? Examination::Male : Examination::Female;
    e.age = withoutSpaces(age);
    e.ageUnit = ageUnitOf(ageUnitCaption);
    e.addressKind = addressKindOf(addressCaption);
    e.address = withoutSpaces(address);
    e.findings = findings;
    e.impression = impression;
    e.remarks = remarks;
    e.referringPhysician = withoutSpaces(referringPhysician);
    e.examiningPhysician = withoutSpaces(examiningPhysician);
    e.department = withoutSpaces(department);
    // Whole seconds, as the time is stored.
    e.time = QDateTime(date, savedAt.isValid() ? QTime(savedAt.hour(), savedAt.minute(), savedAt.second())
                                               : QTime(0, 0));
    e.picture = pictureJpeg;
    return e;
}
