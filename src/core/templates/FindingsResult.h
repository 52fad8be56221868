#pragma once

#include <QString>

struct FindingsResult {
    FindingsResult() = default;
    FindingsResult(QString text, bool lesion) : text(std::move(text)), lesion(lesion) {}

    QString text;
    // A lesion sentence with its colour-flow clause went in (the walk then needs no CDFI summary).
    bool lesion = false;
    // The text only says that the organ could not be seen (胰腺未显示, 膀胱未显示): there is no
    // flow of it for the walk's CDFI summary to speak of.
    bool notShown = false;
};
