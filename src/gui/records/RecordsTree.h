#pragma once

#include "core/store/ItemRow.h"

#include <QIcon>
#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

// The records tree 树型框1: one entry per item of the examination database, in file order,
// each remembering its position. The eight 30 × 30 images are drawn here: a male and a
// female examination, a closed and an open folder, each with its selected form.
namespace RecordsTree {

constexpr int positionRole = Qt::UserRole;
constexpr int imageRole = Qt::UserRole + 1;

void prepare(QTreeWidget *tree);
// Gives an entry its image and its selected image.
void setImages(QTreeWidgetItem *entry, int image, int selectedImage);
int imageOf(const QTreeWidgetItem *entry);
void setPosition(QTreeWidgetItem *entry, int position);
QIcon icon(int image, int selectedImage);
QTreeWidgetItem *entryAt(QTreeWidget *tree, int position);
int positionOf(const QTreeWidgetItem *entry);
// Replaces every entry with the rows, all collapsed.
void load(QTreeWidget *tree, const QList<ItemRow> &rows);
// Adds the entry of an item appended at the end of the file: its parent is the last year,
// or that year's last month. Returns the new entry.
QTreeWidgetItem *append(QTreeWidget *tree, const ItemRow &row);

} // namespace RecordsTree
