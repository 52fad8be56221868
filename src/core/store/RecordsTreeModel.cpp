/*
 * Serves a flat list of rows in file order to Qt's views as a tree, building the links between
 * entries only along the paths that are looked up. Parent numbers in m_rows define the shape,
 * m_childCount answers how many children a row has, and the nodes under m_root cache child lists.
 * A QModelIndex carries the node of its parent, so its row picks the entry from that node's
 * children. Const lookups may therefore add nodes. append and remove must keep rows, counts and
 * existing nodes in step between the begin and end calls.
 */
#include "core/store/RecordsTreeModel.h"

#include <algorithm>
#include <vector>

// An entry whose children were asked for. Its children are listed by position; their nodes
// are made one by one as they are asked for in turn.
struct RecordsTreeModel::Node {
    int position = -1; // -1: the root
    // Not owned. Nodes are held through unique_ptr, so their addresses survive when childNodes
    // grows or shrinks, and the pointers inside existing indexes with them.
    Node *parent = nullptr;
    QList<int> children;
    // By row, once the first of them is made; then always as long as children.
    std::vector<std::unique_ptr<Node>> childNodes;
};

namespace
{

// Binary search, so children must be in ascending order and hold the position: in {1, 4, 9}
// position 4 gives row 1. For a position that is absent it returns the place where it would be
// inserted, not an error.
int rowIn(const QList<int> &children, int position)
{
    return int(std::lower_bound(children.begin(), children.end(), position) - children.begin());
}

} // namespace

RecordsTreeModel::RecordsTreeModel(IconOf iconOf, QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Node>()), m_iconOf(iconOf)
{
}

RecordsTreeModel::~RecordsTreeModel() = default;

void RecordsTreeModel::setRows(TreeRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_childCount.fill(0, m_rows.size());
    m_root = std::make_unique<Node>();
    for (int position = 0; position < m_rows.size(); ++position) {
        // Only the root's children are listed here; deeper rows are merely counted. A parent is
        // smaller than its child, so its count already exists.
        const int parent = treeParent(position);
        if (parent < 0)
            m_root->children.append(position);
        else
            ++m_childCount[parent];
    }
    endResetModel();
}

int RecordsTreeModel::treeParent(int position) const
{
    const int parent = m_rows.parent(position);
    // Accepting only an earlier parent makes every walk upwards end, since each step lowers the
    // position. A row 5 that names parent 7, or itself, counts as a root entry.
    return parent >= 0 && parent < position ? parent : -1;
}

// Not for the root, whose position -1 has no count. For a year at 0 with months at 1 and 5 the
// count is 2: the scan passes over the examinations at 2 to 4 and stops after 5.
void RecordsTreeModel::listChildren(Node *node) const
{
    // Children follow their parent in the file; the scan ends at the last of them, so a
    // month reads only the examinations right after it.
    const int wanted = m_childCount.at(node->position);
    node->children.reserve(wanted);
    for (int position = node->position + 1; node->children.size() < wanted && position < m_rows.size();
         ++position) {
        if (treeParent(position) == node->position)
            node->children.append(position);
    }
}

RecordsTreeModel::Node *RecordsTreeModel::childNode(Node *parent, int row) const
{
    if (parent->childNodes.empty())
        parent->childNodes.resize(parent->children.size());
    std::unique_ptr<Node> &child = parent->childNodes.at(row);
    if (!child) {
        child = std::make_unique<Node>();
        child->position = parent->children.at(row);
        child->parent = parent;
        listChildren(child.get());
    }
    return child.get();
}

// Walks up to collect the ancestry, then down from the root, making the nodes on the way. For
// examination 7 in month 5 of year 0 the list is 7, 5, 0 and is followed backwards.
RecordsTreeModel::Node *RecordsTreeModel::nodeOf(int position) const
{
    QList<int> ancestry; // from the entry up to its year
    for (int up = position; up >= 0; up = treeParent(up))
        ancestry.append(up);
    Node *node = m_root.get();
    for (auto down = ancestry.crbegin(); down != ancestry.crend(); ++down)
        node = childNode(node, rowIn(node->children, *down));
    return node;
}

RecordsTreeModel::Node *RecordsTreeModel::nodeOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root.get();
    // The pointer is the parent's node, so the entry's own node is one step further down.
    return childNode(static_cast<Node *>(index.internalPointer()), index.row());
}

QModelIndex RecordsTreeModel::indexOfNode(const Node *node) const
{
    if (!node->parent)
        return {};
    return createIndex(rowIn(node->parent->children, node->position), 0, node->parent);
}

QModelIndex RecordsTreeModel::indexOf(int position) const
{
    if (!m_rows.contains(position))
        return {};
    const int parent = treeParent(position);
    Node *parentNode = parent < 0 ? m_root.get() : nodeOf(parent);
    return createIndex(rowIn(parentNode->children, position), 0, parentNode);
}

int RecordsTreeModel::positionOf(const QModelIndex &index) const
{
    // The pointer may be read as a Node only when the index belongs to this model; another model's
    // would mean something else.
    if (!index.isValid() || index.model() != this)
        return -1;
    return static_cast<const Node *>(index.internalPointer())->children.value(index.row(), -1);
}

QModelIndex RecordsTreeModel::indexOf(const ItemKey &key) const
{
    return indexOf(m_rows.find(key));
}

ItemKey RecordsTreeModel::keyOf(const QModelIndex &index) const
{
    const int position = positionOf(index);
    return position < 0 ? ItemKey() : m_rows.key(position);
}

bool RecordsTreeModel::append(const ItemRow &row)
{
    const int position = m_rows.size();
    if (row.position != position)
        return false;
    const int parent = row.parent >= 0 && row.parent < position ? row.parent : -1;
    // Fetched before the row and its count are added: a node first made afterwards would already
    // list the new child, and the append below would list it twice.
    Node *parentNode = parent < 0 ? m_root.get() : nodeOf(parent);
    const int at = int(parentNode->children.size());
    beginInsertRows(indexOfNode(parentNode), at, at);
    m_rows.append(row);
    m_childCount.append(0);
    if (parent >= 0)
        ++m_childCount[parent];
    parentNode->children.append(position);
    // Keeps one slot per child once the slots exist; the new one stays null until its node is
    // asked for.
    if (!parentNode->childNodes.empty())
        parentNode->childNodes.emplace_back();
    endInsertRows();
    return true;
}

bool RecordsTreeModel::remove(int first, int last)
{
    if (first < 0 || last < first || last >= m_rows.size())
        return false;
    // Two checks prove the range is one whole subtree: no row after the first may hang above it,
    // and no row behind the range may hang inside it.
    for (int position = first + 1; position <= last; ++position) {
        if (treeParent(position) < first)
            return false;
    }
    for (int position = last + 1; position < m_rows.size(); ++position) {
        if (const int parent = treeParent(position); parent >= first && parent <= last)
            return false;
    }

    const int count = last - first + 1;
    const int parent = treeParent(first);
    Node *parentNode = parent < 0 ? m_root.get() : nodeOf(parent);
    const int at = rowIn(parentNode->children, first);
    beginRemoveRows(indexOfNode(parentNode), at, at);
    parentNode->children.removeAt(at);
    // Frees the removed entry's node with everything beneath it, so the renumbering below meets
    // only nodes that remain.
    if (!parentNode->childNodes.empty())
        parentNode->childNodes.erase(parentNode->childNodes.begin() + at);
    m_rows.remove(first, last);
    m_childCount.remove(first, count);
    if (parent >= 0)
        --m_childCount[parent];
    // Renumbers the nodes made so far; the others will read their positions from the rows later.
    // After removing 3 to 5, count is 3 and a child at 8 becomes 5. Equal shifts keep each child
    // list ascending, as rowIn needs.
    std::vector<Node *> pending{m_root.get()};
    while (!pending.empty()) {
        Node *node = pending.back();
        pending.pop_back();
        if (node->position > last)
            node->position -= count;
        for (int &child : node->children) {
            if (child > last)
                child -= count;
        }
        for (const std::unique_ptr<Node> &child : node->childNodes) {
            if (child)
                pending.push_back(child.get());
        }
    }
    endRemoveRows();
    return true;
}

QModelIndex RecordsTreeModel::removeEntry(const QModelIndex &entry)
{
    const int first = positionOf(entry);
    if (first < 0)
        return {};
    // The subtree follows the entry in file order: every later row whose ancestry reaches it.
    int last = first;
    for (int position = first + 1; position < m_rows.size(); ++position) {
        // Climbs until at or above the entry: reaching exactly first means the row is a
        // descendant, anything lower ends the subtree.
        int up = treeParent(position);
        while (up > first)
            up = treeParent(up);
        if (up != first)
            break;
        last = position;
    }
    const int parent = treeParent(first);
    if (!remove(first, last))
        return {};
    // After the removal, position first holds the row that followed the subtree. The parent lies
    // before first, so its number is unchanged and can still be compared.
    const bool nextSibling = m_rows.contains(first) && treeParent(first) == parent;
    return indexOf(nextSibling ? first : first - 1);
}

void RecordsTreeModel::setImages(int position, int image, int selectedImage)
{
    if (!m_rows.contains(position))
        return;
    m_rows.setImages(position, image, selectedImage);
    const QModelIndex changed = indexOf(position);
    emit dataChanged(changed, changed);
}

QModelIndex RecordsTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Checks row and column against rowCount and columnCount, so an index out of range is refused
    // before any node is made.
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, nodeOf(parent));
}

QModelIndex RecordsTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOfNode(static_cast<const Node *>(child.internalPointer()));
}

int RecordsTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_root->children.size());
    if (parent.column() > 0)
        return 0;
    const int position = positionOf(parent);
    // Read from the counts, so a view can ask whether an entry has children without having them
    // listed.
    return position < 0 ? 0 : m_childCount.at(position);
}

int RecordsTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool RecordsTreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant RecordsTreeModel::data(const QModelIndex &index, int role) const
{
    const int position = positionOf(index);
    if (position < 0 || index.column() != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_rows.name(position);
    case Qt::DecorationRole:
        return m_iconOf ? QVariant(m_iconOf(m_rows.image(position), m_rows.selectedImage(position)))
                        : QVariant();
    case positionRole:
        return position;
    case imageRole:
        return m_rows.image(position);
    case keyRole:
        return QVariant::fromValue(m_rows.key(position));
    default:
        return {};
    }
}

Qt::ItemFlags RecordsTreeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
