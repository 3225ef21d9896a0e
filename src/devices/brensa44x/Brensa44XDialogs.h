#pragma once
// The form class names of the family's dialogs, each written once: the
// pages open them by these and the family registers its tables under them.
// Each model has a calibration and a check of its own.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace brensa44x {

inline constexpr dialogs::Forms kBrensa440{"TBrensa440CalibrateForm", "TBrensa440CheckForm"};
inline constexpr dialogs::Forms kBrensa441{"TBrensa441CalibrateForm", "TBrensa441CheckForm"};

QDialog* MakeBrensa440Calibration(const dialogs::Context& page);
QDialog* MakeBrensa441Calibration(const dialogs::Context& page);
QDialog* MakeBrensa440Check(const dialogs::Context& page);
QDialog* MakeBrensa441Check(const dialogs::Context& page);

} // namespace brensa44x
