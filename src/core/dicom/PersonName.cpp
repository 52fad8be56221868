/*
 * Picks the group of a person name to show: the second one when it holds any text, otherwise the
 * first. Both go through the same joiner, which trims the components.
 */
#include "core/dicom/PersonName.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

QString joined(const QString &group, const QString &separator)
{
    QStringList parts;
    for (const QString &part : group.split(u'^')) {
        const QString trimmed = part.trimmed();
        // Empty components are dropped, so "Wang^^Li" joined with a space gives "Wang Li", not two
        // spaces.
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(separator);
}

} // namespace

QString PersonName::displayName(const QString &dicomName)
{
    const QStringList groups = dicomName.split(u'=');
    if (groups.size() > 1) {
        const QString ideographic = joined(groups.at(1), QString());
        if (!ideographic.isEmpty())
            return ideographic;
    }
    // Some worklists put Chinese in the first group too: written without spaces as well.
    const QString first = groups.value(0);
    const bool chinese = std::any_of(first.begin(), first.end(), [](QChar c) { return c.unicode() > 0x7f; });
    return joined(first, chinese ? QString() : u" "_s);
}
