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
    open_ = true;
}

void SimLine::close()
{
    open_ = false;
    inbox_.clear();
}

void SimLine::purge()
{
    inbox_.clear();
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
    const auto reply = bus_.transact(request, {baudRate(), parity(), stopBits(), dataBits()});
    if (reply) {
        // The inbox has one arrival time: the later one when a reply joins unread bytes.
        const qint64 at = platform::clock().nowMs() + reply->delayMs;
        arrivesAtMs_ = inbox_.isEmpty() ? at : std::max(arrivesAtMs_, at);
        inbox_.append(reply->bytes);
    }
    return count;
}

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
    const int timeout = readTimeoutMs(count);
    const qint64 wait = std::max<qint64>(0, arrivesAtMs_ - clock.nowMs());
    if (inbox_.isEmpty() || wait > timeout) {
        clock.sleepMs(timeout);
        return 0;
    }
    const int n = std::min<int>(count, inbox_.size());
    std::memcpy(data, inbox_.constData(), n);
    inbox_.remove(0, n);
    if (n < count)
        clock.sleepMs(timeout);
    else
        clock.sleepMs(wait + static_cast<qint64>(std::ceil(count * CharTimeMs(*this))));
    return n;
}

} // namespace sim
