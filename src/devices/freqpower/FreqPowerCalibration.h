#pragma once
// The calibration dialogs of the frequency and power converters, as tables
// over the calibration engine.

#include "core/dialogs/CalibrationDialog.h"

class QDialog;

namespace freqpower {

// Ulvan-160 and Ulvan-161.
QDialog* MakeUlvan160Calibration(const dialogs::Context& page);
// Ulvan-162 and Ulvan-163.
QDialog* MakeUlvan162Calibration(const dialogs::Context& page);
// Ulvan-170 and Ulvan-171.
QDialog* MakeUlvan170Calibration(const dialogs::Context& page);

} // namespace freqpower
