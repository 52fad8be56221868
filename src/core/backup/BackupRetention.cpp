/*
 * Walks the copies once from newest to oldest, so the first copy met in a month is that month's
 * newest and a set of seen months is enough to decide.
 */
#include "core/backup/BackupRetention.h"

#include <QSet>

#include <algorithm>

QList<BackupFiles::Copy> BackupRetention::toRemove(QList<BackupFiles::Copy> copies, const QDate &today)
{
    std::sort(copies.begin(), copies.end(),
              [](const BackupFiles::Copy &a, const BackupFiles::Copy &b) { return a.time > b.time; });
    // For 15 March 2024 this is 1 April 2023.
    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-(monthsKept - 1));
    QSet<int> monthsSeen;
    QList<BackupFiles::Copy> removed;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const QDate date = copies.at(i).time.date();
        // Numbers months across years: December 2023 is 24288, January 2024 is 24289.
        const int month = date.year() * 12 + date.month();
        const bool newestOfMonth = date >= firstMonth && !monthsSeen.contains(month);
        monthsSeen.insert(month);
        if (i >= newestKept && !newestOfMonth)
            removed.append(copies.at(i));
    }
    return removed;
}
