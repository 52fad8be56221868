#pragma once

#include "core/backup/BackupFiles.h"

#include <QDate>

// Which backup copies are kept: the newest 14, and the newest copy of each of the last 12
// months (this month and the 11 before it). The others are removed.
namespace BackupRetention
{
constexpr int newestKept = 14;
constexpr int monthsKept = 12;

// The copies to remove, given every copy of one database and today's date.
QList<BackupFiles::Copy> toRemove(QList<BackupFiles::Copy> copies, const QDate &today);
} // namespace BackupRetention
