/*
 * Draws the tree's row images in code and ties them to the height of its rows. prepare() gives a
 * view its icon size, uniform rows and a delegate, which all take their height from one constant.
 * icon() turns a pair of image numbers into one QIcon, drawing through pictureOf() on the first
 * request and answering later ones from a shared cache. Both caches are function statics holding
 * pixmaps, so they need a running QGuiApplication and its thread.
 */
#include "gui/records/RecordsTree.h"

#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace
{

constexpr int side = 30;

QPixmap person(const QColor &colour, bool selected)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected) {
        painter.setBrush(QColor(0xcc, 0xe0, 0xff));
        painter.setPen(QColor(0x33, 0x66, 0xcc));
        painter.drawRoundedRect(1, 1, side - 2, side - 2, 4, 4);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(10, 4, 10, 10));
    painter.drawRoundedRect(QRectF(7, 15, 16, 12), 5, 5);
    return picture;
}

QPixmap folder(bool open, bool selected)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor body = selected ? QColor(0xff, 0xc1, 0x40) : QColor(0xe8, 0xb0, 0x3a);
    painter.setPen(QColor(0x9a, 0x6b, 0x10));
    painter.setBrush(body.darker(110));
    painter.drawRect(QRectF(4, 8, 10, 4));
    painter.drawRect(QRectF(4, 11, 22, 14));
    if (open) {
        painter.setBrush(body.lighter(115));
        painter.drawPolygon(QPolygonF({QPointF(8, 15), QPointF(28, 15), QPointF(24, 25), QPointF(4, 25)}));
    }
    return picture;
}

QPixmap pictureOf(int index)
{
    // The order is the numbering callers rely on: an even number is the plain form and the next
    // odd one its selected form. So 2 and 3 are the second person colour, 6 and 7 the open folder.
    static const QList<QPixmap> images = {
        person(QColor(0x2a, 0x6f, 0xc9), false),
        person(QColor(0x2a, 0x6f, 0xc9), true),
        person(QColor(0xd0, 0x4a, 0x8a), false),
        person(QColor(0xd0, 0x4a, 0x8a), true),
        folder(false, false),
        folder(false, true),
        folder(true, false),
        folder(true, true),
    };
    // value() answers a number outside 0 to 7 with a null pixmap instead of reading past the list.
    return images.value(index);
}

// Every row is exactly as high as its image, whatever the font and the style: the tree menu
// finds the row under the mouse by counting rows of that height.
class RowHeightDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), side};
    }
};

} // namespace

void RecordsTree::prepare(QTreeView *tree)
{
    tree->setIconSize(QSize(side, side));
    tree->setHeaderHidden(true);
    // Lets the view measure one row for the whole tree, which holds only while the delegate gives
    // every row the same height.
    tree->setUniformRowHeights(true);
    // The view does not take ownership of its delegate; passing the tree as parent is what frees
    // it.
    tree->setItemDelegate(new RowHeightDelegate(tree));
}

QIcon RecordsTree::icon(int image, int selectedImage)
{
    // A career holds hundreds of thousands of entries and only a few pairs of images: share them.
    static QHash<int, QIcon> icons;
    // Distinct for each pair as long as selectedImage stays in 0 to 7: (4, 5) gives 37 and (5, 4)
    // gives 44. A ninth image would need a larger factor.
    const int key = image * 8 + selectedImage;
    auto found = icons.constFind(key);
    if (found != icons.constEnd())
        return *found;
    QIcon icon(pictureOf(image));
    icon.addPixmap(pictureOf(selectedImage), QIcon::Selected);
    return icons.insert(key, icon).value();
}
