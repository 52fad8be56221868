/*
 * Adds up the width one UTF-16 unit at a time: “a前” gives 1 + 2 = 3, and empty text gives 0.
 */
#include "core/text/GbkWidth.h"

int GbkWidth::of(const QString &text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            width += 1;
            continue;
        }
        width += 2;
        // Skips the second half of a surrogate pair, which would otherwise make one character
        // count four; an unpaired half counts two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return width;
}
