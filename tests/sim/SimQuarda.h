#pragma once
// The simulated Quarda timers and counters, from the models' own tables,
// on either protocol, with plausible settings and readings.

#include "sim/SimInstrument.h"

#include <span>

struct RegDef;

namespace sim {

void registerQuardaModels();

// Gives the instrument the Quarda model of typeCode; false, and the
// instrument untouched, when the code is no Quarda's.
bool populateQuarda(Instrument& instrument, int typeCode);

// The register table of the Quarda of typeCode; empty for another code.
std::span<const RegDef> quardaRegisters(int typeCode);

// Sets the register of the key in the bank or at the Kelvo address the
// table gives, by the instrument's protocol; false for a key not in rows.
bool setByKey(Instrument& instrument, std::span<const RegDef> rows, const char* key, std::int64_t value);
// The same for a real value of a real register.
bool setRealByKey(Instrument& instrument, std::span<const RegDef> rows, const char* key, double value);

} // namespace sim
