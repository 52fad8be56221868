#pragma once

#include <QString>

struct ImpressionResult {
    ImpressionResult() = default;
    ImpressionResult(QString text, bool namesDisease) : text(std::move(text)), namesDisease(namesDisease) {}

    QString text;
    // The text names at least one disease, so the walk may write it as an item; false when
    // there is none to name, as for an organ that could not be seen.
    bool namesDisease = false;
    // Neck vessels and seminal vesicles: the short name of a side that is normal, or empty.
    QString normalSide;
    // Kidney: the ureter of this side may be called normal.
    bool ureterNormal = false;
    // Uterus and the two early pregnancy stages: fluid in the pouch of Douglas was chosen.
    bool pelvicFluid = false;
    // Adnexa: a chosen disease concerns both ovaries.
    bool bothOvaries = false;
};
