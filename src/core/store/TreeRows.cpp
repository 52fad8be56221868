/*
 * Stores the tree as a list of fixed-size items beside one buffer in which all names run together.
 * An item records only where its name ends, so both arrays must grow and shrink in step. Rows are
 * added at the end only, while a removal repairs the name ends and parent positions behind it.
 * Positions noted before a removal may therefore name other items afterwards.
 */
#include "core/store/TreeRows.h"

#include "core/store/ItemNames.h"

TreeRows TreeRows::fromList(const QList<ItemRow> &rows)
{
    TreeRows made;
    for (const ItemRow &row : rows)
        made.append(row);
    return made;
}

QList<ItemRow> TreeRows::toList() const
{
    QList<ItemRow> rows;
    rows.reserve(size());
    for (int position = 0; position < size(); ++position)
        rows.append(at(position));
    return rows;
}

QString TreeRows::name(int position) const
{
    const int start = nameStart(position);
    return QString::fromUtf8(m_names.constData() + start, m_items.at(position).nameEnd - start);
}

ItemRow TreeRows::at(int position) const
{
    const Item &item = m_items.at(position);
    return {position,           item.parent,   name(position), item.image,
            item.selectedImage, item.expanded, item.record};
}

ItemKey TreeRows::key(int position) const
{
    const Item &item = m_items.at(position);
    // An image below closedFolder marks an examination, identified by its record alone. Of the
    // folders, one whose parent is not a position in the rows, such as -1, is a year; the others
    // are months and need their parent's name too.
    if (item.image < ItemImage::closedFolder)
        return ItemKey::ofExamination(item.record);
    if (!contains(item.parent))
        return ItemKey::ofYear(ItemNames::numberIn(name(position)));
    return ItemKey::ofMonth(ItemNames::numberIn(name(item.parent)), ItemNames::numberIn(name(position)));
}

int TreeRows::find(const ItemKey &key) const
{
    for (int position = 0; position < size(); ++position) {
        // Only a year's or month's name is read: they are few.
        const Item &item = m_items.at(position);
        if (item.image < ItemImage::closedFolder) {
            if (key.isExamination() && item.record == key.record)
                return position;
        } else if (!key.isExamination() && this->key(position) == key) {
            return position;
        }
    }
    return -1;
}

void TreeRows::append(int parent, QByteArrayView utf8Name, int image, int selectedImage, bool expanded,
                      qint64 record)
{
    // The bytes go in first, so that the buffer's size is this name's end: names of 4 and 3 bytes
    // get the ends 4 and 7.
    m_names.append(utf8Name);
    m_items.append({parent, int(m_names.size()), image, selectedImage, expanded, record});
}

void TreeRows::append(const ItemRow &row)
{
    append(row.parent, row.name.toUtf8(), row.image, row.selectedImage, row.expanded, row.record);
}

void TreeRows::setImages(int position, int image, int selectedImage)
{
    m_items[position].image = image;
    m_items[position].selectedImage = selectedImage;
}

void TreeRows::remove(int first, int last)
{
    const int count = last - first + 1;
    // Both values are read from m_items, so they are taken before anything is removed.
    const int start = nameStart(first);
    const int bytes = m_items.at(last).nameEnd - start;
    m_names.remove(start, bytes);
    m_items.remove(first, count);
    // With name ends 4, 7, 9, 12, removing positions 1 to 2 cuts 5 bytes: the last item moves to
    // position 1 with end 7, and a parent of 3 becomes 1. A parent inside the removed range is
    // left alone, so the range must cover whole subtrees.
    for (int position = 0; position < size(); ++position) {
        Item &item = m_items[position];
        if (position >= first)
            item.nameEnd -= bytes;
        if (item.parent > last)
            item.parent -= count;
    }
}
