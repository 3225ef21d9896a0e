#pragma once
// The simulated Quarda timers and counters, from the models' own tables,
// on either protocol, with plausible settings and readings.

#include "sim/SimInstrument.h"
#include "sim/SimModels.h"

#include <span>

struct RegDef;

namespace sim {

void registerQuardaModels();

// Gives the instrument the Quarda model of typeCode; false, and the
// instrument untouched, when the code is no Quarda's.
bool populateQuarda(Instrument& instrument, int typeCode);

// The register table of the Quarda of typeCode; empty for another code.
std::span<const RegDef> quardaRegisters(int typeCode);

} // namespace sim
