#pragma once
// The form class names of the family's dialogs, each written once: the
// pages open them by these and the family registers its tables under them.
// Each model has a calibration and a check of its own.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace brensa44x {

inline constexpr const char* kBrensa440Calibration = "TBrensa440CalibrateForm";
inline constexpr const char* kBrensa440Check = "TBrensa440CheckForm";
inline constexpr const char* kBrensa441Calibration = "TBrensa441CalibrateForm";
inline constexpr const char* kBrensa441Check = "TBrensa441CheckForm";

QDialog* MakeBrensa440Calibration(const dialogs::Context& page);
QDialog* MakeBrensa441Calibration(const dialogs::Context& page);
QDialog* MakeBrensa440Check(const dialogs::Context& page);
QDialog* MakeBrensa441Check(const dialogs::Context& page);

} // namespace brensa44x
