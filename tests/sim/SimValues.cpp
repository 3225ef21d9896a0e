/*
 * Turns numbers into the little-endian bytes an instrument stores and back, and packs wire bytes
 * into 16-bit registers. The widths in kelvoSize are the base for the rest: register counts,
 * integer ranges and sign extension all derive from them, so a wrong width there shows up
 * everywhere. None of the functions keeps state. The little-endian helpers hold the byte order in
 * one place, and real values pass through them as their IEEE bits.
 */
#include "sim/SimValues.h"

#include <bit>
#include <stdexcept>

namespace sim {

int kelvoSize(TRegisterType type)
{
    switch (type) {
    case rtBOOL:
    case rtUBYTE:
    case rtBYTE:
        return 1;
    case rtUINT:
    case rtINT:
        return 2;
    case rtULONG:
    case rtLONG:
    case rtFLOAT:
        return 4;
    case rtDOUBLE:
        return 8;
    default:
        return 0;
    }
}

int modbusRegisterCount(TRegisterType type)
{
    const int bytes = kelvoSize(type);
    // Rounds up, so a one-byte type still fills a whole register: (1 + 1) / 2 = 1, and 8 bytes
    // give 4.
    return bytes == 0 ? 0 : (bytes + 1) / 2;
}

bool isSignedType(TRegisterType type) { return type == rtBYTE || type == rtINT || type == rtLONG; }

bool isRealType(TRegisterType type) { return type == rtFLOAT || type == rtDOUBLE; }

IntegerRange integerRange(TRegisterType type)
{
    // By its one-byte width alone rtBOOL would get 0 to 255.
    if (type == rtBOOL)
        return {0, 1};
    const int bits = 8 * kelvoSize(type);
    if (bits == 0 || isRealType(type))
        throw std::invalid_argument("not an integer register type");
    // For rtINT, bits is 16 and this gives -32768 to 32767. The shift is done in 64 bits, so the
    // 32-bit types do not overflow it.
    if (isSignedType(type))
        return {-(std::int64_t(1) << (bits - 1)), (std::int64_t(1) << (bits - 1)) - 1};
    return {0, (std::int64_t(1) << bits) - 1};
}

namespace {

QByteArray littleEndian(std::uint64_t bits, int width)
{
    QByteArray bytes;
    // Shifting a 64-bit value by 64 or more is undefined, so bytes past the eighth are written as
    // zero.
    for (int i = 0; i < width; ++i)
        bytes.append(static_cast<char>(i < 8 ? (bits >> (8 * i)) & 0xFF : 0));
    return bytes;
}

std::uint64_t fromLittleEndian(const QByteArray& bytes, int width)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < width && i < bytes.size() && i < 8; ++i)
        bits |= std::uint64_t(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
    return bits;
}

} // namespace

QByteArray numberBytes(TRegisterType type, std::int64_t value, int width)
{
    // The cast picks the overload for reals: 1 as rtFLOAT is stored as 00 00 80 3F, not 01 00 00
    // 00.
    if (isRealType(type))
        return numberBytes(type, static_cast<double>(value), width);
    return littleEndian(static_cast<std::uint64_t>(value), width);
}

QByteArray numberBytes(TRegisterType type, double value, int width)
{
    if (type == rtFLOAT)
        return littleEndian(std::bit_cast<std::uint32_t>(static_cast<float>(value)), width);
    if (type == rtDOUBLE)
        return littleEndian(std::bit_cast<std::uint64_t>(value), width);
    throw std::invalid_argument("a real value for an integer register");
}

std::int64_t intFromBytes(TRegisterType type, const QByteArray& bytes)
{
    if (isRealType(type))
        throw std::invalid_argument("an integer read of a real register");
    // Unsigned types take up to eight of the bytes given, not just their own width.
    if (!isSignedType(type))
        return static_cast<std::int64_t>(fromLittleEndian(bytes, int(bytes.size())));
    const int bits = 8 * kelvoSize(type);
    const std::uint64_t raw = fromLittleEndian(bytes, kelvoSize(type));
    const std::uint64_t sign = std::uint64_t(1) << (bits - 1);
    // Flipping the sign bit and subtracting it extends the sign: for rtBYTE, FF becomes 7F, less
    // 80 is -1, while 7F becomes FF, less 80 is 127.
    return static_cast<std::int64_t>((raw ^ sign) - sign);
}

double realFromBytes(TRegisterType type, const QByteArray& bytes)
{
    if (type == rtFLOAT)
        return std::bit_cast<float>(static_cast<std::uint32_t>(fromLittleEndian(bytes, 4)));
    if (type == rtDOUBLE)
        return std::bit_cast<double>(fromLittleEndian(bytes, 8));
    return static_cast<double>(intFromBytes(type, bytes));
}

QByteArray swapPairs(QByteArray bytes)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

QList<std::uint16_t> registersOf(const QByteArray& wire)
{
    QList<std::uint16_t> registers;
    // An odd last byte is dropped. The casts to uint8_t keep a byte of 0x80 or more from spreading
    // its sign into the other half.
    for (qsizetype i = 0; i + 1 < wire.size(); i += 2)
        registers.append(static_cast<std::uint16_t>(static_cast<std::uint8_t>(wire[i]) << 8
                                                    | static_cast<std::uint8_t>(wire[i + 1])));
    return registers;
}

QByteArray wireOf(const QList<std::uint16_t>& registers)
{
    QByteArray wire;
    for (std::uint16_t r : registers) {
        wire.append(static_cast<char>(r >> 8));
        wire.append(static_cast<char>(r & 0xFF));
    }
    return wire;
}

} // namespace sim
