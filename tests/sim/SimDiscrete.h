#pragma once
// The simulated discrete I/O module Brensa-420, built from the program's
// own map, on Modbus or on Kelvo: its channel registers with plausible
// states, the resets it carries out by channel bit, and its INIT mode.

#include "sim/SimInstrument.h"

namespace sim {

void registerDiscreteModels();

// Gives the instrument the module of typeCode; false, and the instrument
// untouched, when the code is no discrete module's.
bool populateDiscrete(Instrument& instrument, int typeCode);

// Puts the module into its INIT mode (SLFDGNS bit 15) or out of it. In INIT
// mode a new network address is stored but the module goes on answering at
// the address it has.
void setInitMode(Instrument& instrument, bool on);

} // namespace sim
