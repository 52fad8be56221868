#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;
struct xcb_connection_t;

// The key F4 without modifiers for the whole desktop: a passive key grab on the root window
// of an X display, on a connection of its own, so F4 reaches the workstation whichever
// program has the focus. Num Lock and Caps Lock do not matter. When another program already
// holds F4, or there is no X display, the hotkey is simply not there.
class GlobalHotkey final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlobalHotkey)

public:
    explicit GlobalHotkey(const QByteArray &displayName, QObject *parent = nullptr);
    ~GlobalHotkey() override;

    bool isActive() const { return m_keycode != 0; }

    // The X display the application's windows are on; empty when they are on none
    // (another window system, or the offscreen platform of the tests).
    static QByteArray applicationDisplay();

signals:
    void pressed();

private:
    void readEvents();
    void release();

    xcb_connection_t *m_connection = nullptr;
    unsigned m_root = 0;
    unsigned char m_keycode = 0;
    QSocketNotifier *m_notifier = nullptr;
};
