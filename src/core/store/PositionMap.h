#pragma once

#include <QList>

struct sqlite3;

// Positions of the items from their stored keys.
//
// Every item is stored under a key that never changes; the keys rise in file order. A
// delete does not renumber the items after it: it records the keys it removed as a gap,
// and an item's position is its key less the number of removed keys below it. So a
// delete in the middle of a career's records costs the size of what it removes, not of
// what follows, while positions stay 0, 1, 2, … without gaps. A gap is recorded only
// where items follow it, so new keys at the end never fall inside one.
class PositionMap final
{
public:
    struct Gap {
        int first;
        int last;
    };

    // Reads the gaps of the open file, in key order.
    static PositionMap load(sqlite3 *db);

    int positionOf(int key) const;
    // -1 stays -1: the parent of a year.
    int parentPositionOf(int parentKey) const { return parentKey < 0 ? -1 : positionOf(parentKey); }
    int keyOf(int position) const;
    const QList<Gap> &gaps() const { return m_gaps; }

private:
    QList<Gap> m_gaps;
    // removedBefore[i]: the keys removed by the gaps before gap i; one more entry at the end.
    QList<int> m_removedBefore{0};
};
