#pragma once

#include "core/report/ReportContents.h"

#include <QObject>
#include <QThreadPool>

class QPrinter;

// Sends report pages to the default printer, without a dialog, in portrait. Each request is
// drawn by a worker from its own copy of the contents; requests run one after another, never
// two at once on the printer.
class ReportPrinter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPrinter)

public:
    enum Outcome { Printed, NoPrinter, NotOpened };

    explicit ReportPrinter(QObject *parent = nullptr);
    ~ReportPrinter() override;

    // Returns at once; `finished` tells the outcome on this object's thread.
    void print(const ReportContents &contents);
    // Waits until every request so far has ended.
    void waitForDone();

    // Sets up the page of the report's paper on `printer` and draws the report there. False when
    // the job cannot be opened.
    static bool printOn(QPrinter &printer, const ReportContents &contents);

signals:
    void finished(ReportPrinter::Outcome outcome);

private:
    QThreadPool m_workers;
};
