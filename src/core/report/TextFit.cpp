#include "core/report/TextFit.h"

#include "core/report/LineBreaker.h"
#include "core/text/GbkWidth.h"

namespace
{

// One point in hundredths of a millimetre is 2540 / 72; a byte is half an em.
constexpr int unitsPerInch = 2540;
constexpr int pointsPerInch = 72;

} // namespace

int TextFit::widthOf(const QString &text, int pointSize)
{
    const qint64 halfEms = qint64(GbkWidth::of(text)) * pointSize * unitsPerInch;
    return int((halfEms + 2 * pointsPerInch - 1) / (2 * pointsPerInch));
}

TextFit::Fitted TextFit::fit(const QString &text, int room, int pointSize)
{
    for (int size = pointSize; size >= smallestPointSize; --size) {
        if (widthOf(text, size) <= room)
            return {size, {text}};
    }
    const int size = qMin(pointSize, smallestPointSize);
    const int bytesPerLine = qMax(2, room * 2 * pointsPerInch / (size * unitsPerInch));
    return {size, LineBreaker::lines(text, bytesPerLine)};
}

int TextFit::baselineDrop(int nominalSize, int pointSize)
{
    // The baseline lies 0.88 em below the top of a line.
    return (nominalSize - pointSize) * 88 * unitsPerInch / (100 * pointsPerInch);
}
