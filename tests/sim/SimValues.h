#pragma once
// Values as an instrument keeps them: little-endian bytes of the value's
// type, and Modbus registers carrying those bytes on the wire. The sizes are
// the instrument's own, not the program's tables.

#include "core/link/Frames.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace sim {

// Data bytes of a Kelvo value; 0 for strings (sized by their text).
int kelvoSize(TRegisterType type);
// Registers a Modbus value fills: 8- and 16-bit types a whole one each; 0 for strings.
int modbusRegisterCount(TRegisterType type);
bool isSignedType(TRegisterType type);
bool isRealType(TRegisterType type);

// The integers a register of the type holds: 0 or 1 for rtBOOL, the full
// width, signed or not, for the others. Real and string types throw
// std::invalid_argument.
struct IntegerRange {
    std::int64_t low;
    std::int64_t high;
};
IntegerRange integerRange(TRegisterType type);

// The value's little-endian bytes, width bytes long: integers cut to the
// width, rtFLOAT and rtDOUBLE as their IEEE bits. An integer is taken for a
// real type; a real for an integer type throws std::invalid_argument.
QByteArray numberBytes(TRegisterType type, std::int64_t value, int width);
QByteArray numberBytes(TRegisterType type, double value, int width);
// Back from little-endian bytes; signed types are sign-extended from their
// own width, so an rtBYTE looks at the low byte only. An integer read of a
// real type throws std::invalid_argument.
std::int64_t intFromBytes(TRegisterType type, const QByteArray& bytes);
double realFromBytes(TRegisterType type, const QByteArray& bytes);

// Exchanges the two bytes of every 16-bit word; an odd last byte stays.
QByteArray swapPairs(QByteArray bytes);
// Wire bytes to big-endian registers and back.
QList<std::uint16_t> registersOf(const QByteArray& wire);
QByteArray wireOf(const QList<std::uint16_t>& registers);

} // namespace sim
