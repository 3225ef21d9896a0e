#pragma once
// The simulated synthetic instrument: the tests' own small model, served
// from its table with a few plausible values.

#include "sim/SimInstrument.h"

namespace sim {

void registerSyntheticModels();

// Gives the instrument the synthetic model; false, and the instrument
// untouched, for another type code.
bool populateSynthetic(Instrument& instrument, int typeCode);

} // namespace sim
