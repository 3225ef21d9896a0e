#pragma once
// The simulated discrete I/O modules Brensa-420, -421 and -422, built from
// the program's own maps, on Modbus or on Kelvo: their channel registers
// with plausible states, the resets they carry out by channel bit, and
// their INIT mode.

#include "sim/SimInstrument.h"

#include <cstdint>

namespace sim {

void registerDiscreteModels();

// Gives the instrument the module of typeCode; false, and the instrument
// untouched, when the code is no discrete module's.
bool populateDiscrete(Instrument& instrument, int typeCode);

// Puts the module into its INIT mode (SLFDGNS bit 15) or out of it. In INIT
// mode a new network address is stored but the module goes on answering at
// the address it has.
void setInitMode(Instrument& instrument, bool on);

// The module's outputs wired back to its inputs, as for its loop-back
// test (the default): a write of DIGOUTPUT sets DIGINPUT to it, without the
// channels of unwired (bit n-1 for channel n) and with the bits of above
// set (bits beyond the module's channels).
void wireLoopBack(Instrument& instrument, std::int64_t unwired = 0, std::int64_t above = 0);

} // namespace sim
