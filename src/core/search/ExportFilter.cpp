/*
 * Turns what the export controls hold into filter values; fromControls() leaves patient unset, so
 * its filter covers every patient.
 */
#include "core/search/ExportFilter.h"

#include "core/text/TextNormalise.h"

using namespace Qt::StringLiterals;

ExportFilter ExportFilter::fromControls(const QDate &oneEnd, const QDate &otherEnd,
                                        const QString &departmentText)
{
    ExportFilter filter;
    // An invalid date ends up in first or last, and ExportQuery::rows() then gives nothing.
    filter.first = std::min(oneEnd, otherEnd);
    filter.last = std::max(oneEnd, otherEnd);
    const QString department = withoutSpaces(departmentText);
    if (department != u"所有科"_s)
        filter.department = department;
    return filter;
}

int ExportFilter::sexCode(const QString &sexText)
{
    if (sexText == u"男"_s)
        return 1;
    if (sexText == u"女"_s)
        return 2;
    return 0;
}
