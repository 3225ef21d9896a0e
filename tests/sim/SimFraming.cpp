/*
 * Tells from the leading bytes how long a request is, by separate rules for Modbus and Kelvo.
 * Bytes too few to decide give the default Extent, NeedMore, so the caller can ask again once more
 * have come.
 */
#include "sim/SimFraming.h"

#include "sim/SimValues.h"

namespace sim {

namespace {

// Where char is signed, a byte count of 0x80 or more would turn negative without the cast.
int byteAt(const QByteArray& bytes, int i) { return static_cast<std::uint8_t>(bytes[i]); }

Extent modbusExtent(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return {};
    switch (byteAt(bytes, 1)) {
    case 3:
    case 4:
        return {Extent::Complete, 8};
    case 16:
        // address, function, register, count, byte count, data, CRC
        if (bytes.size() < 7)
            return {};
        // Two registers make a byte count of 4 and a frame of 13 bytes.
        return {Extent::Complete, 9 + byteAt(bytes, 6)};
    default:
        return {Extent::Unframed, 0};
    }
}

// A string runs to its zero byte, which must come within the longest text.
Extent kelvoTextExtent(const QByteArray& bytes)
{
    constexpr int kFirst = 5;
    constexpr int kLongestText = 31;
    // 31 characters fill indexes 5 to 35, so the zero stands at 36 at the latest; the checksum
    // byte after it makes the length i + 2.
    const int last = std::min(int(bytes.size()) - 1, kFirst + kLongestText);
    for (int i = kFirst; i <= last; ++i)
        if (bytes[i] == '\0')
            return {Extent::Complete, i + 2};
    return last == kFirst + kLongestText ? Extent{Extent::Invalid, 0} : Extent{};
}

Extent kelvoExtent(const QByteArray& bytes)
{
    if (bytes.size() < 4)
        return {};
    switch (byteAt(bytes, 3)) {
    case 0:
        return {Extent::Complete, 5};
    case 1:
        break;
    default:
        return {Extent::Invalid, 0};
    }
    if (bytes.size() < 5)
        return {};
    const auto type = static_cast<TRegisterType>(byteAt(bytes, 4) & 0x0F);
    if (type == rtASCIIZ)
        return kelvoTextExtent(bytes);
    if (kelvoSize(type) == 0)
        return {Extent::Invalid, 0};
    // Five bytes through the type, the value, then one checksum byte: a 4-byte value makes 10.
    return {Extent::Complete, 6 + kelvoSize(type)};
}

} // namespace

Extent requestExtent(Protocol protocol, const QByteArray& bytes)
{
    return protocol == Protocol::Modbus ? modbusExtent(bytes) : kelvoExtent(bytes);
}

} // namespace sim
