#include "core/search/ExportFilter.h"

#include "core/text/TextNormalise.h"

ExportFilter ExportFilter::fromControls(const QDate &oneEnd, const QDate &otherEnd,
                                        const QString &departmentText)
{
    ExportFilter filter;
    filter.first = std::min(oneEnd, otherEnd);
    filter.last = std::max(oneEnd, otherEnd);
    const QString department = withoutSpaces(departmentText);
    if (department != QStringLiteral("所有科"))
        filter.department = department;
    return filter;
}

int ExportFilter::sexCode(const QString &sexText)
{
    if (sexText == QStringLiteral("男"))
        return 1;
    if (sexText == QStringLiteral("女"))
        return 2;
    return 0;
}
