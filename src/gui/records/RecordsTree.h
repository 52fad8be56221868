#pragma once

#include "core/store/RecordsTreeModel.h"

#include <QIcon>

class QTreeView;

// The records tree 树型框1 as it looks: rows 30 pixels high and the eight 30 × 30 images, a
// male and a female examination, a closed and an open folder, each with its selected form.
namespace RecordsTree
{

constexpr int keyRole = RecordsTreeModel::keyRole;
constexpr int imageRole = RecordsTreeModel::imageRole;

void prepare(QTreeView *tree);
QIcon icon(int image, int selectedImage);

} // namespace RecordsTree
