#pragma once

#include "core/report/ReportContents.h"
#include "gui/report/ReportPrinter.h"

#include <QObject>

class QLabel;
class RecordPanel;
class PictureBox;
struct WorkstationState;

namespace Ui
{
class DiagnosisPage;
class RecordsPage;
} // namespace Ui

// The two 打印报告 buttons: the diagnosis report of the examination being written and the record
// report of the saved examination the 记录 page shows. A click takes the page's values on the
// window thread and hands them to the printer's worker; it never asks anything. A report that
// cannot reach a printer is told once on the hint line.
class PrintButtons final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintButtons)

public:
    PrintButtons(QObject *parent, Ui::DiagnosisPage &diagnosis, Ui::RecordsPage &records,
                 const RecordPanel &panel, const PictureBox &pictureBox, const WorkstationState &state,
                 QLabel *hintLine);

    ReportContents diagnosisReport() const;
    ReportContents recordReport() const;
    ReportPrinter &printer() { return m_printer; }

private:
    void showOutcome(ReportPrinter::Outcome outcome);

    Ui::DiagnosisPage &m_diagnosis;
    Ui::RecordsPage &m_records;
    const RecordPanel &m_panel;
    const PictureBox &m_pictureBox;
    const WorkstationState &m_state;
    QLabel *m_hintLine;
    ReportPrinter m_printer;
};
