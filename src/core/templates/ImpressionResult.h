#pragma once

#include <QString>

struct ImpressionResult
{
    ImpressionResult() = default;
    ImpressionResult(QString text, bool flag) : text(std::move(text)), flag(flag) {}

    QString text;
    // True when the text names at least one disease.
    bool flag = false;
    // Neck vessels and seminal vesicles: the short name of a side that is normal, or empty.
    QString normalSide;
    // Kidney: the ureter of this side may be called normal.
    bool ureterNormal = false;
    // Uterus and the two early pregnancy stages: fluid in the pouch of Douglas was chosen.
    bool pelvicFluid = false;
    // Adnexa: a chosen disease concerns both ovaries.
    bool bothOvaries = false;
};
