#pragma once

#include "core/report/ReportContents.h"
#include "core/store/Examination.h"

// The record report of a saved examination, as the 记录 page prints it, without the
// settings every report adds (title, paper, logo).
namespace RecordReport
{

ReportContents of(const Examination &examination);

QString sexText(int sex);
QString ageUnitText(int unit);
QString addressCaption(int kind);

} // namespace RecordReport
