/*
 * Grabs F4 on the root window of an X display over a private xcb connection and turns each press
 * into the signal pressed(). The constructor connects, finds the screen, looks up the keycode and
 * grabs it; a failure on the way goes through release(), which leaves the object inactive. After
 * that a socket notifier calls readEvents() when the connection has data. Built without
 * VELTRANE_HAVE_XCB, the object does nothing and stays inactive.
 */
#include "gui/platform/GlobalHotkey.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#ifdef VELTRANE_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <iterator>
#endif

namespace
{
#ifdef VELTRANE_HAVE_XCB
constexpr xcb_keysym_t keysymF4 = 0xffc1;
// F4 counts with Caps Lock and Num Lock (Mod2 on common keyboard maps) on or off.
constexpr uint16_t lockCombinations[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                         XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Searches the server's keyboard table, which holds keysyms_per_keycode entries for each keycode
// in turn, and returns the first keycode carrying the keysym at any level. Returns 0 when there is
// no reply or no match; X keycodes start at 8, so 0 is free to mean none. With min_keycode 8, a
// match in row 62 gives keycode 70.
xcb_keycode_t keycodeOf(xcb_connection_t *connection, xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    if (!mapping)
        return 0;
    xcb_keycode_t found = 0;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    for (int key = 0; key < count && !found; ++key)
        for (int level = 0; level < perKeycode; ++level)
            if (keysyms[key * perKeycode + level] == keysym) {
                found = xcb_keycode_t(setup->min_keycode + key);
                break;
            }
    std::free(mapping);
    return found;
}

// The checked request waits for the server's verdict, so a refusal is known here instead of
// arriving later as an event.
bool grab(xcb_connection_t *connection, xcb_window_t root, xcb_keycode_t key, uint16_t modifiers)
{
    xcb_generic_error_t *error =
        xcb_request_check(connection, xcb_grab_key_checked(connection, 1, root, modifiers, key,
                                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return error == nullptr;
}
#endif
} // namespace

GlobalHotkey::GlobalHotkey(const QByteArray &displayName, QObject *parent) : QObject(parent)
{
#ifdef VELTRANE_HAVE_XCB
    if (displayName.isEmpty())
        return;
    int screenNumber = 0;
    m_connection = xcb_connect(displayName.constData(), &screenNumber);
    // xcb_connect returns a connection object even on failure, and that too has to be
    // disconnected, which release() does.
    if (xcb_connection_has_error(m_connection)) {
        release();
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        release();
        return;
    }
    m_root = screens.data->root;
    const xcb_keycode_t key = keycodeOf(m_connection, keysymF4);
    // Another program holding F4 makes the first grab fail: then the workstation runs without it.
    if (key == 0 || !grab(m_connection, m_root, key, lockCombinations[0])) {
        release();
        return;
    }
    // Only the plain grab decides whether the hotkey exists; a refusal of a lock combination is
    // ignored.
    for (size_t i = 1; i < std::size(lockCombinations); ++i)
        grab(m_connection, m_root, key, lockCombinations[i]);
    m_keycode = key;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &GlobalHotkey::readEvents);
    // Events read while waiting for the replies above are already queued.
    QTimer::singleShot(0, this, &GlobalHotkey::readEvents);
#else
    Q_UNUSED(displayName);
#endif
}

GlobalHotkey::~GlobalHotkey()
{
    release();
}

// Can run repeatedly: the fields are reset, so the destructor may follow an earlier release. The
// notifier is stopped before the disconnect closes the descriptor it watches.
void GlobalHotkey::release()
{
#ifdef VELTRANE_HAVE_XCB
    if (m_notifier) {
        // release() may run inside the notifier's own signal.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_connection) {
        if (m_keycode != 0) {
            for (uint16_t modifiers : lockCombinations)
                xcb_ungrab_key(m_connection, m_keycode, m_root, modifiers);
            xcb_flush(m_connection);
        }
        xcb_disconnect(m_connection);
    }
    m_connection = nullptr;
    m_keycode = 0;
#endif
}

void GlobalHotkey::readEvents()
{
#ifdef VELTRANE_HAVE_XCB
    if (!m_connection)
        return;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        // The mask drops the top bit, which marks events sent by another client.
        const bool f4 = (event->response_type & 0x7f) == XCB_KEY_PRESS &&
                        reinterpret_cast<xcb_key_press_event_t *>(event)->detail == m_keycode;
        std::free(event);
        if (f4)
            emit pressed();
    }
    // Checked after the loop, because a null event means either an empty queue or a broken
    // connection.
    if (xcb_connection_has_error(m_connection)) // the X server went away
        release();
#endif
}

QByteArray GlobalHotkey::applicationDisplay()
{
    if (QGuiApplication::platformName() != u"xcb")
        return {};
    return qgetenv("DISPLAY");
}
