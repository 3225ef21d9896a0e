#pragma once
// The simulated single-channel modules Brensa-440 (type code 70) and
// Brensa-441 (71): the registers of the program's own tables on Modbus, in
// their input and holding banks (on a Kelvo line a module answers its type
// code alone), a module at work with plausible values, a new address taken
// after the echo, and the calibration: a command is taken only right after
// the family's guard in CALENABLE, which it uses up; an input, output or
// cold-junction command sets its group's state register to 0 and then to
// its outcome once the reads the knobs name have gone by (17 done, 19
// failed, or never). SETDEFAULTS = 1 gives the module its factory settings;
// VIRTUALINPUTS = 16384 restarts it, its virtual inputs and outputs off.

#include "sim/SimInstrument.h"

#include <QList>
#include <optional>

namespace sim {

// How a module answers its calibration commands. Each command with a state
// takes the first of outcomes (none left: done); a none outcome leaves the
// state at 0 for good. The state shows its outcome after pollsBefore reads
// of it. commands holds every command the module carried out.
struct Brensa44XKnobs {
    QList<std::optional<std::int64_t>> outcomes;
    int pollsBefore = 0;
    QList<int> commands;
    // How often VIRTUALINPUTS = 16384 restarted the module.
    int restarts = 0;
};

inline constexpr std::int64_t kBrensa44XDone = 17;
inline constexpr std::int64_t kBrensa44XFailed = 19;

// Registers both modules by their type codes.
void registerBrensa44XModels();

// Gives the instrument the module of typeCode; false, and the instrument
// untouched, for a code that is none of theirs.
bool populateBrensa44X(Instrument& instrument, int typeCode);

// Sets a register of the module's table by key (a real one to value, any
// other to its integer part); throws std::logic_error for a key the model
// has not got.
void setBrensa44X(Instrument& instrument, const char* key, double value);
// The register's value as the module holds it now; none when it has none.
std::optional<double> brensa44XValue(const Instrument& instrument, const char* key);
// The knobs of a module; null for an instrument that is none.
Brensa44XKnobs* brensa44XKnobs(Instrument& instrument);

} // namespace sim
