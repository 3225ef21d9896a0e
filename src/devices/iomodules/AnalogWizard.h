#pragma once
// What the calibration wizards of the analog input modules share: a range
// as the operator is told it, and the pages that ask for a range's zero
// and for its reference signal.

#include "kits/wizard/WizardTable.h"

#include <span>

class QLineEdit;

namespace iomodules {

// A range a wizard calibrates: the jumper position its zero needs, the
// signal's name, its unit and the reference the wizard proposes.
struct WizardRange {
    const char* jumper;
    const char* name;
    const char* unit;
    double reference;
};

// The range the wizard's value names; the first for a value outside the
// table.
const WizardRange& RangeIn(std::span<const WizardRange> ranges, const dlg::Host& host, dlg::Value<int> range);

// "Нуль": the jumper of the range, then a zero signal on the input. The
// caller adds the page's steps.
wizard::Page ZeroPage(std::span<const WizardRange> ranges, dlg::Value<int> channel, dlg::Value<int> range);

// "Значение": the range's signal from the calibrator, its real value
// typed in the reference entry, the edit of the handle the wizard's table
// declares for it (proposed with three decimals). The caller adds the
// page's steps, which read the entry through that handle, and what follows
// the page.
wizard::Page ValuePage(std::span<const WizardRange> ranges, dlg::Value<int> channel, dlg::Value<int> range,
                       const dlg::ControlRef<QLineEdit>& reference);

} // namespace iomodules
