#pragma once

#include <QString>

// One reviewable entry of a phrase table. A phrase with a 彩超 clause is a lesion sentence:
// the clause follows it under 彩超, the B超 clause under B超.
struct Phrase {
    Phrase() = default;
    Phrase(QString key, QString text, QString colourClause = {}, QString plainClause = {})
        : key(std::move(key)), text(std::move(text)), colourClause(std::move(colourClause)),
          plainClause(std::move(plainClause))
    {
    }

    QString key;
    QString text;
    QString colourClause;
    QString plainClause;
};
