#pragma once
// The simulated programmable I/O modules Brensa-450 (DEVICECODE 128),
// Brensa-451 (131) and Brensa-452 (132): the registers of the program's own
// map on Modbus (on a Kelvo line the module answers its type code alone),
// a module at rest with plausible values, a new address taken after the
// echo, the analysed input's and output's converter data, and the
// cold-junction compensation commands (20, 21) taken only right after the
// family's guard, moving DEVICEDIAG bit 4, and the regulators' network
// commands, logged as they come.

#include "sim/SimInstrument.h"

#include <QList>
#include <optional>
#include <utility>

namespace sim {

// Registers type code 60 as a Brensa-450.
void registerBrensa45XModels();

// Gives the instrument the module of the device code; false, and the
// instrument untouched, for a code of no variant.
bool populateBrensa45X(Instrument& instrument, int deviceCode);

// Sets a register of the modules' map by key (a real one to value, any
// other to its integer part); throws std::logic_error for a key not in it.
void setBrensa45X(Instrument& instrument, const char* key, double value);
std::optional<double> brensa45XValue(const Instrument& instrument, const char* key);

// The network commands the module's regulators received, in order: the
// regulator's number and the code.
QList<std::pair<int, int>> brensa45XCommands(const Instrument& instrument);

} // namespace sim
