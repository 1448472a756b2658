#pragma once
// The toggle state of the lock keys, read from the X server's keyboard indicators.
// Where the display is not X11 (offscreen, Wayland without XWayland) every key reads
// as off.

namespace platform {

struct LockKeyState {
    bool numLock = false;
    bool capsLock = false;
    bool scrollLock = false;
};

LockKeyState readLockKeys();

} // namespace platform
