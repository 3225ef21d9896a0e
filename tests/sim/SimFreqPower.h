#pragma once
// The simulated frequency converters (Ulvan-160 ... Ulvan-163) and power
// converters (Ulvan-170, Ulvan-171), built from the program's own maps, on
// either protocol: plausible readings, and the firmware's answer to what the
// pages and dialogs write: the restart, network control of the output and
// the alarm latch reset behind their guards, the calibration commands
// behind their point codes, a new network address.

#include "sim/SimInstrument.h"

#include <QList>

namespace sim {

void registerFreqPowerModels();

// Gives the instrument the converter of typeCode; false, and the instrument
// untouched, when the code is none of these.
bool populateFreqPower(Instrument& instrument, int typeCode);

// How the converter answers a calibration, as a test wants it.
struct FreqPowerKnobs {
    // Commands after which the instrument reports a calibration error (CALE).
    QList<int> caleAfter;
};
// Null for an instrument that is none of these converters.
FreqPowerKnobs* freqPowerKnobs(Instrument& instrument);

// The commands carried out, in order; one without its guard or point code
// is not among them.
QList<int> freqPowerCommands(const Instrument& instrument);

} // namespace sim
