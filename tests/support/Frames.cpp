/*
 * Turns literal bytes into protocol frames and frames back into byte arrays, so that tests can
 * compare wire traffic as text or bytes. The builders append through the frame's own Length, and
 * the checksum goes last because it covers what is already there.
 */
#include "support/Frames.h"

#include "core/registers/prDevReg.h"

namespace test {

TModbusFrame modbus(std::initializer_list<int> bytes, bool addCrc)
{
    TModbusFrame f;
    for (int b : bytes)
        f.Frame[f.Length++] = static_cast<std::uint8_t>(b);
    if (addCrc) {
        const std::uint16_t crc = Crc16Modbus(f.Frame, static_cast<std::size_t>(f.Length));
        // Modbus sends the low byte of the CRC first: 0xCA31 travels as 31 CA.
        f.Frame[f.Length++] = static_cast<std::uint8_t>(crc & 0xFF);
        f.Frame[f.Length++] = static_cast<std::uint8_t>(crc >> 8);
    }
    return f;
}

TKelvoFrame kelvo(std::initializer_list<int> bytes, bool addCrc)
{
    TKelvoFrame f;
    for (int b : bytes)
        f.Frame[f.Length++] = static_cast<std::uint8_t>(b);
    if (addCrc) {
        f.Frame[f.Length] = Crc8Kelvo(f.Frame, static_cast<std::size_t>(f.Length));
        ++f.Length;
    }
    return f;
}

QByteArray bytesOf(const TModbusFrame& f) { return QByteArray(reinterpret_cast<const char*>(f.Frame), f.Length); }

QByteArray bytesOf(const TKelvoFrame& f) { return QByteArray(reinterpret_cast<const char*>(f.Frame), f.Length); }

QByteArray hex(const char* spaced) { return QByteArray::fromHex(QByteArray(spaced).replace(' ', "")); }

WireAddress wireAddressOf(const TprDevReg& reg)
{
    const auto& m = reg.ModbusReadFrame.Frame;
    const auto& k = reg.KelvoReadFrame.Frame;
    // Byte 0 is skipped. Register and word count are sent high byte first, so 01 15 gives 0x01 <<
    // 8 | 0x15 = 277.
    return {m[1], m[2] << 8 | m[3], m[4] << 8 | m[5], k[1], k[2]};
}

} // namespace test
