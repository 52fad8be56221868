#pragma once

#include <QString>

struct FindingsResult
{
    FindingsResult() = default;
    FindingsResult(QString text, bool lesion) : text(std::move(text)), lesion(lesion) {}

    QString text;
    // A lesion sentence with its colour-flow clause went in (the walk then needs no CDFI summary).
    bool lesion = false;
    // Only the adnexa builder: a chosen disease is described for both ovaries at once.
    bool bothOvaries = false;
};
