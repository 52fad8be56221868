#pragma once

#include "core/report/ReportElement.h"

#include <QList>
#include <QPoint>

class QPainter;
class QPagedPaintDevice;

// Draws the elements of a report page with a painter open on a printer or a PDF writer. The
// painter's origin is the paper corner; `origin` is the margin point, in hundredths of a
// millimetre from that corner. The text is drawn in ReportFont's face.
namespace ReportRenderer
{

void draw(QPainter &painter, QPagedPaintDevice &device, const QList<ReportElement> &elements, QPoint origin);

} // namespace ReportRenderer
