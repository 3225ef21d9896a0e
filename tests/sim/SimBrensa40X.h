#pragma once
// The simulated Brensa-400, Brensa-401 and Brensa-402 I/O modules: the
// registers of the program's own map, on Modbus or on Kelvo, with
// plausible settings and readings.

#include "sim/SimInstrument.h"

namespace sim {

// Registers the three modules' populators by their type codes.
void registerBrensa40XModels();

// Gives the instrument the module of typeCode; false, and the instrument
// untouched, when the code is no module's.
bool populateBrensa40X(Instrument& instrument, int typeCode);

} // namespace sim
