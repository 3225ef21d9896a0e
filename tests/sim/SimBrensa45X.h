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
#include <vector>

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

// One step of a set-point program as the module keeps it.
struct Brensa45XStep {
    int seconds = 0;
    int setPoint = 0;
    int outputs = 0;
    bool operator==(const Brensa45XStep&) const = default;
};

// Program n's steps as the module stores them (WRITESTEPn := 1 stores the
// window at STEPNUMn), and a program laid in with its STEPSn.
std::vector<Brensa45XStep> brensa45XProgram(const Instrument& instrument, int n);
void setBrensa45XProgram(Instrument& instrument, int n, const std::vector<Brensa45XStep>& steps);

// Faults of the program window, by step number (0: none): the number reads
// back one higher, the step's first field write gets no reply, or from the
// step's first field write on the module answers nothing more (it goes
// silent, as on a line that died).
struct Brensa45XProgramFaults {
    int wrongNumberAt = 0;
    int deafAtStep = 0;
    int silentFromStep = 0;
};
void scriptBrensa45XProgram(Instrument& instrument, Brensa45XProgramFaults faults);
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
