/*
 * Paints laid-out report elements, given in hundredths of a millimetre, in the device's own dots.
 * The list is walked once and pages are only added, so elements must come in page order: one with
 * a lower page number would land on the page already open.
 */
#include "gui/report/ReportRenderer.h"

#include "gui/report/ReportFont.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace
{

constexpr double unitsPerInch = 2540.0;
// A line of text has the height of its size; the ideographs of the face fill that em box, whose
// top lies 0.88 em above the baseline.
constexpr double emAscent = 0.88;

} // namespace

void ReportRenderer::draw(QPainter &painter, QPagedPaintDevice &device, const QList<ReportElement> &elements,
                          QPoint origin)
{
    // At 600 dpi the scale is 600 / 2540, about 0.236, so 1000 units (10 mm) become 236 dots.
    const double scaleX = device.logicalDpiX() / unitsPerInch;
    const double scaleY = device.logicalDpiY() / unitsPerInch;
    const auto at = [&](int x, int y) {
        return QPointF((origin.x() + x) * scaleX, (origin.y() + y) * scaleY);
    };

    const QString family = ReportFont::family();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int page = 0;
    for (const ReportElement &element : elements) {
        // A loop, since an element may lie several pages on; the pages passed over come out blank.
        while (page < element.page) {
            device.newPage();
            ++page;
        }
        switch (element.kind) {
        case ReportElement::Text: {
            if (element.text.isEmpty())
                break;
            QFont font(family);
            font.setPointSize(element.pointSize);
            font.setBold(element.bold);
            font.setHintingPreference(QFont::PreferNoHinting);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // drawText places the baseline, while the element's y is the top of the line: 12 pt at
            // 600 dpi moves down 0.88 * 12 * 600 / 72 = 88 dots.
            const double ascent = emAscent * element.pointSize * device.logicalDpiY() / 72.0;
            painter.drawText(at(element.x, element.y) + QPointF(0, ascent), element.text);
            break;
        }
        case ReportElement::Underline:
            // The line is horizontal, so its thickness follows the vertical scale.
            painter.setPen(QPen(Qt::black, element.penWidth * scaleY, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(at(element.x, element.y), at(element.x2, element.y));
            break;
        case ReportElement::Picture:
        case ReportElement::Logo:
            painter.drawImage(
                QRectF(at(element.x, element.y), QSizeF(element.width * scaleX, element.height * scaleY)),
                element.image);
            break;
        }
    }
}
