// How a Kelvo instrument answers. It has no way to refuse: a request it
// cannot serve gets no reply at all.

#include "sim/SimCrc.h"
#include "sim/SimFraming.h"
#include "sim/SimInstrument.h"
#include "sim/SimValues.h"

namespace sim {

namespace {

int byteAt(const QByteArray& bytes, int i) { return static_cast<std::uint8_t>(bytes[i]); }

bool isWholeFrame(const QByteArray& request)
{
    const Extent extent = requestExtent(Protocol::Kelvo, request);
    return extent.kind == Extent::Complete && extent.length == request.size();
}

} // namespace

std::optional<QByteArray> Instrument::answerKelvo(const QByteArray& request)
{
    if (!isWholeFrame(request) || byteAt(request, 0) != address || !kelvoCrcOk(request))
        return std::nullopt;
    received.append(request);
    const auto it = kelvo.find({static_cast<std::uint8_t>(request[1]), static_cast<std::uint8_t>(request[2])});
    if (it == kelvo.end())
        return std::nullopt;
    if (byteAt(request, 3) == 0)
        return readKelvo(it->second, request);
    return writeKelvo(it->second, request);
}

QByteArray Instrument::readKelvo(const KelvoEntry& entry, const QByteArray& request) const
{
    QByteArray reply = request.left(4);
    reply.append(static_cast<char>(entry.type));
    reply.append(entry.data);
    if (entry.type == rtASCIIZ)
        reply.append('\0');
    return sealKelvo(reply);
}

std::optional<QByteArray> Instrument::writeKelvo(KelvoEntry& entry, const QByteArray& request)
{
    const auto type = static_cast<TRegisterType>(byteAt(request, 4) & 0x0F);
    if (type != entry.type)
        return std::nullopt;
    // Data runs from after the type byte up to the checksum; a string's zero
    // byte does not belong to its text.
    const int dataEnd = int(request.size()) - (type == rtASCIIZ ? 2 : 1);
    entry.data = request.mid(5, dataEnd - 5);
    if (onWrite) {
        WriteEvent event;
        event.protocol = Protocol::Kelvo;
        event.channel = static_cast<std::uint8_t>(request[1]);
        event.reg = static_cast<std::uint8_t>(request[2]);
        event.type = type;
        event.data = entry.data;
        onWrite(*this, event);
    }
    return sealKelvo(request.left(4));
}

} // namespace sim
