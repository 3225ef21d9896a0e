#pragma once
// The form class names of the family's dialogs, each written once: the
// pages open them by these and the family registers its tables under them.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace iomodules {

// The calibration of a revision-17 Brensa-410, and the check of every
// Brensa-410.
inline constexpr dialogs::Forms kBrensa410{"TBrensa410CalibrateForm", "TBrensa410CheckForm"};
// The calibration wizard of a Brensa-410 of any revision but 17.
inline constexpr dialogs::Forms kBrensa410Old{.calibration = "TBrensa410OldCalibrateForm"};

// The output trim of a Brensa-411 and its check.
inline constexpr dialogs::Forms kBrensa411{"TBrensa411CalibrateForm", "TBrensa411CheckForm"};

// The Brensa-413's calibration wizard and check.
inline constexpr dialogs::Forms kBrensa413{"TBrensa413CalibrateForm", "TBrensa413CheckForm"};

QDialog* MakeBrensa410OldCalibration(const dialogs::Context& page);
QDialog* MakeBrensa410Check(const dialogs::Context& page);
QDialog* MakeBrensa410Calibration(const dialogs::Context& page);
QDialog* MakeBrensa411Calibration(const dialogs::Context& page);
QDialog* MakeBrensa411Check(const dialogs::Context& page);
QDialog* MakeBrensa413Calibration(const dialogs::Context& page);
QDialog* MakeBrensa413Check(const dialogs::Context& page);

// The calibration wizard and the check of a Brensa-412.
inline constexpr dialogs::Forms kBrensa412{"TBrensa412CalibrateForm", "TBrensa412CheckForm"};

QDialog* MakeBrensa412Calibration(const dialogs::Context& page);
QDialog* MakeBrensa412Check(const dialogs::Context& page);

} // namespace iomodules
