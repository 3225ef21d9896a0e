// The instrument's registers through typed values, for tests that set an
// instrument up or look at what the program wrote.

#include "sim/SimInstrument.h"

#include "sim/SimValues.h"

#include <stdexcept>

namespace sim {

namespace {

// The setters double this count into a byte size and modbusValueBytes() reads that many registers,
// so a type with a count of 0 throws here, on a read as well as on a write.
int numericRegisterCount(TRegisterType type)
{
    const int count = modbusRegisterCount(type);
    if (count == 0)
        throw std::invalid_argument("not a numeric register type");
    return count;
}

// Only the setters come through here; the Kelvo getters go by the type stored in the entry.
int numericKelvoSize(TRegisterType type)
{
    const int size = kelvoSize(type);
    if (size == 0)
        throw std::invalid_argument("not a numeric register type");
    return size;
}

} // namespace

// A value's registers are its little-endian bytes with the two bytes of
// every word exchanged, read as big-endian registers.
QList<std::uint16_t> Instrument::numberWords(TRegisterType type, std::int64_t value)
{
    // A four-byte integer 0x12345678 is 78 56 34 12 in little-endian order, 56 78 12 34 once the
    // pairs are exchanged, and so registers 0x5678, 0x1234.
    return registersOf(swapPairs(numberBytes(type, value, 2 * numericRegisterCount(type))));
}

void Instrument::setModbus(Table t, std::uint16_t reg, TRegisterType type, double value)
{
    // The value stays a double up to numberBytes(); going through numberWords() would cut off its
    // fraction.
    setRegisters(t, reg, registersOf(swapPairs(numberBytes(type, value, 2 * numericRegisterCount(type)))));
}

std::optional<QByteArray> Instrument::modbusValueBytes(Table t, std::uint16_t reg, TRegisterType type) const
{
    // The reverse of numberWords(). Registers that cannot be read give nullopt, which a caller can
    // tell from a stored 0.
    const auto words = registers(t, reg, numericRegisterCount(type));
    return words ? std::optional(swapPairs(wireOf(*words))) : std::nullopt;
}

std::optional<std::int64_t> Instrument::modbusInt(Table t, std::uint16_t reg, TRegisterType type) const
{
    const auto bytes = modbusValueBytes(t, reg, type);
    return bytes ? std::optional(intFromBytes(type, *bytes)) : std::nullopt;
}

std::optional<double> Instrument::modbusReal(Table t, std::uint16_t reg, TRegisterType type) const
{
    const auto bytes = modbusValueBytes(t, reg, type);
    return bytes ? std::optional(realFromBytes(type, *bytes)) : std::nullopt;
}

void Instrument::setModbusText(Table t, std::uint16_t reg, const QByteArray& text, int size, bool swapped)
{
    // A register holds two bytes, so size must be even. Text of exactly size bytes is accepted and
    // then has no closing zero.
    if (size <= 0 || size % 2 != 0 || text.size() > size)
        throw std::invalid_argument("text does not fit the string register");
    const QByteArray buffer = text.leftJustified(size, '\0');
    setRegisters(t, reg, registersOf(swapped ? swapPairs(buffer) : buffer));
}

std::optional<QByteArray> Instrument::modbusText(Table t, std::uint16_t reg, int size, bool swapped) const
{
    const auto words = registers(t, reg, size / 2);
    if (!words)
        return std::nullopt;
    // The bytes are put back in text order before the zero is sought: "ABC" in four swapped bytes
    // is stored as "BA", zero, "C", and would otherwise end after "BA".
    const QByteArray buffer = swapped ? swapPairs(wireOf(*words)) : wireOf(*words);
    const qsizetype end = buffer.indexOf('\0');
    // Without a zero the text fills all its registers and is returned whole.
    return end < 0 ? buffer : buffer.left(end);
}

void Instrument::setKelvoInt(std::uint8_t channel, std::uint8_t reg, TRegisterType type, std::int64_t value)
{
    // The right side is evaluated first, so an unsuitable type throws before kelvo[] can create an
    // empty entry. An existing entry is replaced along with its type.
    kelvo[{channel, reg}] = {type, numberBytes(type, value, numericKelvoSize(type))};
}

void Instrument::setKelvo(std::uint8_t channel, std::uint8_t reg, TRegisterType type, double value)
{
    kelvo[{channel, reg}] = {type, numberBytes(type, value, numericKelvoSize(type))};
}

void Instrument::setKelvo(std::uint8_t channel, std::uint8_t reg, TRegisterType type, const QByteArray& text)
{
    if (type != rtASCIIZ || text.size() > 31 || text.contains('\0'))
        throw std::invalid_argument("not a Kelvo string");
    kelvo[{channel, reg}] = {rtASCIIZ, text};
}

// The pointer leads into the map: it survives the adding of other entries, and a later setKelvo()
// on the same key changes what it shows.
const KelvoEntry* Instrument::kelvoEntry(std::uint8_t channel, std::uint8_t reg) const
{
    const auto it = kelvo.find({channel, reg});
    return it == kelvo.end() ? nullptr : &it->second;
}

std::optional<std::int64_t> Instrument::kelvoInt(std::uint8_t channel, std::uint8_t reg) const
{
    const KelvoEntry* e = kelvoEntry(channel, reg);
    // The stored type decides how the data is decoded; a string gives nullopt, just as a missing
    // entry does.
    return e && e->type != rtASCIIZ ? std::optional(intFromBytes(e->type, e->data)) : std::nullopt;
}

std::optional<double> Instrument::kelvoReal(std::uint8_t channel, std::uint8_t reg) const
{
    const KelvoEntry* e = kelvoEntry(channel, reg);
    return e && e->type != rtASCIIZ ? std::optional(realFromBytes(e->type, e->data)) : std::nullopt;
}

std::optional<QByteArray> Instrument::kelvoText(std::uint8_t channel, std::uint8_t reg) const
{
    const KelvoEntry* e = kelvoEntry(channel, reg);
    // An empty string is still a value here, distinct from nullopt.
    return e && e->type == rtASCIIZ ? std::optional(e->data) : std::nullopt;
}

} // namespace sim
