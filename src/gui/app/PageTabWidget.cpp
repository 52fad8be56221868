/*
 * Moves each page's controls onto a surface shifted up and left by the page origin, so that the
 * form's coordinates count from the tab control's corner. The surface is made once per page; later
 * calls, including one on each resize, only place it again.
 */
#include "gui/app/PageTabWidget.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

using namespace Qt::StringLiterals;

namespace
{
const QString surfaceName = u"pageSurface"_s;
}

QPoint PageTabWidget::pageOrigin() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

void PageTabWidget::alignPages()
{
    const QPoint origin = pageOrigin();
    for (int i = 0; i < count(); ++i) {
        QWidget *page = widget(i);
        auto *surface = page->findChild<QWidget *>(surfaceName, Qt::FindDirectChildrenOnly);
        if (!surface) {
            surface = new QWidget(page);
            surface->setObjectName(surfaceName);
            // A copy, because setParent() below removes entries from the page's own child list.
            const QObjectList controls = page->children();
            for (QObject *child : controls) {
                auto *control = qobject_cast<QWidget *>(child);
                if (!control || control == surface || control->isWindow())
                    continue;
                // setParent() hides a control and moves it to the corner, so both values are read
                // first.
                const bool hidden = control->isHidden();
                const QPoint place = control->pos();
                control->setParent(surface);
                control->move(place);
                control->setHidden(hidden);
            }
        }
        // With an origin of (2, 28), the surface starts at (-2, -28).
        surface->setGeometry(QRect(-origin, size()));
    }
}

bool PageTabWidget::isPageSurface(const QWidget *widget)
{
    return widget->objectName() == surfaceName;
}

void PageTabWidget::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    alignPages();
}
