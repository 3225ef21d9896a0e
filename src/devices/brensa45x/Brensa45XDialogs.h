#pragma once
// The Brensa-45X's dialogs and what they share with the page: the form
// class names, each written once (the page opens them by these and the
// family registers its tables under them), the module's sensor list, and
// the inputs tab, whose buttons pick the dialog of the module's variant.

#include "core/page/DialogRegistry.h"
#include "devices/brensa45x/Brensa45XParts.h"

#include <QStringList>

class QDialog;
class TBrensa45XForm;

namespace page {
class TabSheet;
} // namespace page

namespace brensa45x {

// The outputs of a variant: current outputs, calibrated and checked with
// the inputs, or discrete outputs, which the dialogs leave out.
enum class Outputs { Current, Discrete };

// The current-output variant's dialogs, and the discrete-output variants'.
inline constexpr dialogs::Forms kBrensa450{"TBrensa450CalibrateForm", "TBrensa450CheckForm"};
inline constexpr dialogs::Forms kBrensa451{"TBrensa451CalibrateForm", "TBrensa451CheckForm"};

QDialog* MakeBrensa450Calibration(const dialogs::Context& page);
QDialog* MakeBrensa451Calibration(const dialogs::Context& page);
QDialog* MakeBrensa450Check(const dialogs::Context& page);
QDialog* MakeBrensa451Check(const dialogs::Context& page);

// The "Входы" tab: the inputs' values or their sensors' states, the
// discrete inputs with their counters, and the dialogs' buttons.
void BuildInputsTab(TBrensa45XForm& page, page::TabSheet& tab);

} // namespace brensa45x
