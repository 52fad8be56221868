#pragma once

#include <QString>

// What the search page asks for. Each criterion is taken without spaces; an empty one
// is not applied.
struct SearchCriteria {
    QString name;
    QString referringPhysician;
    QString examiningPhysician;
    QString keyword;

    SearchCriteria normalised() const;
    bool isEmpty() const;
};
