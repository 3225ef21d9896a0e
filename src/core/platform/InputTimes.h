#pragma once
// Input made while the window could not answer. Exchanges and fixed pauses
// block the GUI thread; a click or key press made meanwhile waits in the
// window system's queue and would act once the window answers again, on a
// window that the blocked handler has changed since (a command run twice,
// a dialog closed by a key meant for the page). Such input is stale and is
// dropped; the window system's own time stamp tells when it was made.

#include <QtGlobal>

namespace platform {

// One exchange or fixed pause on the GUI thread. When the outermost one
// ends, input made before that moment is stale.
class Blocking {
public:
    Blocking();
    ~Blocking();
    Blocking(const Blocking&) = delete;
    Blocking& operator=(const Blocking&) = delete;
};

// A poll that a timer started (a page's or dialog's tick). The user did not
// start it and it changes nothing the user aims at, so input made while it
// blocks acts as the user meant it: typing into an entry while a slow tab
// polls loses nothing.
class Polling {
public:
    Polling();
    ~Polling();
    Polling(const Polling&) = delete;
    Polling& operator=(const Polling&) = delete;
};

// A long operation that processes pending messages between its steps. Input
// made during a step reaches the operation at its next step (its Stop
// button), its own window being guarded; what is still queued when the
// operation ends is stale.
class Yielding {
public:
    Yielding();
    ~Yielding();
    Yielding(const Yielding&) = delete;
    Yielding& operator=(const Yielding&) = delete;
};

// Whether input stamped with this window-system time was made before the
// window last answered again. A stamp of 0 is unknown and never stale.
// Every stamp also teaches how the window system's clock relates to the
// program's clock, so moves of the mouse count too.
bool StaleInput(quint64 timestamp);

// Forgets the moments and the clock relation learned (the clock was replaced).
void ResetInputTimes();

} // namespace platform
