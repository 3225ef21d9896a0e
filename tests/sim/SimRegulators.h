#pragma once
// The simulated Tarkel-70 and Tarkel-71 regulators of every output variant:
// the registers of the program's own map, on Modbus or on Kelvo, with
// plausible settings and readings, and the device code of the variant.

#include "sim/SimInstrument.h"

namespace sim {

// Registers the six variants' populators by their type codes.
void registerRegulatorModels();

// Gives the instrument the regulator of typeCode with the variant's first
// device code, or with deviceCode when one is given (0x26 makes a 226 the
// heater variant); false, and the instrument untouched, when the code is
// no regulator's.
bool populateRegulator(Instrument& instrument, int typeCode, int deviceCode = 0);

} // namespace sim
