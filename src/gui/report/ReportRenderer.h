#pragma once

#include "core/report/ReportElement.h"

#include <QList>
#include <QPoint>

class QPainter;
class QPagedPaintDevice;

// Draws the elements of a report page with a painter open on a printer or a PDF writer. The
// painter's origin is the paper corner; `origin` is the margin point, in hundredths of a
// millimetre from that corner.
namespace ReportRenderer
{

// The face of the report; the page itself sets only sizes and boldness. Its Latin letters and
// digits are exactly half as wide as a Chinese character, so a line's GBK byte count is its
// printed width; a proportional face would carry lines of measurements past the paper's edge.
inline constexpr char fontFamily[] = "Noto Sans Mono CJK SC";

void draw(QPainter &painter, QPagedPaintDevice &device, const QList<ReportElement> &elements, QPoint origin);

} // namespace ReportRenderer
