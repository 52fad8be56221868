/*
 * Two independent helpers that return a cleaned copy and leave the argument as it was.
 */
#include "core/text/TextNormalise.h"

QString withoutSpaces(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // Spaces inside the text go too, not just those at the ends; tabs and line breaks stay.
        if (c != u' ' && c != u'\u3000')
            result.append(c);
    }
    return result;
}

QString toHalfWidth(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t code = c.unicode();
        // The full-width block runs parallel to ASCII at a fixed distance: U+FF21 less 0xFEE0 is
        // 0x41, “A”. The full-width space lies outside it and needs its own case.
        if (code >= 0xFF01 && code <= 0xFF5E)
            c = QChar(char16_t(code - 0xFEE0));
        else if (code == 0x3000)
            c = u' ';
    }
    return result;
}
