#include "gui/report/PrintButtons.h"

#include "core/app/WorkstationState.h"
#include "gui/capture/PictureBox.h"
#include "gui/records/RecordPanel.h"
#include "gui/templates/EditBoxText.h"
#include "ui_DiagnosisPage.h"
#include "ui_RecordsPage.h"

#include <QLabel>

namespace
{

void takeSettings(ReportContents &contents, const WorkstationState &state)
{
    contents.title = state.reportTitle;
    contents.paperA4 = state.paperA4;
    contents.showLogo = state.logoState != QStringLiteral("不显");
    contents.logo = state.logo;
}

} // namespace

PrintButtons::PrintButtons(QObject *parent, Ui::DiagnosisPage &diagnosis, Ui::RecordsPage &records,
                           const RecordPanel &panel, const PictureBox &pictureBox, const WorkstationState &state,
                           QLabel *hintLine)
    : QObject(parent), m_diagnosis(diagnosis), m_records(records), m_panel(panel), m_pictureBox(pictureBox),
      m_state(state), m_hintLine(hintLine)
{
    connect(m_diagnosis.打印诊断报告按钮, &QPushButton::clicked, this,
            [this] { m_printer.print(diagnosisReport()); });
    connect(m_records.打印记录报告按钮, &QPushButton::clicked, this,
            [this] { m_printer.print(recordReport()); });
    connect(&m_printer, &ReportPrinter::finished, this, &PrintButtons::showOutcome);
}

ReportContents PrintButtons::diagnosisReport() const
{
    ReportContents contents;
    contents.kind = ReportContents::DiagnosisReport;
    takeSettings(contents, m_state);
    contents.name = m_diagnosis.姓名编辑框->text();
    contents.sex = m_diagnosis.性别编辑框->text();
    contents.age = m_diagnosis.年龄编辑框->text();
    contents.ageUnit = m_diagnosis.岁标签->text();
    contents.addressCaption = m_diagnosis.地址标签->text();
    contents.address = m_diagnosis.地址编辑框->text();
    contents.department = m_diagnosis.送检科室组合框->currentText();
    contents.findings = EditBoxText::read(m_diagnosis.超声所见编辑框);
    contents.impression = EditBoxText::read(m_diagnosis.超声提示编辑框);
    contents.remarks = EditBoxText::read(m_diagnosis.备注编辑框);
    contents.date = m_diagnosis.检查日期框->date();
    contents.referringPhysician = m_diagnosis.送检医师组合框->currentText();
    contents.examiningPhysician = m_diagnosis.检查医师组合框->currentText();
    // The composite picture the physician placed, at its full size: what is also stored.
    contents.picture = m_pictureBox.picture();
    contents.pictureCanvas = m_diagnosis.诊断画板->size();
    return contents;
}

ReportContents PrintButtons::recordReport() const
{
    ReportContents contents;
    contents.kind = ReportContents::RecordReport;
    takeSettings(contents, m_state);
    contents.name = m_records.姓名记录编辑框->text();
    contents.sex = m_records.性别记录编辑框->text();
    contents.age = m_records.年龄记录编辑框->text();
    contents.ageUnit = m_records.岁记录标签->text();
    contents.addressCaption = m_records.地址记录标签->text();
    contents.address = m_records.地址记录编辑框->text();
    contents.department = m_records.科室记录编辑框->text();
    contents.findings = EditBoxText::read(m_records.描述记录编辑框);
    contents.impression = EditBoxText::read(m_records.结论记录编辑框);
    contents.remarks = EditBoxText::read(m_records.备注记录编辑框);
    // The panel shows a record without a date as the box's minimum date, drawn blank.
    const QDate shownDate = m_records.记录日期框->date();
    contents.date = shownDate == m_records.记录日期框->minimumDate() ? QDate() : shownDate;
    contents.referringPhysician = m_records.送检医师记录编辑框->text();
    contents.examiningPhysician = m_records.检查医师记录编辑框->text();
    // The stored picture itself, decoded here: the worker never touches the database.
    contents.picture = QImage::fromData(m_panel.shownPicture());
    contents.pictureCanvas = m_records.记录画板->size();
    return contents;
}

void PrintButtons::showOutcome(ReportPrinter::Outcome outcome)
{
    if (outcome == ReportPrinter::NoPrinter)
        m_hintLine->setText(QStringLiteral("没有找到可用的打印机，报告没有打印。"));
    else if (outcome == ReportPrinter::NotOpened)
        m_hintLine->setText(QStringLiteral("打印机无法开始打印，报告没有打印。"));
}
