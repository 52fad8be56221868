#pragma once

#include "core/templates/ImpressionResult.h"

#include <QString>

// The impression sentence of an organ from the disease markers of its slot; independent of the
// report type.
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
ImpressionResult thyroid(QStringView slot);
ImpressionResult heart(QStringView slot);
ImpressionResult uterus(QStringView slot);
ImpressionResult adnexa(QStringView slot);
ImpressionResult breast(QStringView slot);
ImpressionResult veryEarlyPregnancy(QStringView slot);
ImpressionResult earlyPregnancy(QStringView slot);
ImpressionResult earlyMidPregnancy(QStringView slot);
ImpressionResult midLatePregnancy(QStringView slot);
ImpressionResult bowel(QStringView slot);
ImpressionResult seminalVesicles(QStringView slot);
// side: "右", "左" or "双".
ImpressionResult testis(QStringView slot, const QString &side);
// side: "右", "左" or "双".
ImpressionResult eye(QStringView slot, const QString &side);
ImpressionResult neckVessels(QStringView slot);
// side: "右" or "左".
ImpressionResult lowerLimb(QStringView slot, const QString &side);
ImpressionResult bodySurface(QStringView slot);

ImpressionResult forOrgan(int organ, QStringView slot, const QString &side);
} // namespace Impression
