#pragma once
// The simulated normalising converters Ulvan-200 to Ulvan-203: the
// registers of the program's own map on either protocol (the device
// function and the service floats on Modbus alone), plausible readings, the
// modification in DEVICECODE, and the service commands behind the family's
// guard: network control of the output (30, 31) and cold-junction
// compensation (20, 21) moving their DIAGNOSTICS bits. Its calibration
// commands are taken after the enable value that opens them: the output
// trimmed by the step in CLBU, the points and stores answered in CALE
// (DIAGNOSTICS bit 19) as a test scripts it. A new sensor type picks its
// first range.

#include "sim/SimInstrument.h"

#include <QList>
#include <utility>

namespace sim {

// Registers the four models by their type codes (181 to 184); the 150
// series with its discrete output (DEVICECODE 1).
void registerUlvan20XModels();

// Gives the instrument the converter of typeCode with the modification
// deviceCode (the 150 series: 1 with the discrete output, 0 without); false,
// and the instrument untouched, for a code that is none of theirs.
bool populateUlvan20X(Instrument& instrument, int typeCode, int deviceCode = 1);

// Sets a register of the converters' map by key (a real one to value, any
// other to its integer part); throws std::logic_error for a key not in it.
void setUlvan20X(Instrument& instrument, const char* key, double value);
// The register's value as the instrument holds it now; none when it has
// none on the instrument's protocol.
std::optional<double> ulvan20XValue(const Instrument& instrument, const char* key);

// The answers to the next points and stores: true sets CALE; none left,
// each is taken. Null for an instrument that is no such converter.
QList<bool>* ulvan20XRefusals(Instrument& instrument);
// The calibration commands received, each with the enable value it had.
QList<std::pair<qint64, int>> ulvan20XCommands(const Instrument& instrument);

} // namespace sim
