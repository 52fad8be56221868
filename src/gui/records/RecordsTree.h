#pragma once

#include "store/ItemRow.h"

#include <QList>

class QTreeWidget;

// The records tree 树型框1: one entry per item of the examination database, in file order,
// each remembering its position. The eight 30 × 30 images are drawn here: a male and a
// female examination, a closed and an open folder, each with its selected form.
namespace RecordsTree {

constexpr int positionRole = Qt::UserRole;

void prepare(QTreeWidget *tree);
// Replaces every entry with the rows, all collapsed.
void load(QTreeWidget *tree, const QList<ItemRow> &rows);

} // namespace RecordsTree
