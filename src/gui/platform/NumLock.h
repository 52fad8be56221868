#pragma once

// The keyboard's Num Lock, so that the numeric keypad types digits. On X11 the lock is read
// through XKB and switched by a simulated key press; without an X11 display nothing happens.
namespace NumLock
{

// False when it cannot be read.
bool isOn();
// Presses and releases the Num Lock key once, which toggles the lock.
void press();
// Presses the key when the lock is off.
void switchOn();

} // namespace NumLock
