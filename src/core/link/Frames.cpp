/*
 * Computes both protocols' checksums from lookup tables and uses them to build requests and judge
 * replies. The frame checksum functions cover a record's bytes up to its checksum field; sealing
 * stores that result and the reply tests compare against it. A request is a copied template that
 * gets its address and is then sealed. The reply tests settle length and checksum before they
 * compare bytes with the request, since a record's buffer is larger than what arrived. Apart from
 * the constant tables no state is kept.
 */
#include "core/link/Frames.h"

#include <array>
#include <cstring>

namespace {

// Right-shifting (reflected) forms: 0x8005 → 0xA001, 0x31 → 0x8C.
constexpr std::array<std::uint16_t, 256> makeCrc16Table()
{
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t c = static_cast<std::uint16_t>(i);
        // Eight shifts run one whole byte value through the polynomial, so the checksum loop needs
        // one lookup per byte; entry 1 comes out as 0xC0C1.
        for (int b = 0; b < 8; ++b)
            c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : static_cast<std::uint16_t>(c >> 1);
        t[i] = c;
    }
    return t;
}

constexpr std::array<std::uint8_t, 256> makeCrc8Table()
{
    std::array<std::uint8_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint8_t c = static_cast<std::uint8_t>(i);
        // The same eight steps in eight bits; entry 1 comes out as 0x5E.
        for (int b = 0; b < 8; ++b)
            c = (c & 1) ? static_cast<std::uint8_t>((c >> 1) ^ 0x8C) : static_cast<std::uint8_t>(c >> 1);
        t[i] = c;
    }
    return t;
}

constexpr auto kCrc16 = makeCrc16Table();
constexpr auto kCrc8 = makeCrc8Table();

} // namespace

const std::uint16_t* Crc16Table() { return kCrc16.data(); }
const std::uint8_t* Crc8Table() { return kCrc8.data(); }

// Passing an earlier result as crc continues the sum, so a range may be checked in pieces.
std::uint16_t Crc16Modbus(const std::uint8_t* data, std::size_t count, std::uint16_t crc)
{
    for (std::size_t i = 0; i < count; ++i)
        crc = static_cast<std::uint16_t>(kCrc16[(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
    return crc;
}

std::uint8_t Crc8Kelvo(const std::uint8_t* data, std::size_t count, std::uint8_t crc)
{
    for (std::size_t i = 0; i < count; ++i)
        crc = kCrc8[crc ^ data[i]];
    return crc;
}

namespace {

// Lengths of records are trusted nowhere: a field that does not fit its
// buffer is clamped so no checksum runs past the frame.
int clampLength(std::int32_t length, int capacity)
{
    if (length < 0)
        return 0;
    return length > capacity ? capacity : static_cast<int>(length);
}

} // namespace

std::uint16_t ModbusFrameCrc(const TModbusFrame& f)
{
    // A record too short for a checksum field yields the start value 0xFFFF, as no byte is summed.
    const int n = clampLength(f.Length, kModbusFrameBytes);
    return Crc16Modbus(f.Frame, n >= 2 ? static_cast<std::size_t>(n - 2) : 0);
}

std::uint8_t KelvoFrameCrc(const TKelvoFrame& f)
{
    const int n = clampLength(f.Length, kKelvoFrameBytes);
    return Crc8Kelvo(f.Frame, n >= 1 ? static_cast<std::size_t>(n - 1) : 0);
}

void SealModbusFrame(TModbusFrame& f)
{
    const int n = clampLength(f.Length, kModbusFrameBytes);
    if (n < 2)
        return;
    const std::uint16_t crc = ModbusFrameCrc(f);
    // The low byte goes first, as Modbus RTU sends it: 0x4B37 is stored as 37 4B.
    f.Frame[n - 2] = static_cast<std::uint8_t>(crc & 0xFF);
    f.Frame[n - 1] = static_cast<std::uint8_t>(crc >> 8);
}

void SealKelvoFrame(TKelvoFrame& f)
{
    const int n = clampLength(f.Length, kKelvoFrameBytes);
    if (n < 1)
        return;
    f.Frame[n - 1] = KelvoFrameCrc(f);
}

void SwapWordBytes(std::uint8_t* buffer, int byteCount)
{
    // An odd last byte has no partner and stays put: of 5 bytes, 0/1 and 2/3 are swapped and 4 is
    // left.
    for (int i = 0; i + 1 < byteCount; i += 2) {
        const std::uint8_t t = buffer[i];
        buffer[i] = buffer[i + 1];
        buffer[i + 1] = t;
    }
}

void BuildModbusRequest(const TModbusFrame& tmpl, std::uint8_t address, TModbusFrame& request)
{
    request = tmpl;
    // The address must be in place before sealing, because the checksum covers it.
    request.Frame[0] = address;
    SealModbusFrame(request);
}

void BuildKelvoRequest(const TKelvoFrame& tmpl, std::uint8_t address, TKelvoFrame& request)
{
    request = tmpl;
    request.Frame[0] = address;
    SealKelvoFrame(request);
}

namespace {

bool modbusCrcGood(const TModbusFrame& reply)
{
    const int n = reply.Length;
    // The raw length is refused here, not clamped. A reply of the two bytes FF FF would otherwise
    // pass, as the checksum of no data is 0xFFFF.
    if (n <= 2 || n > kModbusFrameBytes)
        return false;
    const std::uint16_t crc = ModbusFrameCrc(reply);
    return reply.Frame[n - 2] == (crc & 0xFF) && reply.Frame[n - 1] == (crc >> 8);
}

bool kelvoCrcGood(const TKelvoFrame& reply)
{
    const int n = reply.Length;
    if (n <= 2 || n > kKelvoFrameBytes)
        return false;
    return reply.Frame[n - 1] == KelvoFrameCrc(reply);
}

} // namespace

bool AcceptModbusRead(const TModbusFrame& request, const TModbusFrame& reply, bool identification)
{
    if (identification && reply.Length < request.Expected)
        return false;
    if (!modbusCrcGood(reply))
        return false;
    // The checksum test has ensured at least three bytes, so address, function and byte count did
    // arrive.
    if (reply.Frame[0] != request.Frame[0] || reply.Frame[1] != request.Frame[1])
        return false;
    const int count = (request.Frame[4] << 8) | request.Frame[5];
    const int byteCount = reply.Frame[2];
    if (byteCount != 2 * count)
        return false;
    // Five bytes surround the data: address, function, byte count and two of checksum. A read of 2
    // registers needs byte count 4 and length 9; trailing bytes refuse the reply.
    return reply.Length == byteCount + 5;
}

bool IsModbusRead(const TModbusFrame& request)
{
    return request.Length > 1 && request.Frame[1] >= 1 && request.Frame[1] <= 4;
}

bool IsModbusWrite(const TModbusFrame& request)
{
    return request.Length > 1 && (request.Frame[1] == 6 || request.Frame[1] == 16);
}

bool AcceptModbusWrite(const TModbusFrame& request, const TModbusFrame& reply)
{
    // The length first, so no byte that never arrived is looked at.
    if (!modbusCrcGood(reply) || reply.Length != 8)
        return false;
    // The reply repeats the request's first six bytes; with the checksum that makes the 8 required
    // above.
    return std::memcmp(reply.Frame, request.Frame, 6) == 0;
}

bool IsModbusRefusal(const TModbusFrame& request, const TModbusFrame& reply)
{
    constexpr int kExceptionBytes = 5;
    if (request.Length < 2 || reply.Length != kExceptionBytes || !modbusCrcGood(reply))
        return false;
    // Function 3 is refused as 0x83, which the read test turns down as a different function.
    return reply.Frame[0] == request.Frame[0] && reply.Frame[1] == (request.Frame[1] | 0x80);
}

bool AcceptKelvoRead(const TKelvoFrame& request, const TKelvoFrame& reply, bool identification)
{
    if (identification && reply.Length < request.Expected)
        return false;
    // No room for a type byte ahead of the checksum: refused before any
    // byte that never arrived is looked at.
    if (!kelvoCrcGood(reply) || reply.Length < 6)
        return false;
    if (std::memcmp(reply.Frame, request.Frame, 4) != 0)
        return false;
    const int n = reply.Length;
    // Only the low four bits carry the type; the high four are ignored.
    const int type = reply.Frame[4] & 0x0F;
    if (type > rtASCIIZ)
        return false;
    // A string has no fixed length, so its closing zero just before the checksum is tested
    // instead. At length 6 that position is the type byte, which is not zero here, so the reply is
    // refused.
    if (type == rtASCIIZ)
        return reply.Frame[n - 2] == 0;
    // Six bytes frame the value: four repeated from the request, the type and the checksum. An
    // rtFLOAT reply is thus 4 + 6 = 10 bytes.
    return n == KelvoDataBytes(static_cast<TRegisterType>(type)) + 6;
}

bool AcceptKelvoWrite(const TKelvoFrame& request, const TKelvoFrame& reply)
{
    if (!kelvoCrcGood(reply) || reply.Length != 5)
        return false;
    return std::memcmp(reply.Frame, request.Frame, 4) == 0;
}
