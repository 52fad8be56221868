#include "gui/platform/NumLock.h"

#include <QGuiApplication>

#ifdef VELTRANE_HAVE_X11
// After the Qt headers: Xlib defines macros (None, Bool, Status) that Qt's names would collide with.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace
{
#ifdef VELTRANE_HAVE_X11
Display *x11Display()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool isOn(Display *display)
{
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    // Which modifier carries Num Lock depends on the keyboard map.
    const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    return mask != 0 && (state.locked_mods & mask) != 0;
}
#endif
} // namespace

namespace NumLock
{

bool isOn()
{
#ifdef VELTRANE_HAVE_X11
    if (Display *display = x11Display())
        return ::isOn(display);
#endif
    return false;
}

void press()
{
#ifdef VELTRANE_HAVE_X11
    Display *display = x11Display();
    if (!display)
        return;
    const KeyCode key = XKeysymToKeycode(display, XK_Num_Lock);
    if (key == 0)
        return;
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XSync(display, False);
#endif
}

void switchOn()
{
    if (!isOn())
        press();
}

} // namespace NumLock
