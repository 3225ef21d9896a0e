/*
 * Collects incoming bytes and tries each protocol on the front of the buffer, first for the
 * frame's length, then for its checksum. append() only stores, so the caller repeats next() until
 * it returns nothing, and atPause() likewise once the line is quiet.
 */
#include "sim/SimAssembler.h"

#include "sim/SimCrc.h"
#include "sim/SimFraming.h"

#include <algorithm>

namespace sim {

FrameAssembler::FrameAssembler(QList<Protocol> protocols) : protocols_(std::move(protocols)) {}

void FrameAssembler::append(const QByteArray& bytes) { buffer_.append(bytes); }

FrameAssembler::Reading FrameAssembler::read(Protocol protocol) const
{
    const Extent extent = requestExtent(protocol, buffer_);
    switch (extent.kind) {
    case Extent::NeedMore:
    case Extent::Unframed:
        return {Verdict::Waiting, 0};
    case Extent::Invalid:
        return {Verdict::Rejected, 0};
    case Extent::Complete:
        break;
    }
    if (extent.length <= 0)
        return {Verdict::Rejected, 0};
    // The length may be known before the last byte is in; rejecting here would make next() drop
    // the start of a good request.
    if (extent.length > buffer_.size())
        return {Verdict::Waiting, 0};
    const QByteArray frame = buffer_.left(extent.length);
    const bool good = protocol == Protocol::Modbus ? modbusCrcOk(frame) : kelvoCrcOk(frame);
    return good ? Reading{Verdict::Ready, extent.length} : Reading{Verdict::Rejected, 0};
}

int FrameAssembler::readyLength(bool* anyWaiting) const
{
    int ready = 0;
    *anyWaiting = false;
    for (Protocol p : protocols_) {
        const Reading r = read(p);
        if (r.verdict == Verdict::Ready)
            ready = std::max(ready, r.length);
        else if (r.verdict == Verdict::Waiting)
            *anyWaiting = true;
    }
    return ready;
}

QByteArray FrameAssembler::take(int length)
{
    const QByteArray frame = buffer_.left(length);
    buffer_.remove(0, length);
    return frame;
}

std::optional<QByteArray> FrameAssembler::next()
{
    while (!buffer_.isEmpty()) {
        bool waiting = false;
        const int ready = readyLength(&waiting);
        // Waiting outranks ready: if one protocol has 8 good bytes and another wants 12, nothing
        // is taken yet.
        if (waiting)
            return std::nullopt;
        if (ready > 0)
            return take(ready);
        // Only one byte goes, since a request may begin at the next.
        buffer_.remove(0, 1);
    }
    return std::nullopt;
}

std::optional<QByteArray> FrameAssembler::atPause()
{
    if (buffer_.isEmpty())
        return std::nullopt;
    bool waiting = false;
    const int ready = readyLength(&waiting);
    // No more bytes are coming, so waiting readings no longer count.
    return take(ready > 0 ? ready : int(buffer_.size()));
}

} // namespace sim
