#pragma once

#include "core/store/ItemKey.h"
#include "core/store/ItemRow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The tree columns of every item in file order, the item at position p at index p, kept in
// two flat arrays: a career's 200,000 items are a few allocations, not one or more per item.
// Names are kept as the file holds them (UTF-8) and decoded when asked for.
class TreeRows final
{
public:
    static TreeRows fromList(const QList<ItemRow> &rows);
    QList<ItemRow> toList() const;

    int size() const { return int(m_items.size()); }
    bool contains(int position) const { return position >= 0 && position < size(); }
    // The columns of the item at a position inside the rows.
    int parent(int position) const { return m_items.at(position).parent; }
    int image(int position) const { return m_items.at(position).image; }
    int selectedImage(int position) const { return m_items.at(position).selectedImage; }
    QString name(int position) const;
    ItemRow at(int position) const;
    // The identity of the item at a position: an examination by its record id, a year or month
    // by the numbers of its name and its year's.
    ItemKey key(int position) const;
    // The position of the first item of that identity; -1 when there is none.
    int find(const ItemKey &key) const;

    void append(int parent, QByteArrayView utf8Name, int image, int selectedImage, bool expanded,
                qint64 record);
    // Appends the row as the next position, whatever its own position says.
    void append(const ItemRow &row);
    void setImages(int position, int image, int selectedImage);
    // Removes the items at positions first to last and closes up: a parent naming a position
    // after them moves down with it.
    void remove(int first, int last);

private:
    struct Item {
        int parent;
        int nameEnd; // in m_names; the name starts where the previous one ends
        int image;
        int selectedImage;
        bool expanded;
        qint64 record;
    };

    int nameStart(int position) const { return position == 0 ? 0 : m_items.at(position - 1).nameEnd; }

    QList<Item> m_items;
    QByteArray m_names;
};
