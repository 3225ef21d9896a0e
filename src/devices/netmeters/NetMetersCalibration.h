#pragma once
// Metrological adjustment of the single-phase meters: the current output
// trimmed at 4 mA and 20 mA (Ulvan-181 only), the voltage and the current
// input taken at a zero over both ranges and at one reference in each, and
// the phase correction trimmed while the reactive power is watched.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace netmeters {

QDialog* MakeUlvan181Calibration(const dialogs::Context& page);
QDialog* MakeUlvan180Calibration(const dialogs::Context& page);

} // namespace netmeters
