#pragma once
// Literal frames for tests: the bytes as written, optionally sealed with
// the protocol's checksum.

#include "core/link/Frames.h"

#include <QByteArray>
#include <initializer_list>

class TprDevReg;

namespace test {

TModbusFrame modbus(std::initializer_list<int> bytes, bool addCrc = true);
TKelvoFrame kelvo(std::initializer_list<int> bytes, bool addCrc = true);
QByteArray bytesOf(const TModbusFrame& f);
QByteArray bytesOf(const TKelvoFrame& f);
QByteArray hex(const char* spaced); // "01 04 00 00"

// Where a register lies on the wire, as its prebuilt read frames address it.
struct WireAddress {
    int function;       // Modbus read function: 3 holding, 4 input
    int modbusRegister; // first register
    int words;          // registers read
    int kelvoChannel;
    int kelvoRegister;
    // A Kelvo address other than channel 0, register 0.
    bool hasKelvo() const { return kelvoChannel != 0 || kelvoRegister != 0; }
};
WireAddress wireAddressOf(const TprDevReg& reg);

} // namespace test
