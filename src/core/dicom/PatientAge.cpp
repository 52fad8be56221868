#include "core/dicom/PatientAge.h"

using namespace Qt::StringLiterals;

namespace
{

// Whole steps from birth to the examination; a birthday on the 29th of February, or on the 31st,
// falls on the last day of a shorter month, as Qt adds months and years.
template <typename Step> int wholeSteps(const QDate &birth, const QDate &examination, int estimate, Step step)
{
    int count = std::max(estimate, 0);
    while (count > 0 && step(birth, count) > examination)
        --count;
    while (step(birth, count + 1) <= examination)
        ++count;
    return count;
}

} // namespace

std::optional<PatientAge> PatientAge::at(const QDate &birth, const QDate &examination)
{
    if (!birth.isValid() || !examination.isValid() || birth > examination)
        return std::nullopt;
    const int years = wholeSteps(birth, examination, examination.year() - birth.year(),
                                 [](const QDate &d, int n) { return d.addYears(n); });
    if (years >= 1)
        return PatientAge{years, Years};
    const int months = wholeSteps(
        birth, examination, (examination.year() - birth.year()) * 12 + examination.month() - birth.month(),
        [](const QDate &d, int n) { return d.addMonths(n); });
    if (months >= 1)
        return PatientAge{months, Months};
    return PatientAge{int(birth.daysTo(examination)), Days};
}

QString PatientAge::unitCaption() const
{
    switch (unit) {
    case Years:
        return u"岁"_s;
    case Months:
        return u"月"_s;
    case Days:
        return u"天"_s;
    }
    return {};
}
