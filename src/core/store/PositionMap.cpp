#include "core/store/PositionMap.h"

#include "core/store/SqliteStatement.h"

#include <algorithm>

using namespace Qt::StringLiterals;

PositionMap PositionMap::load(sqlite3 *db)
{
    PositionMap map;
    SqliteStatement query(db, u"SELECT 起, 止 FROM 空位 ORDER BY 起"_s);
    while (query.step()) {
        const Gap gap{query.integer(0), query.integer(1)};
        map.m_gaps.append(gap);
        map.m_removedBefore.append(map.m_removedBefore.last() + gap.last - gap.first + 1);
    }
    return map;
}

int PositionMap::positionOf(int key) const
{
    const auto below =
        std::partition_point(m_gaps.begin(), m_gaps.end(), [key](const Gap &g) { return g.last < key; });
    return key - m_removedBefore.at(below - m_gaps.begin());
}

int PositionMap::keyOf(int position) const
{
    // The first key of gap i would have the position first − removedBefore[i]; the
    // position lies before the first gap where that exceeds it.
    qsizetype i = 0;
    qsizetype count = m_gaps.size();
    while (count > 0) {
        const qsizetype half = count / 2;
        if (m_gaps.at(i + half).first - m_removedBefore.at(i + half) <= position) {
            i += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return position + m_removedBefore.at(i);
}
