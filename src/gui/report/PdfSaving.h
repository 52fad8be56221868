#pragma once

#include "core/report/ReportContents.h"

#include <QString>

class QLabel;
class QWidget;

// 保存为PDF…: the report page written as a PDF file the physician names. The file is written
// beside its place and then moved there, so a file it replaces is never left half-written.
namespace PdfSaving
{

// The name proposed: the patient's name and the report's date ("张三 2026-12-14.pdf").
QString defaultFileName(const ReportContents &contents);

// True when the file was written.
bool save(QWidget *window, const ReportContents &contents, const QString &documentsDir,
          const QString &scratchDir, QLabel *hintLine);

} // namespace PdfSaving
