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

// The output trim of a Brensa-411 and its check.
inline constexpr const char* kBrensa411Calibration = "TBrensa411CalibrateForm";
inline constexpr const char* kBrensa411Check = "TBrensa411CheckForm";

// The Brensa-413's calibration wizard and check.
inline constexpr const char* kBrensa413Calibration = "TBrensa413CalibrateForm";
inline constexpr const char* kBrensa413Check = "TBrensa413CheckForm";

QDialog* MakeBrensa410OldCalibration(const dialogs::Context& page);
QDialog* MakeBrensa410Check(const dialogs::Context& page);
QDialog* MakeBrensa410Calibration(const dialogs::Context& page);
QDialog* MakeBrensa411Calibration(const dialogs::Context& page);
QDialog* MakeBrensa411Check(const dialogs::Context& page);
QDialog* MakeBrensa413Calibration(const dialogs::Context& page);
QDialog* MakeBrensa413Check(const dialogs::Context& page);

// The calibration wizard and the check of a Brensa-412.
inline constexpr const char* kBrensa412Calibration = "TBrensa412CalibrateForm";
inline constexpr const char* kBrensa412Check = "TBrensa412CheckForm";

QDialog* MakeBrensa412Calibration(const dialogs::Context& page);
QDialog* MakeBrensa412Check(const dialogs::Context& page);

} // namespace iomodules
