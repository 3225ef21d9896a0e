#pragma once
// The simulated programmable I/O modules Brensa-450 (DEVICECODE 128),
// Brensa-451 (131) and Brensa-452 (132): the registers of the program's own
// map on Modbus (on a Kelvo line the module answers its type code alone),
// a module at rest with plausible values, a new address taken after the
// echo, the analysed input's and output's converter data, and the
// cold-junction compensation commands (20, 21) taken only right after the
// family's guard, moving DEVICEDIAG bit 4, the calibration commands taken
// only under their mode words, and the regulators' network commands,
// logged as they come.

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

// How the module answers the points and stores of its calibration: each
// taken in turn sets CALE (DEVICEDIAG bit 12) when its entry is true and
// clears it otherwise; once the list is used up every one is taken.
struct Brensa45XKnobs {
    QList<bool> refusals;
};
Brensa45XKnobs* brensa45XKnobs(Instrument& instrument);
// The calibration commands the module carried out, each with the mode word
// it was given under: points (2, 3, 4), trims (5 to 8) and stores (9, 10).
QList<std::pair<qint64, int>> brensa45XCalibrations(const Instrument& instrument);

// The network commands the module's regulators received, in order: the
// regulator's number and the code.
QList<std::pair<int, int>> brensa45XCommands(const Instrument& instrument);

} // namespace sim
