#include "gui/report/ReportPrinter.h"

#include "core/report/ReportLayout.h"
#include "gui/report/ReportFont.h"
#include "gui/report/ReportRenderer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

ReportPrinter::ReportPrinter(QObject *parent) : QObject(parent)
{
    // One printer: the next job waits until the running one has ended.
    m_workers.setMaxThreadCount(1);
    // The report's face takes a fifth of a second to prepare: done now, so that the first
    // report is as quick as the next ones.
    m_workers.start([] { ReportFont::family(); });
}

ReportPrinter::~ReportPrinter()
{
    m_workers.waitForDone();
}

void ReportPrinter::print(const ReportContents &contents)
{
    m_workers.start([this, contents] {
        Outcome outcome = NoPrinter;
        const QPrinterInfo device = QPrinterInfo::defaultPrinter();
        if (!device.isNull()) {
            QPrinter printer(device, QPrinter::HighResolution);
            outcome = printOn(printer, contents) ? Printed : NotOpened;
        }
        QMetaObject::invokeMethod(
            this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
    });
}

void ReportPrinter::waitForDone()
{
    m_workers.waitForDone();
}

bool ReportPrinter::printOn(QPrinter &printer, const ReportContents &contents)
{
    const QSizeF paper = ReportLayout::paperSize(contents.paperA4);
    printer.setDocName(u"超声报告"_s);
    printer.setPageSize(contents.paperA4 ? QPageSize(QPageSize::A4)
                                         : QPageSize(paper, QPageSize::Millimeter, u"16开"_s));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    if (!printer.isValid())
        return false;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The margins are counted from the corner of the printable area.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF printable = layout.minimumMargins();
    constexpr double toUnits = 100.0;
    const QSizeF sheet = layout.fullRect().size() * toUnits;
    const QPoint margins = ReportLayout::margins(contents.paperA4);
    const QPoint origin(int(printable.left() * toUnits) + margins.x(),
                        int(printable.top() * toUnits) + margins.y());
    ReportGeometry geometry;
    geometry.printableHeight = int(sheet.height() - (printable.top() + printable.bottom()) * toUnits);
    geometry.dotsPerInch = printer.resolution();

    ReportRenderer::draw(painter, printer, ReportLayout::build(contents, geometry), origin);
    return painter.end();
}
