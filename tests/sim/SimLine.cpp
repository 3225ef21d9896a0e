#include "sim/SimLine.h"

#include "core/platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

void SimLine::open()
{
    if (openFails || busyPorts.contains(portName()))
        throw ComPortError(portName());
    // Another port is another pair of wires.
    if (portName() != closedOn_)
        inbox_.clear();
    open_ = true;
}

// What has arrived is gone with the port's buffer; a reply still on its way
// comes in once the same port is opened again, as a page switch closes and
// opens it at once.
void SimLine::close()
{
    open_ = false;
    purge();
    closedOn_ = portName();
}

// Drops what has arrived; what is still on its way comes in afterwards.
void SimLine::purge()
{
    const qint64 now = platform::clock().nowMs();
    inbox_.removeIf([now](const Arrival& a) { return a.atMs <= now; });
}

void SimLine::setDtr(bool on)
{
    SerialLine::setDtr(on);
    dtrLog.append({platform::clock().nowMs(), on});
}

int SimLine::write(const std::uint8_t* data, int count)
{
    if (!open_)
        return -1;
    if (failWriteAfter >= 0 && writes >= failWriteAfter) {
        fail(LineFailure::Write, QStringLiteral("write failed on %1").arg(portName()));
        return 0;
    }
    if (count <= 0)
        return 0;
    ++writes;
    const QByteArray request(reinterpret_cast<const char*>(data), count);
    const auto reply =
        bus_.transact(request, {baudRate(), parity(), stopBits(), dataBits(), platform::clock().nowMs()});
    if (reply && !reply->bytes.isEmpty()) {
        // Replies share one pair of wires: a reply cannot overtake one still coming in.
        qint64 at = platform::clock().nowMs() + reply->delayMs;
        if (!inbox_.isEmpty())
            at = std::max(at, inbox_.last().atMs);
        inbox_.append({at, reply->bytes});
    }
    return count;
}

qint64 SimLine::transferMs(int count) const { return static_cast<qint64>(std::ceil(count * CharTimeMs(*this))); }

// A read waits for the reply's first byte and then for the bytes to come in
// character by character. Short of what was asked, it runs into the time-out
// and hands over what it has. Bytes beyond what was asked stay until the next
// read or a purge, as in a driver's buffer: a host that does not purge before
// its next request reads them first.
int SimLine::read(std::uint8_t* data, int count)
{
    if (!open_)
        return -1;
    if (failReadAfter >= 0 && reads >= failReadAfter) {
        fail(LineFailure::Read, QStringLiteral("read failed on %1").arg(portName()));
        return 0;
    }
    if (count <= 0)
        return 0;
    ++reads;
    platform::Clock& clock = platform::clock();
    const qint64 now = clock.nowMs();
    const int timeout = readTimeoutMs(count);
    int n = 0;
    qint64 lastAt = now;
    while (n < count && !inbox_.isEmpty() && inbox_.first().atMs <= now + timeout) {
        Arrival& a = inbox_.first();
        const int take = std::min<int>(count - n, int(a.bytes.size()));
        std::memcpy(data + n, a.bytes.constData(), size_t(take));
        a.bytes.remove(0, take);
        n += take;
        lastAt = std::max(lastAt, a.atMs);
        if (a.bytes.isEmpty())
            inbox_.removeFirst();
    }
    if (n < count)
        clock.sleepMs(timeout);
    else
        clock.sleepMs(lastAt - now + transferMs(count));
    return n;
}

// Whatever comes in within a window is taken in and dropped, and the window
// starts again after it; the wait ends after one quiet window, or after a
// few windows on a line that never goes quiet.
void SimLine::waitQuiet(int quietMs)
{
    if (!open_ || quietMs <= 0)
        return;
    platform::Clock& clock = platform::clock();
    const qint64 limit = clock.nowMs() + qint64(quietMs) * kQuietWindowsAtMost;
    for (;;) {
        const qint64 now = clock.nowMs();
        if (inbox_.isEmpty() || inbox_.first().atMs > now + quietMs) {
            clock.sleepMs(std::min<qint64>(quietMs, limit - now));
            return;
        }
        const Arrival a = inbox_.takeFirst();
        const qint64 end = std::max(now, a.atMs) + transferMs(int(a.bytes.size()));
        if (end >= limit) {
            clock.sleepMs(limit - now);
            return;
        }
        clock.sleepMs(end - now);
    }
}

bool SimLine::heardWithin(int windowMs)
{
    if (!open_)
        return false;
    platform::Clock& clock = platform::clock();
    const qint64 now = clock.nowMs();
    if (!inbox_.isEmpty() && inbox_.first().atMs <= now + windowMs) {
        clock.sleepMs(std::max<qint64>(inbox_.first().atMs - now, 0));
        return true;
    }
    clock.sleepMs(std::max(windowMs, 0));
    return false;
}

} // namespace sim
