#pragma once

#include "core/report/ReportContents.h"
#include "core/report/ReportElement.h"
#include "core/report/ReportGeometry.h"

#include <QList>
#include <QPoint>
#include <QSizeF>

// The report page: what is drawn where, for the diagnosis report and the record report, on
// 16开 or A4 paper. All positions are in hundredths of a millimetre from the margin point.
namespace ReportLayout
{

constexpr int findingsWidth = 74; // bytes per line of the findings and the impression
constexpr int remarksWidth = 97;  // bytes per line of the remarks

// The paper the layout is made for, in millimetres.
QSizeF paperSize(bool a4);
// The left and top margins, measured from the top-left corner of the printable area.
QPoint margins(bool a4);

// The x where a title starts and its size in points, from its width in GBK bytes.
int titleX(const QString &title);
int titlePointSize(const QString &title);

// The height of a line of text at a size in points, on a printer of `dotsPerInch`.
int lineHeight(int pointSize, int dotsPerInch);

// Every element of the page, sheet by sheet in drawing order. A text that needs more lines than
// its area pushes everything below it down; a line that would pass the bottom of the printable
// area starts a new sheet, where all that follows is drawn. The header, the picture and the
// logo stay on the first sheet.
QList<ReportElement> build(const ReportContents &contents, const ReportGeometry &geometry);

} // namespace ReportLayout
