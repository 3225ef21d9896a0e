#pragma once
// Checksums as the instruments compute them: bit by bit, kept apart from the
// program's tables so that a slip on one side cannot hide behind the other.

#include <QByteArray>
#include <cstdint>

namespace sim {

// CRC-16/MODBUS: reflected 0x8005, start 0xFFFF, no final XOR.
std::uint16_t crc16(const QByteArray& bytes);
// Kelvo CRC-8: reflected 0x31, start 0xFF, no final XOR.
std::uint8_t crc8(const QByteArray& bytes);

// The frame with its checksum appended (CRC-16 low byte first).
QByteArray sealModbus(QByteArray frame);
QByteArray sealKelvo(QByteArray frame);

// Whether the trailing checksum matches the bytes before it.
bool modbusCrcOk(const QByteArray& frame);
bool kelvoCrcOk(const QByteArray& frame);

} // namespace sim
