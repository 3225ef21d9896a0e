#pragma once
// What the family's calibration and check dialogs show and write alike:
// the live values with the input's status, and the scale a range maps the
// output onto.

#include "core/dialogs/DialogReads.h"
#include "core/dialogs/DialogSteps.h"
#include "core/page/DialogRegistry.h"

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
// which the dialogs' openings switch by service commands behind the guard,
// the enable value back to 0 after each: a dialog switches each back on
// every way of closing where it switched it.
dlg::SwitchedState NetworkControl();
dlg::SwitchedState Compensation();

// The state switched on or off (dlg::SwitchState): a word that could not be
// read says so and nothing is sent; a command the converter refuses is
// said as writeFailure.
dlg::Step Switch(const dlg::SwitchedState& state, bool on, const QString& writeFailure);

// The page's names of the registers, with the input range named where
// the page has no control of its own for it (the 150 series).
dialogs::Context Named(const dialogs::Context& page, bool thermocouple);

// The range tables the check dialogs read, filled where the page has not.
void FillRanges(TprUlvan20X& node, bool thermocouple);

} // namespace ulvan20x
