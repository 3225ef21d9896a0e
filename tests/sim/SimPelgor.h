#pragma once
// The simulated steriliser controllers Pelgor-1 and Pelgor-2: the registers
// of the program's own map on either protocol, plausible readings, and a
// calendar clock that runs on the program's clock (virtual time in the
// tests). The clock takes the six fields written to it only on the clock
// command (101) right after the family's guard, as the instrument does.

#include "sim/SimInstrument.h"

#include <QDateTime>
#include <optional>

namespace sim {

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

} // namespace sim
