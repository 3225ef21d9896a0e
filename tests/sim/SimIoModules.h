#pragma once
// The simulated analog I/O module Brensa-410, built from the program's own
// map, on Modbus or on Kelvo: plausible readings and settings, its firmware
// revision, the address it moves to and its INIT mode.

#include "sim/SimInstrument.h"

namespace sim {

void registerIoModuleModels();

// Gives the instrument the module of typeCode (202: Brensa-410) of the
// revision; false, and the instrument untouched, for a code that is none of
// theirs.
bool populateIoModule(Instrument& instrument, int typeCode, int revision = 17);

// Puts the module into its INIT mode (SLFDGNS bit 15) or out of it. In INIT
// mode a new network address is stored but the module goes on answering at
// the address it has.
void setIoModuleInitMode(Instrument& instrument, bool on);

} // namespace sim
