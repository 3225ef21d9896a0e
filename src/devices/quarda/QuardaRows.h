#pragma once
// The rows most timers and counters are made of: a signed 16-bit register at
// the same number on Modbus and on Kelvo, read as an input register or a
// holding one.

#include "core/nodes/prModel.h"

namespace quardarows {

constexpr RegDef input(quint16 n, const char* key) { return {key, 0, quint8(n), n, 0, rtINT, 4}; }
constexpr RegDef holding(quint16 n, const char* key) { return {key, 0, quint8(n), n, 0, rtINT, 3}; }

} // namespace quardarows
