#pragma once
// What the simulated Tarkel-80 does with the commands of its calibration
// and check: the points, trims and stores under their mode words, with CALE
// as a test scripts it, and the cold-junction compensation switched after
// the service guard.

#include "sim/SimInstrument.h"
#include "sim/SimRegulators.h"

#include <QList>
#include <utility>

namespace sim {

// The regulator's firmware: its commands first, then settings, the
// handler of its other writes.
Instrument::WriteHook tarkel80Firmware(Instrument::WriteHook settings);

// The knobs of a Tarkel-80 (how it answers its points and stores); null for
// an instrument that is none.
RegulatorKnobs* tarkel80Knobs(Instrument& instrument);

// The calibration commands the regulator carried out (points, trims and
// stores), each with the enable value it had.
QList<std::pair<qint64, int>> tarkel80Commands(const Instrument& instrument);

} // namespace sim
