#pragma once
// The simulated Brensa-400, Brensa-401 and Brensa-402 I/O modules: the
// registers of the program's own map, on Modbus or on Kelvo, with
// plausible settings and readings.

#include "sim/SimInstrument.h"

#include <QList>
#include <utility>

namespace sim {

// Registers the three modules' populators by their type codes.
void registerBrensa40XModels();

// Gives the instrument the module of typeCode; false, and the instrument
// untouched, when the code is no module's.
bool populateBrensa40X(Instrument& instrument, int typeCode);

// How the module answers its calibration commands, as a test wants it.
struct BrensaKnobs {
    // The outcome of each calibration command in turn (points 2, 3 and 4,
    // output stores 9 and 10):
    // true sets CALE, the refusal. Once used up, every point is taken.
    QList<bool> refusals;
};

// The knobs of a module; null for an instrument that is none.
BrensaKnobs* brensaKnobs(Instrument& instrument);

// The commands the module carried out, each with the mode word it had.
QList<std::pair<qint64, int>> brensaCommands(const Instrument& instrument);

} // namespace sim
