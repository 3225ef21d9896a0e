#pragma once
// Metrological adjustment of the regulators: the range-by-range calibration
// of the engine over the regulators' sensor codes, for the Tarkel-70-2АТ/2Р
// and its heater variant, which has three more resistance ranges and takes
// its cold junction on another sensor type.

#include "core/ui/DialogRegistry.h"

class QDialog;

namespace regulators {

QDialog* MakeCalibration(const dialogs::Context& page);
QDialog* MakeNakalCalibration(const dialogs::Context& page);

} // namespace regulators
