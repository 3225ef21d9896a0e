#pragma once
// The simulated Tarkel-70 and Tarkel-71 regulators of every output variant:
// the registers of the program's own map, on Modbus or on Kelvo, with
// plausible settings and readings, and the device code of the variant.

#include "sim/SimInstrument.h"

#include <QList>
#include <utility>

namespace sim {

// Registers the six variants' populators by their type codes.
void registerRegulatorModels();

// Gives the instrument the regulator of typeCode with the variant's first
// device code, or with deviceCode when one is given (0x26 makes a 226 the
// heater variant); false, and the instrument untouched, when the code is
// no regulator's.
bool populateRegulator(Instrument& instrument, int typeCode, int deviceCode = 0);

// How the regulator answers its calibration commands, as a test wants it.
struct RegulatorKnobs {
    // The outcome of each point or store it takes in turn (commands 2, 3, 4,
    // 9 and 10): true sets CALE, the refusal. Once used up, every point is
    // taken.
    QList<bool> refusals;
};

// The knobs of a regulator; null for an instrument that is none.
RegulatorKnobs* regulatorKnobs(Instrument& instrument);

// The calibration commands the regulator carried out (points, trims and
// stores), each with the enable value it had.
QList<std::pair<qint64, int>> regulatorCommands(const Instrument& instrument);

} // namespace sim
