#pragma once

// What the page model needs to know of the printer: how far down its printable area reaches,
// and how large one of its dots is.
struct ReportGeometry {
    int printableHeight = 0; // from the top to the bottom of the printable area, in 0.01 mm
    int dotsPerInch = 600;
};
