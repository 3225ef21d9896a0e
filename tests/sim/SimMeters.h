#pragma once
// The simulated Tarkel meters: the registers of the models' own tables
// (Modbus only, so on a Kelvo line a meter answers nothing but the
// identification) with plausible settings and readings.

#include "sim/SimInstrument.h"

#include <span>

struct RegDef;

namespace sim {

// Registers the five meters' populators by their type codes.
void registerMeterModels();

// Gives the instrument the meter of typeCode; false, and the instrument
// untouched, when the code is no meter's.
bool populateMeter(Instrument& instrument, int typeCode);

// The register table of the meter of typeCode; empty for another code.
std::span<const RegDef> meterRegisters(int typeCode);

} // namespace sim
