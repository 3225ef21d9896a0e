#include "core/platform/InputTimes.h"

#include "core/platform/Platform.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// A stamp that lies further behind than this is no late event (no exchange
// or pause blocks that long) but a jump of the window system's clock: its
// 32-bit milliseconds wrap every 49 days.
constexpr qint64 kResyncMs = qint64{5} * 60 * 1000;
// The clocks of two machines (a remote display) drift apart, by far less
// than a millisecond a second: the learned relation may move up that fast,
// no faster, so a stamp that arrives late hardly moves it.
constexpr qint64 kMsPerDriftMs = 1000;

struct Times {
    int blocking = 0;
    int polling = 0;
    int yielding = 0;
    // When the window last answered again, on the program's clock.
    std::optional<qint64> answered;
    // The program's clock minus the window system's, as seen on the input
    // delivered soonest after it was made, and when it was last moved.
    std::optional<qint64> offset;
    qint64 movedAt = 0;
};

Times& times()
{
    static Times t;
    return t;
}

void answered() { times().answered = clock().nowMs(); }

} // namespace

Blocking::Blocking() { ++times().blocking; }

Blocking::~Blocking()
{
    Times& t = times();
    if (--t.blocking == 0 && t.polling == 0 && t.yielding == 0)
        answered();
}

Polling::Polling() { ++times().polling; }
Polling::~Polling() { --times().polling; }

Yielding::Yielding() { ++times().yielding; }

Yielding::~Yielding()
{
    if (--times().yielding == 0)
        answered();
}

bool StaleInput(quint64 timestamp)
{
    if (timestamp == 0)
        return false;
    Times& t = times();
    const qint64 now = clock().nowMs();
    // The delay of this event, plus the clocks' difference.
    const qint64 seen = now - qint64(timestamp);
    if (!t.offset || seen < *t.offset || seen - *t.offset > kResyncMs) {
        t.offset = seen;
        t.movedAt = now;
    }
    const qint64 made = qint64(timestamp) + *t.offset;
    if (const qint64 drift = (now - t.movedAt) / kMsPerDriftMs; drift > 0) {
        t.offset = *t.offset + std::min(seen - *t.offset, drift);
        t.movedAt = now;
    }
    return t.answered && made < *t.answered;
}

void ResetInputTimes()
{
    times().answered.reset();
    times().offset.reset();
}

} // namespace platform
