#pragma once
// The form class names of the family's dialogs, each written once: the
// pages open them by these and the family registers its tables under them.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace iomodules {

// The calibration wizard of a Brensa-410 of any revision but 17, and the
// check of every Brensa-410.
inline constexpr const char* kBrensa410OldCalibration = "TBrensa410OldCalibrateForm";
inline constexpr const char* kBrensa410Check = "TBrensa410CheckForm";
// The calibration of a revision-17 module.
inline constexpr const char* kBrensa410Calibration = "TBrensa410CalibrateForm";

QDialog* MakeBrensa410OldCalibration(const dialogs::Context& page);
QDialog* MakeBrensa410Check(const dialogs::Context& page);
QDialog* MakeBrensa410Calibration(const dialogs::Context& page);

} // namespace iomodules
