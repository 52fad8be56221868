#pragma once

#include <QAbstractItemModel>
#include <QModelIndexList>
#include <QTreeView>

#include <initializer_list>

// The entries of a tree view as its model gives them.
namespace TreeEntries
{

// The entry reached by rows from the root: {0, 1, 2} is the third child of the second child
// of the first top-level entry.
inline QModelIndex at(const QTreeView *tree, std::initializer_list<int> rows)
{
    QModelIndex entry;
    for (int row : rows)
        entry = tree->model()->index(row, 0, entry);
    return entry;
}

// Every entry, opened or not, each followed by its subtree: the order of the file.
inline QModelIndexList all(const QAbstractItemModel *model, const QModelIndex &parent = {})
{
    QModelIndexList entries;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex entry = model->index(row, 0, parent);
        entries << entry << all(model, entry);
    }
    return entries;
}

inline QModelIndexList all(const QTreeView *tree)
{
    return all(tree->model());
}

// The first entry whose text contains the text, or an invalid index.
inline QModelIndex named(const QTreeView *tree, const QString &text)
{
    for (const QModelIndex &entry : all(tree)) {
        if (entry.data().toString().contains(text))
            return entry;
    }
    return {};
}

} // namespace TreeEntries
