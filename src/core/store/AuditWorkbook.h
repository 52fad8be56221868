#pragma once

#include "core/store/AuditTrail.h"

// The audit rows as a workbook: one row per audit row, under a header row.
namespace AuditWorkbook
{
// False when the file could not be written whole.
bool write(const QString &path, const QList<AuditRow> &rows);
} // namespace AuditWorkbook
