/*
 * Checks the tree in one pass, keeping the open folders above the current row on a stack. The pass
 * goes on after a broken rule, so one call can report several faults, even several for one row.
 */
#include "core/store/TreeInvariants.h"

using namespace Qt::StringLiterals;

namespace
{

QString at(const ItemRow &row, const char *what)
{
    return u"position %1: %2"_s.arg(row.position).arg(QString::fromUtf8(what));
}

bool knownImage(int image)
{
    return image == ItemImage::male || image == ItemImage::female || image == ItemImage::closedFolder ||
           image == ItemImage::openFolder;
}

} // namespace

QStringList TreeInvariants::violations(const QList<ItemRow> &rows)
{
    QStringList found;
    // The ancestors of the row last seen, from the root down: depth-first order means
    // each row's parent is on this path.
    QList<const ItemRow *> path;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ItemRow &row = rows.at(i);
        if (row.position != i)
            found.append(at(row, "position out of sequence"));
        if (!knownImage(row.image) || row.selectedImage != row.image + 1)
            found.append(at(row, "images out of pairs"));
        // After year 0, month 1 and examination 2, a month 3 with parent 0 drops month 1 and keeps
        // year 0. A root row's -1 matches no valid position and empties the path.
        while (!path.isEmpty() && path.last()->position != row.parent)
            path.removeLast();
        if (row.parent != -1 && path.isEmpty()) {
            found.append(at(row, "parent is not an open ancestor"));
            // Without a known parent the depth means nothing, so the level is not judged.
            continue;
        }
        // Depth 0 is a year's place, 1 a month's, 2 an examination's.
        const qsizetype depth = path.size();
        const bool levelFits = row.isExamination() ? depth == 2 : depth < 2;
        if (!levelFits)
            found.append(at(row, "item at the wrong level"));
        if (!row.isExamination())
            path.append(&row);
    }
    return found;
}
