#pragma once

#include "core/search/ExportFilter.h"
#include "core/store/AuditTrail.h"

#include <QList>
#include <QVariantList>

class PgConnection;

// The export's rows from the server, cell for cell as ExportQuery gives them from the file, in
// tree order (examination time, then id). An examination's number is its id. Throws PgError.
namespace PostgresExport
{
QList<QVariantList> rows(PgConnection &connection, const ExportFilter &filter, QList<AuditSubject> *exported);
}
