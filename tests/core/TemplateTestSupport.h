#pragma once

#include "templates/DiseaseLists.h"
#include "templates/DiseaseMarkers.h"
#include "templates/Organ.h"

#include <QString>

// Every disease of an organ at once: the markers of its whole list, in list order.
inline QString allMarkers(int organ)
{
    QString markers;
    for (int i = 1; i <= DiseaseLists::entries(organ).size(); ++i)
        markers += DiseaseMarkers::marker(i);
    return markers;
}

// The side word a paired organ's builder is called with.
inline QString sideOf(int organ)
{
    switch (organ) {
    case Organ::RightKidney:
    case Organ::RightTestis:
    case Organ::RightEye:
    case Organ::RightLowerLimb: return QStringLiteral("右");
    case Organ::LeftKidney:
    case Organ::LeftTestis:
    case Organ::LeftEye:
    case Organ::LeftLowerLimb: return QStringLiteral("左");
    default: return {};
    }
}
