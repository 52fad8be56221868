#pragma once

#include "core/store/ItemRow.h"

#include <QList>
#include <QStringList>

// The rules every examination database keeps, checked over its tree rows in file order:
// positions 0, 1, 2, … without gaps; every item directly followed by its whole subtree
// (so a parent always comes before its children); years at the root, months under
// years, examinations under months; the selected image one above the image.
class TreeInvariants final
{
public:
    // One line per broken rule; empty when the tree is sound.
    static QStringList violations(const QList<ItemRow> &rows);
};
