#pragma once
// The simulated steriliser controllers Pelgor-1 and Pelgor-2: the registers
// of the program's own map on either protocol, plausible readings, and a
// calendar clock that runs on the program's clock (virtual time in the
// tests). The clock takes the six fields written to it only on the clock
// command (101) right after the family's guard, as the instrument does. The
// inputs' points are taken under their mode words (16, 8 for the group, the
// channel's number less one) by the zero and gain commands (2, 3), and the
// outputs and the power follow the network's while HMICONTROL bit 0 is set.

#include "sim/SimInstrument.h"

#include <QDateTime>
#include <QList>
#include <optional>
#include <utility>

namespace sim {

// How a unit answers the points of its calibration: refusals, taken in
// turn, set CALE (DEVICEDIAGNOSTICS bit 28) for a point instead of clearing
// it; commands holds every point the unit carried out with its mode word.
struct PelgorKnobs {
    QList<bool> refusals;
    QList<std::pair<qint64, int>> commands;
};

// Registers both units by their type codes (33, 34).
void registerPelgorModels();

// Gives the instrument the unit of typeCode, its clock standing at start
// when the program's clock reads what it reads now; false, and the
// instrument untouched, for a code that is none of theirs.
bool populatePelgor(Instrument& instrument, int typeCode,
                    const QDateTime& start = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));

// Sets a register of the controllers' map by key (a real one to value, any
// other to its integer part); throws std::logic_error for a key not in it.
void setPelgor(Instrument& instrument, const char* key, double value);
// The register's value as the instrument holds it now; none when it has none.
std::optional<double> pelgorValue(const Instrument& instrument, const char* key);
// The knobs of a unit; null for an instrument that is none.
PelgorKnobs* pelgorKnobs(Instrument& instrument);

} // namespace sim
