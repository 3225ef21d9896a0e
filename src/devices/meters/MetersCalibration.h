#pragma once
// The meters' calibration dialogs, as tables over the calibration engine.

#include "core/page/DialogRegistry.h"

class QDialog;
class TprModel;

namespace meters {

QDialog* MakeTarkel60Calibration(const dialogs::Context& page);
QDialog* MakeTarkel61Calibration(const dialogs::Context& page);
QDialog* MakeTarkel62Calibration(const dialogs::Context& page);
QDialog* MakeTarkel63CCalibration(const dialogs::Context& page);
QDialog* MakeTarkel64Calibration(const dialogs::Context& page);

} // namespace meters
