#pragma once

#include <QPoint>
#include <QStringList>
#include <QTest>

class QMenu;
class QWidget;

// Mouse input delivered through the top-level window, as the window system delivers it: the
// widget under the point receives it, or the one that holds the mouse since a press.
namespace WindowInput
{

// A point of a control in its window's coordinates; the control's centre by default.
QPoint inWindow(const QWidget *control, QPoint at = {});

void press(const QWidget *control, Qt::MouseButton button, QPoint at = {});
void move(const QWidget *control, QPoint at = {});
void release(const QWidget *control, Qt::MouseButton button, QPoint at = {});
void click(const QWidget *control, Qt::MouseButton button, QPoint at = {});
void doubleClick(const QWidget *control, QPoint at = {});
// The window system asks the window to close (its close button, Alt+F4). True when it closed.
bool requestClose(QWidget *window);

// A turn of the mouse wheel over a point of the control: `steps` notches away from the user
// (negative: towards).
void wheel(const QWidget *control, int steps, QPoint at = {});

// Files dragged from another program and dropped at a point of the control.
void dropFiles(const QWidget *control, const QStringList &files, QPoint at = {});

// Chooses an item of a menu that has popped up, by its text.
void chooseMenuItem(QMenu *menu, const QString &text);

} // namespace WindowInput
