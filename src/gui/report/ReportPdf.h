#pragma once

#include "core/report/ReportContents.h"

#include <QByteArray>
#include <QString>

// The report page as a PDF file: drawn by the printer's own code on a PDF printer, so the file
// and the paper are the same page. The same contents give the same bytes: the file's creation
// time is the report's date and its document ID is drawn from its contents, so the copy a
// physician saves and the copy the PACS receives are identical.
namespace ReportPdf
{

// Empty when the page cannot be drawn; `scratchFolder` takes the file while it is drawn.
QByteArray render(const ReportContents &contents, const QString &scratchFolder);

} // namespace ReportPdf
