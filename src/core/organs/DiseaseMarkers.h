#pragma once

#include <QString>

// List position i (from 1) of every disease list is stored in a slot as marker i.
class DiseaseMarkers
{
public:
    static constexpr int Count = 63;

    // Empty for a position outside 1..Count.
    static QString marker(int position);
    // 0 when the text is no marker.
    static int position(QStringView marker);
};
