#pragma once
// The simulated I/O modules, built from the program's own maps: the analog
// Brensa-410 and Brensa-412 on Modbus or on Kelvo (plausible readings,
// input signals and settings, the 410's firmware revision, the service
// values of the input SELECTADCCHANNEL chooses, cold-junction compensation
// switched by CALIBRATION 20 and 21 behind the guard as SLFDGNS bit 8,
// calibration commands taken or refused), the analog Brensa-413 (its
// readings, flags and settings, the Brensa-410's calibration commands) and
// the mains-voltage Brensa-430 to -434 on Modbus (inputs with their
// frequencies and latches, which RSTLATCH clears, functional inputs made of
// them, relay outputs with their saved states, the case temperature, which
// the service command adjusts to SETTEMP); both with the address they move
// to and their INIT mode.

#include "sim/SimInstrument.h"

#include <QList>
#include <cstdint>

namespace sim {

// A calibration command the analog module carried out, with what was armed.
struct IoCalibration {
    std::int64_t command;
    std::int64_t group;
    std::int64_t channels;

    bool operator==(const IoCalibration&) const = default;
};

// How the analog module answers its calibration commands (zero 2 and gain 3
// while an input or a group is armed in ECHCALIBRATION or EGRCALIBRATION,
// the cold junction 4 right after the guard in EGRCALIBRATION): refusals,
// taken in turn, set CALE (SMSTS bit 5) instead of clearing it; commands
// holds every command carried out.
struct IoModuleKnobs {
    QList<bool> refusals;
    QList<IoCalibration> commands;
};

void registerIoModuleModels();

// Gives the instrument the module of typeCode (202: Brensa-410 of the
// revision, 204: Brensa-411, 205: Brensa-412, 206: Brensa-413, 54 to 58: Brensa-430 to Brensa-434); false, and the
// instrument untouched, for a code that is none of theirs.
bool populateIoModule(Instrument& instrument, int typeCode, int revision = 17);

// Puts the module into its INIT mode (SLFDGNS bit 15) or out of it. In INIT
// mode a new network address is stored but the module goes on answering at
// the address it has.
void setIoModuleInitMode(Instrument& instrument, bool on);

// The knobs of an analog module (a Brensa-411's refusals answer its
// output trims, TUNINGCHn 1 while TUNINGENABLE holds n, in SMSTS bit n + 3;
// its commands hold {1, n, n}); null for an instrument that is none.
IoModuleKnobs* ioModuleKnobs(Instrument& instrument);

} // namespace sim
