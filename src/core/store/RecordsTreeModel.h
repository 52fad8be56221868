#pragma once

#include "core/store/ItemRow.h"
#include "core/store/TreeRows.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>

#include <memory>

// The items of the examination database as the records tree shows them: years at the root,
// their months under them, the examinations under the months, each with its name and images.
//
// The rows are those the store read, in file order, so row p is the item at position p. An
// item hangs under the earlier item its parent names; one whose parent names no earlier item
// stands at the root. Nothing is made per row: the children of an item are listed only when a
// view first asks for them (a year's months, a month's examinations), so a career of 200,000
// examinations loads in the time of reading it.
class RecordsTreeModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int positionRole = Qt::UserRole;
    static constexpr int imageRole = Qt::UserRole + 1;
    // The entry's ItemKey: what an action taken from the entry names it by.
    static constexpr int keyRole = Qt::UserRole + 2;

    // The picture of an entry from its image and selected image.
    using IconOf = QIcon (*)(int image, int selectedImage);

    explicit RecordsTreeModel(IconOf iconOf = nullptr, QObject *parent = nullptr);
    ~RecordsTreeModel() override;

    // Replaces every entry with the rows: positions 0, 1, 2, … in file order.
    void setRows(TreeRows rows);
    void clear() { setRows({}); }
    const TreeRows &rows() const { return m_rows; }

    QModelIndex indexOf(int position) const;
    // The position of an entry of this model; -1 for any other index.
    int positionOf(const QModelIndex &index) const;
    // The entry of the item of that identity (the first of a year or month shown twice); an
    // invalid index when the tree shows none.
    QModelIndex indexOf(const ItemKey &key) const;
    // The identity of an entry of this model; of Kind::None for any other index.
    ItemKey keyOf(const QModelIndex &index) const;

    // Adds the entry of an item appended at the end of the file, as the last child of its
    // parent. False, and nothing changed, when the row is not the next position.
    bool append(const ItemRow &row);
    // Removes the entries at positions first to last, one entry with its whole subtree, and
    // closes up the positions after them. False, and nothing changed, when those positions
    // are not one entry with exactly its subtree.
    bool remove(int first, int last);
    // Removes the entry with its subtree. Returns the entry that takes its place as current: the
    // next one under the same parent, else the one before it in file order; an invalid index when
    // none is left or the entry was not one of this model.
    QModelIndex removeEntry(const QModelIndex &entry);
    void setImages(int position, int image, int selectedImage);
    void setImages(const QModelIndex &entry, int image, int selectedImage)
    {
        setImages(positionOf(entry), image, selectedImage);
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Node;

    int treeParent(int position) const;
    Node *childNode(Node *parent, int row) const;
    Node *nodeOf(int position) const;
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOfNode(const Node *node) const;
    void listChildren(Node *node) const;

    TreeRows m_rows;
    // How many entries hang under each position: known for every row from the start.
    QList<int> m_childCount;
    // The root and, below it, a node for every entry whose children were asked for. An index
    // points at the node of its parent.
    std::unique_ptr<Node> m_root;
    IconOf m_iconOf;
};
