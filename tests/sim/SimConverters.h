#pragma once
// The simulated converters (Ulvan-110 ... Ulvan-114, Ulvan-120, Ulvan-121,
// Ulvan-125 of any sub-model, Ulvan-130 ... Ulvan-133 with their variants,
// the Ulvan-14X group, Ossimo-1, Ossimo-2): the registers of the
// models' own tables, plausible readings, and the firmware's answer to what
// the pages and dialogs write: commands behind their enable values, and a
// new network address.

#include "sim/SimInstrument.h"

#include <QList>

namespace sim {

// Registers the converters' populators by their type codes.
void registerConverterModels();

// Gives the instrument the converter of typeCode, on the protocol it speaks;
// false, and the instrument untouched, when the code is no converter's.
bool populateConverter(Instrument& instrument, int typeCode);

// How the converter answers the calibration, as a test wants it.
struct CalibrationKnobs {
    // The sensor wiring a restart reports (Ulvan-110): 3 four-wire, 2 three-wire.
    int wiring = 3;
    // Commands after which the instrument reports a calibration error (CALE).
    QList<int> caleAfter;
    // Commands carried out but left standing in CALIBRATIONCOMMAND.
    QList<int> keepCommand;
};

// The knobs of a converter; null for an instrument that is none.
CalibrationKnobs* calibrationKnobs(Instrument& instrument);

// The commands the converter has carried out, in order; a command without
// its enable value is not among them.
QList<int> acceptedCommands(const Instrument& instrument);

} // namespace sim
