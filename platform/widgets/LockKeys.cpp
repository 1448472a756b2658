#include "LockKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace platform {
namespace {

// Finds the indicator bit that carries a named lock (the numbering varies by server).
bool indicatorOn(Display* display, unsigned state, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    int index = -1;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr))
        return false;
    if (index >= 0 && index < 32)
        return (state >> index) & 1u;
    return on;
}

} // namespace

LockKeyState readLockKeys()
{
    LockKeyState keys;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return keys;
    Display* display = x11->display();
    unsigned state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success)
        return keys;
    keys.capsLock = indicatorOn(display, state, "Caps Lock");
    keys.numLock = indicatorOn(display, state, "Num Lock");
    keys.scrollLock = indicatorOn(display, state, "Scroll Lock");
    return keys;
}

} // namespace platform
