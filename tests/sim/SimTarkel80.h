#pragma once
// The simulated Tarkel-80 two-loop regulators of both output variants: the
// registers of the program's own map, on Modbus (the instrument has no
// Kelvo addresses), with plausible settings and readings, and the device
// code of the variant.

#include "sim/SimInstrument.h"

namespace sim {

// Registers both variants' populators by their type codes.
void registerTarkel80Models();

// Gives the instrument the Tarkel-80 of typeCode (110 or 111) with the
// variant's first device code, or with deviceCode when one is given; false,
// and the instrument untouched, when the code is no Tarkel-80's.
bool populateTarkel80(Instrument& instrument, int typeCode, int deviceCode = 0);

// Sets a register of the Tarkel-80 map by key (a real one to value, any
// other to its integer part); throws std::logic_error for a key not in it.
void setTarkel80(Instrument& instrument, const char* key, double value);

} // namespace sim
