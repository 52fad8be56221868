/*
 * Sends mouse, wheel, drag and close events to a control's top-level window, so that Qt itself
 * finds the widget to receive them. The functions that take a control get the native window from
 * windowOf() and the place from inWindow(). A null control, a window without a native handle or a
 * menu item that is not there ends the whole run through qFatal(), not just the test function.
 */
#include "WindowInput.h"

#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

namespace
{

QWindow *windowOf(const QWidget *control)
{
    if (!control)
        qFatal("no control to deliver the input to");
    QWindow *window = control->window()->windowHandle();
    if (!window)
        qFatal("the control's window is not shown");
    return window;
}

} // namespace

QPoint WindowInput::inWindow(const QWidget *control, QPoint at)
{
    // QPoint(0, 0) is null as well, so it means the centre and not the top left pixel. A point
    // outside the control is passed on as it is, which a drag beyond the edge needs.
    if (at.isNull())
        at = control->rect().center();
    return control->mapTo(control->window(), at);
}

void WindowInput::press(const QWidget *control, Qt::MouseButton button, QPoint at)
{
    QTest::mousePress(windowOf(control), button, {}, inWindow(control, at));
}

void WindowInput::move(const QWidget *control, QPoint at)
{
    QTest::mouseMove(windowOf(control), inWindow(control, at));
}

void WindowInput::release(const QWidget *control, Qt::MouseButton button, QPoint at)
{
    QTest::mouseRelease(windowOf(control), button, {}, inWindow(control, at));
}

void WindowInput::click(const QWidget *control, Qt::MouseButton button, QPoint at)
{
    QTest::mouseClick(windowOf(control), button, {}, inWindow(control, at));
}

void WindowInput::doubleClick(const QWidget *control, QPoint at)
{
    QTest::mouseDClick(windowOf(control), Qt::LeftButton, {}, inWindow(control, at));
}

void WindowInput::wheel(const QWidget *control, int steps, QPoint at)
{
    QWindow *window = windowOf(control);
    const QPoint point = inWindow(control, at);
    // One notch of a wheel is 120 eighths of a degree.
    QWindowSystemInterface::handleWheelEvent(window, point, window->mapToGlobal(point), {},
                                             QPoint(0, 120 * steps));
    // The event may only be queued so far; flushing delivers it before the function returns, so
    // the caller can check the effect at once.
    QWindowSystemInterface::flushWindowSystemEvents();
}

bool WindowInput::requestClose(QWidget *window)
{
    // Delivered synchronously, so the window has closed or refused by the time isVisible() is
    // asked.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(windowOf(window));
    return !window->isVisible();
}

void WindowInput::dropFiles(const QWidget *control, const QStringList &files, QPoint at)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    QWindow *window = windowOf(control);
    const QPoint point = inWindow(control, at);
    // The drag must come before the drop: Qt hands a drop only to a widget that has accepted the
    // drag.
    QWindowSystemInterface::handleDrag(window, &data, point, Qt::CopyAction, Qt::LeftButton, {});
    QWindowSystemInterface::handleDrop(window, &data, point, Qt::CopyAction, Qt::LeftButton, {});
}

void WindowInput::chooseMenuItem(QMenu *menu, const QString &text)
{
    if (!menu || !menu->isVisible())
        qFatal("the menu is not open");
    for (QAction *action : menu->actions()) {
        if (action->isVisible() && action->text() == text) {
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                              menu->actionGeometry(action).center());
            return;
        }
    }
    qFatal("the menu has no such item");
}
