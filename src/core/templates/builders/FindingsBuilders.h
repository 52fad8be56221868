#pragma once

#include "core/templates/FindingsResult.h"
#include "core/templates/ReportType.h"

#include <QString>

// The findings paragraph of an organ from the disease markers of its slot. Rules run in a fixed
// order, whatever order the diseases were ticked in.
namespace Findings
{
FindingsResult liver(QStringView slot, ReportType type);
FindingsResult gallbladder(QStringView slot, ReportType type);
FindingsResult pancreas(QStringView slot, ReportType type);
FindingsResult spleen(QStringView slot, ReportType type);
// side: "右" or "左".
FindingsResult kidney(QStringView slot, const QString &side, ReportType type);
FindingsResult stomach(QStringView slot, ReportType type);
FindingsResult appendix(QStringView slot, ReportType type);
FindingsResult bladder(QStringView slot, ReportType type);
FindingsResult prostate(QStringView slot, ReportType type);
FindingsResult thyroid(QStringView slot, ReportType type);
FindingsResult heart(QStringView slot, ReportType type);
FindingsResult uterus(QStringView slot, ReportType type);
// Begins with "附件区"; the walk puts the side before it.
FindingsResult adnexa(QStringView slot, ReportType type);
// Begins with "乳房"; the walk puts the side before it.
FindingsResult breast(QStringView slot, ReportType type);
FindingsResult veryEarlyPregnancy(QStringView slot, ReportType type);
FindingsResult earlyPregnancy(QStringView slot, ReportType type);
FindingsResult earlyMidPregnancy(QStringView slot, ReportType type);
FindingsResult midLatePregnancy(QStringView slot, ReportType type);
FindingsResult bowel(QStringView slot, ReportType type);
FindingsResult seminalVesicles(QStringView slot, ReportType type);
// side: "右", "左" or "双".
FindingsResult testis(QStringView slot, const QString &side, ReportType type);
// side: "右" or "左".
FindingsResult eye(QStringView slot, const QString &side, ReportType type);
FindingsResult neckVessels(QStringView slot, ReportType type);
// side: "右" or "左".
FindingsResult lowerLimb(QStringView slot, const QString &side, ReportType type);
FindingsResult bodySurface(QStringView slot, ReportType type);

// The builder of an organ number; side is used only by the sided builders.
FindingsResult forOrgan(int organ, QStringView slot, const QString &side, ReportType type);
} // namespace Findings
