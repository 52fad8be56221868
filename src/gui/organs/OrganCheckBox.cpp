#include "gui/organs/OrganCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace
{
constexpr int indicatorSize = 12;
constexpr int textLeft = indicatorSize + 2;
// Three characters beside the tick fit the 48 pixels of a box; the form gives longer captions
// the room of their one line.
constexpr int captionPixels = 11;
} // namespace

OrganCheckBox::OrganCheckBox(QWidget *parent) : QCheckBox(parent)
{
    QFont small = font();
    small.setPixelSize(captionPixels);
    setFont(small);
}

void OrganCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, (height() - indicatorSize) / 2, indicatorSize, indicatorSize);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    const QRect textRect = rect().adjusted(textLeft, 0, 0, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

bool OrganCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
