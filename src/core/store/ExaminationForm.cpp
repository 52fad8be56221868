/*
 * Turns the texts of the page into the Examination a save stores, and tells whether any patient
 * data has been entered. The sex text and the captions go through three mappings that end in a
 * fallback value, so unexpected input does not make the conversion fail; the date and the save
 * time are joined into one time.
 */
#include "core/store/ExaminationForm.h"

#include "core/text/TextNormalise.h"

namespace
{

// A caption other than 岁 or 月, the empty one too, counts as days.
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

int sexOf(const QString &text)
{
    // Blanks are dropped first, so 男 typed with spaces around it is still male.
    const QString sex = withoutSpaces(text);
    if (sex == u"男")
        return Examination::Male;
    if (sex == u"女")
        return Examination::Female;
    return Examination::NoSex;
}

} // namespace

Examination ExaminationForm::examination(const QByteArray &pictureJpeg) const
{
    Examination e;
    e.name = withoutSpaces(name);
    e.sex = sexOf(sex);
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
    e.worklist = worklist;
    return e;
}

bool ExaminationForm::holdsPatient() const
{
    // trimmed() makes a field of blanks or line breaks count as empty; one filled field is enough.
    for (const QString *text : {&name, &sex, &age, &address, &findings, &impression, &remarks}) {
        if (!text->trimmed().isEmpty())
            return true;
    }
    return false;
}
