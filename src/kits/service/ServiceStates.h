#pragma once
// The service states a dialog switches by the service commands for its work
// and gives back on every way of closing (dlg::SwitchState).

#include "core/dialogs/DialogSteps.h"

namespace page {

// Network control of the output, set while bit of statusKey is: switched by
// its two commands behind unlock, the enable value back to 0 after the
// command that gives it back.
dlg::SwitchedState NetworkControlState(const char* statusKey, int bit, qint64 unlock);

// Gives a state switched by the compensation's commands the words the
// operator knows it by: "Компенсация термоЭДС ХС" "включена" or
// "отключена", the instrument left as it "осталась".
void NameCompensation(dlg::SwitchedState& state);

} // namespace page
