#pragma once

#include "core/templates/ImpressionResult.h"
#include "core/templates/ReportType.h"

#include <QString>

// The impression sentence of an organ from the disease markers of its slot. Only a diagnosis that
// rests on Doppler alone depends on the report type: under B超 the grey-scale finding is named instead.
namespace Impression
{
ImpressionResult liver(QStringView slot);
ImpressionResult gallbladder(QStringView slot);
ImpressionResult pancreas(QStringView slot);
ImpressionResult spleen(QStringView slot);
// side: "右", "左" or "双".
ImpressionResult kidney(QStringView slot, const QString &side);
ImpressionResult stomach(QStringView slot);
ImpressionResult appendix(QStringView slot);
ImpressionResult bladder(QStringView slot);
ImpressionResult prostate(QStringView slot);
ImpressionResult thyroid(QStringView slot, ReportType type = ReportType::ColourDoppler);
ImpressionResult heart(QStringView slot);
ImpressionResult uterus(QStringView slot);
ImpressionResult adnexa(QStringView slot);
// side: "右", "左" or "双", written before every disease after the first.
ImpressionResult breast(QStringView slot, const QString &side = QString());
ImpressionResult veryEarlyPregnancy(QStringView slot);
ImpressionResult earlyPregnancy(QStringView slot);
ImpressionResult earlyMidPregnancy(QStringView slot);
ImpressionResult midLatePregnancy(QStringView slot);
ImpressionResult bowel(QStringView slot);
ImpressionResult seminalVesicles(QStringView slot);
// side: "右", "左" or "双".
ImpressionResult testis(QStringView slot, const QString &side, ReportType type = ReportType::ColourDoppler);
// side: "右", "左" or "双".
ImpressionResult eye(QStringView slot, const QString &side);
ImpressionResult neckVessels(QStringView slot, ReportType type = ReportType::ColourDoppler);
// side: "右" or "左".
ImpressionResult lowerLimb(QStringView slot, const QString &side,
                           ReportType type = ReportType::ColourDoppler);
ImpressionResult bodySurface(QStringView slot);

ImpressionResult forOrgan(int organ, QStringView slot, const QString &side,
                          ReportType type = ReportType::ColourDoppler);
} // namespace Impression
