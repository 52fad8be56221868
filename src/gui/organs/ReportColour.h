#pragma once

#include <QColor>

// Colours are kept as 0x00BBGGRR values, blue in the high byte.
namespace ReportColour
{

inline QColor toColor(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace ReportColour
