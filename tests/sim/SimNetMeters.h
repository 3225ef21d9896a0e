#pragma once
// The simulated single-phase network meters (Ulvan-180, Ulvan-181), built
// from the program's own map, Modbus only: plausible measured values, the
// resets and status clears they carry out, the address they move to, a
// record of the phase take-overs (enable 64, then command 29), and the
// calibration commands they take under their enable codes.

#include "sim/SimInstrument.h"

#include <QList>
#include <utility>

namespace sim {

void registerNetMeterModels();

// Gives the instrument the meter of typeCode; false, and the instrument
// untouched, when the code is no single-phase meter's.
bool populateNetMeter(Instrument& instrument, int typeCode);

// How many times the meter has taken over its phase correction and function
// bits (command 29 right after enable 64).
int netMeterTakeOvers(const Instrument& instrument);

// How the meter answers its calibration, as a test wants it.
struct NetMeterKnobs {
    // The outcome of each point or store it takes in turn (commands 2, 3,
    // 9, 10 and 28 under their enable codes): true sets CALE, the refusal.
    // Once used up, every one is taken.
    QList<bool> refusals;
    // How many more writes the meter takes before it refuses every write
    // (a Modbus exception); -1: it refuses none.
    int writesBeforeRefusal = -1;
};

// The knobs of a single-phase meter; null for an instrument that is none.
NetMeterKnobs* netMeterKnobs(Instrument& instrument);

// The calibration commands the meter received (every one but 0), each with
// the enable code it found.
QList<std::pair<qint64, int>> netMeterCommands(const Instrument& instrument);

// The three-phase meters (Ulvan-190, Ulvan-191), Modbus only, built from
// the program's own map: plausible values per phase, the resets, the
// address, calibration commands carried out only under their enable codes
// (a wrong code sets CALE in DEVICEDIAG, a right one clears it), and a
// record of the settings taken over (command 29) under each enable value.
void registerThreePhaseMeterModels();
bool populateThreePhaseMeter(Instrument& instrument, int typeCode);
// How many times the meter took a setting over right after the enable value.
int threePhaseTakeOvers(const Instrument& instrument, int enable);
// The nth command from now (1: the next) is refused: CALE is set as for a wrong code.
void refuseThreePhaseCommand(Instrument& instrument, int nth);

} // namespace sim
