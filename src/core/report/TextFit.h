#pragma once

#include <QString>
#include <QStringList>

// Fits a short text into the room before the next caption of the report. The report's face draws
// every GBK byte exactly half a Chinese character wide, so a text's width follows from its bytes.
namespace TextFit
{

constexpr int smallestPointSize = 9;

struct Fitted {
    int pointSize = 0;
    QStringList lines; // one line, unless the text is too wide even at the smallest size
};

// The width of `text` at `pointSize`, in hundredths of a millimetre (rounded up).
int widthOf(const QString &text, int pointSize);

// The text at the largest size from `pointSize` down to 9 points at which it fits `room`; a text
// that does not fit at 9 points is broken into lines that do. Nothing is ever cut.
Fitted fit(const QString &text, int room, int pointSize);

// How far the top of a smaller text moves down so that it stands on the baseline of a text of
// `nominalSize` drawn at the same y.
int baselineDrop(int nominalSize, int pointSize);

} // namespace TextFit
