#pragma once

#include <QImage>
#include <QString>

// One thing drawn on a report page. Positions and sizes are in hundredths of a millimetre from
// the margin point of the page, x to the right and y downward.
struct ReportElement {
    enum Kind { Text, Underline, Picture, Logo };

    Kind kind = Text;
    int page = 0; // 0 for the first sheet; long texts push what follows onto later sheets
    int x = 0;
    int y = 0; // for a text, the top of its line
    // Text
    QString text;
    int pointSize = 0;
    bool bold = false;
    // Underline: from x to x2 at y
    int x2 = 0;
    int penWidth = 0;
    // Picture and Logo: stretched to width × height
    int width = 0;
    int height = 0;
    QImage image;
};
