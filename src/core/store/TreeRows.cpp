#include "core/store/TreeRows.h"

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
    return {position, item.parent, name(position), item.image, item.selectedImage, item.expanded};
}

void TreeRows::append(int parent, QByteArrayView utf8Name, int image, int selectedImage, bool expanded)
{
    m_names.append(utf8Name);
    m_items.append({parent, int(m_names.size()), image, selectedImage, expanded});
}

void TreeRows::append(const ItemRow &row)
{
    append(row.parent, row.name.toUtf8(), row.image, row.selectedImage, row.expanded);
}

void TreeRows::setImages(int position, int image, int selectedImage)
{
    m_items[position].image = image;
    m_items[position].selectedImage = selectedImage;
}

void TreeRows::remove(int first, int last)
{
    const int count = last - first + 1;
    const int start = nameStart(first);
    const int bytes = m_items.at(last).nameEnd - start;
    m_names.remove(start, bytes);
    m_items.remove(first, count);
    for (int position = 0; position < size(); ++position) {
        Item &item = m_items[position];
        if (position >= first)
            item.nameEnd -= bytes;
        if (item.parent > last)
            item.parent -= count;
    }
}
