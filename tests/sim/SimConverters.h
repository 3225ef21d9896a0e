#pragma once
// The simulated Ulvan-110 ... Ulvan-114 converters: the registers of the
// models' own tables, plausible readings, and the firmware's answer to what
// the pages and dialogs write: commands behind their enable values, and a
// new network address.

#include "sim/SimInstrument.h"

#include <QList>

namespace sim {

// Registers the five converters' populators by their type codes.
void registerConverterModels();

// Gives the instrument the converter of typeCode, on the protocol it speaks;
// false, and the instrument untouched, when the code is no converter's.
bool populateConverter(Instrument& instrument, int typeCode);

// The commands the converter has carried out, in order; a command without
// its enable value is not among them.
QList<int> acceptedCommands(const Instrument& instrument);

} // namespace sim
