#pragma once
// Literal frames for tests: the bytes as written, optionally sealed with
// the protocol's checksum.

#include "core/link/Frames.h"

#include <QByteArray>
#include <initializer_list>

namespace test {

TModbusFrame modbus(std::initializer_list<int> bytes, bool addCrc = true);
TKelvoFrame kelvo(std::initializer_list<int> bytes, bool addCrc = true);
QByteArray bytesOf(const TModbusFrame& f);
QByteArray bytesOf(const TKelvoFrame& f);
QByteArray hex(const char* spaced); // "01 04 00 00"

} // namespace test
