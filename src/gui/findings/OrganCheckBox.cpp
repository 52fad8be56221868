/*
 * Paints a check box whose label wraps within the widget: the style draws the indicator alone, and
 * the text is laid out beside it by hand. A click anywhere in the widget counts.
 */
#include "findings/OrganCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QTextOption>

namespace {
constexpr int gap = 2;
}

void OrganCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    option.rect = indicator;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    QRect textRect = rect();
    // right() is the indicator's last pixel, hence the 1: an indicator from 0 to 12 starts the
    // text at 15.
    textRect.setLeft(indicator.right() + 1 + gap);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, text(), layout);
}

bool OrganCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
