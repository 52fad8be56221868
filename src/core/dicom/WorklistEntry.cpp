/*
 * Orders, filters and searches worklist entries. The functions work on copies, so the caller's
 * list stays as it is, and the filters keep the order they were given.
 */
#include "core/dicom/WorklistEntry.h"

#include "core/dicom/PersonName.h"

#include <algorithm>

namespace WorklistEntries
{

QList<WorklistEntry> sortedByTime(QList<WorklistEntry> entries)
{
    // Validity is compared first, so entries without a time go last and count as equal among
    // themselves: 09:00, none, 08:00 becomes 08:00, 09:00, none.
    std::stable_sort(entries.begin(), entries.end(), [](const WorklistEntry &a, const WorklistEntry &b) {
        if (a.scheduledTime.isValid() != b.scheduledTime.isValid())
            return a.scheduledTime.isValid();
        return a.scheduledTime < b.scheduledTime;
    });
    return entries;
}

bool anyForStation(const QList<WorklistEntry> &entries, const QString &stationAeTitle)
{
    return !ofStation(entries, stationAeTitle).isEmpty();
}

QList<WorklistEntry> ofStation(const QList<WorklistEntry> &entries, const QString &stationAeTitle)
{
    QList<WorklistEntry> chosen;
    const QString station = stationAeTitle.trimmed();
    for (const WorklistEntry &entry : entries) {
        // Both sides are trimmed, but case still matters.
        if (entry.stationAeTitle.trimmed() == station)
            chosen.append(entry);
    }
    return chosen;
}

QList<WorklistEntry> matching(const QList<WorklistEntry> &entries, const QString &text)
{
    const QString wanted = text.trimmed();
    // Blank text means no filter, so the whole list comes back.
    if (wanted.isEmpty())
        return entries;
    QList<WorklistEntry> chosen;
    for (const WorklistEntry &entry : entries) {
        if (PersonName::displayName(entry.personName).contains(wanted, Qt::CaseInsensitive) ||
            entry.personName.contains(wanted, Qt::CaseInsensitive) ||
            entry.patientId.contains(wanted, Qt::CaseInsensitive))
            chosen.append(entry);
    }
    return chosen;
}

} // namespace WorklistEntries
