/*
 * Seals a frame by appending its checksum, and checks one by sealing its body again and comparing
 * the whole.
 */
#include "sim/SimCrc.h"

namespace sim {

std::uint16_t crc16(const QByteArray& bytes)
{
    std::uint16_t crc = 0xFFFF;
    for (char c : bytes) {
        // Without the cast, a byte from 0x80 up would flip the CRC's high byte too where char is
        // signed.
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

std::uint8_t crc8(const QByteArray& bytes)
{
    std::uint8_t crc = 0xFF;
    for (char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        // 0x8C is 0x31 with its bits reversed, to suit the right shift.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint8_t>((crc >> 1) ^ 0x8C) : static_cast<std::uint8_t>(crc >> 1);
    }
    return crc;
}

QByteArray sealModbus(QByteArray frame)
{
    const std::uint16_t crc = crc16(frame);
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
    return frame;
}

QByteArray sealKelvo(QByteArray frame)
{
    frame.append(static_cast<char>(crc8(frame)));
    return frame;
}

bool modbusCrcOk(const QByteArray& frame)
{
    // A frame without a body fails; otherwise FF FF would pass, the start value being the CRC of
    // no bytes.
    return frame.size() > 2 && sealModbus(frame.left(frame.size() - 2)) == frame;
}

bool kelvoCrcOk(const QByteArray& frame)
{
    return frame.size() > 1 && sealKelvo(frame.left(frame.size() - 1)) == frame;
}

} // namespace sim
