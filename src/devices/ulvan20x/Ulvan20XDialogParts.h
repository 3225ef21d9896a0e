#pragma once
// What the family's calibration and check dialogs show and write alike:
// the live values with the input's status, and the scale a range maps the
// output onto.

#include "core/dialogs/DialogReads.h"

#include <optional>
#include <utility>
#include <vector>

class TprUlvan20X;

namespace ulvan20x {

// The measured value, the input signal with its decimals and the output,
// each read unless DIAGNOSTICS says the input is out of range.
page::StatusRule MeasuredStatus();
page::StatusRule SignalStatus();
std::vector<dlg::Live> LiveValues(int signalDecimals);

// The limits of a range (sensor and range from 0) of the model's table;
// none for a sensor type or range outside it, or a range the type does not
// have, whose scale is not known.
std::optional<std::pair<float, float>> ScaleOf(TprUlvan20X& node, bool thermocouple, int sensor, int range);

// The output's network control and the compensation of the cold junction,
// which the dialogs' openings switch by service commands: the status word
// read first, and on closing the commands that give back what it said
// (network control on again, compensation off again where the opening
// switched it on), each retried and named when the converter still refuses
// it. A word that could not be read gives nothing back.
dlg::Step KeepServiceState();
dlg::Step GiveServiceStateBack(bool compensation);

// The range tables the check dialogs read, filled where the page has not.
void FillRanges(TprUlvan20X& node, bool thermocouple);

} // namespace ulvan20x
