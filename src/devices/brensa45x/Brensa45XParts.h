#pragma once
// What the tabs of one regulator share on the Brensa-45X page: the row of
// its network commands, which stands alike on the regulator's, the timer's
// and the program's tab of that number, and the state the row shows.

#include "core/page/PageDeclaration.h"

class TLightCheck;

namespace brensa45x {

// The module's 44 sensor types, by their code in SENSORTYPEn.
const QStringList& SensorTypes();

// Which tab of regulator n carries the row: the names of its buttons and
// lamps end in the tab's letter and n, and only the timer's lacks the
// step reset.
enum class CommandTab { Regulator, Timer, Program };

struct CommandRow {
    TLightCheck* pause = nullptr;
    TLightCheck* run = nullptr;
    QString pauseButton;
};

// The row of regulator n in button rows of its own: stop, auto, manual and
// autotuning, then pause and run each after its lamp, reset and the step
// reset. A button writes its code to PIDNETCONTROLCMDn, whatever
// the regulator's state, and leaves the focus; its Tag is n.
CommandRow AddCommandRow(page::TabSheet& tab, const page::Unit& regulator, CommandTab on);

// The row's state from PIDSTATEn: the pause lamp and the pause button's
// caption by bit 2, the run lamp by bit 3; grey lamps and the caption of
// both directions after a failed read.
void ShowCommandState(page::ReadBuilder& state, const CommandRow& row);

} // namespace brensa45x
