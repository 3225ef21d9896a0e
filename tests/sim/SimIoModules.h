#pragma once
// The simulated I/O modules, built from the program's own maps: the analog
// Brensa-410 on Modbus or on Kelvo (plausible readings and settings, its
// firmware revision) and the mains-voltage Brensa-430 to -434 on
// Modbus (inputs
// with their frequencies and latches, which RSTLATCH clears, functional
// inputs made of them, relay outputs with their saved states, the case
// temperature, which the service command adjusts to SETTEMP); both with
// the address they move to and their INIT mode.

#include "sim/SimInstrument.h"

namespace sim {

void registerIoModuleModels();

// Gives the instrument the module of typeCode (202: Brensa-410 of the
// revision, 54 to 58: Brensa-430 to Brensa-434); false, and the instrument untouched, for a code that is none of
// theirs.
bool populateIoModule(Instrument& instrument, int typeCode, int revision = 17);

// Puts the module into its INIT mode (SLFDGNS bit 15) or out of it. In INIT
// mode a new network address is stored but the module goes on answering at
// the address it has.
void setIoModuleInitMode(Instrument& instrument, bool on);

} // namespace sim
