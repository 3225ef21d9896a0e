#pragma once
// The three-phase meters' calibration dialogs: Ulvan-191 with its two
// current outputs, Ulvan-190 with one; tables over the calibration engine.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace netmeters {

QDialog* MakeUlvan191Calibration(const dialogs::Context& page);
QDialog* MakeUlvan190Calibration(const dialogs::Context& page);

} // namespace netmeters
