#pragma once
// The family's calibration and check dialogs, one of each per model, by
// the form class names the pages open them by.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace ulvan20x {

inline constexpr dialogs::Forms kUlvan200{"TUlvan200CalibrateForm", "TUlvan200CheckForm"};
inline constexpr dialogs::Forms kUlvan201{"TUlvan201CalibrateForm", "TUlvan201CheckForm"};
inline constexpr dialogs::Forms kUlvan202{"TUlvan202CalibrateForm", "TUlvan202CheckForm"};
inline constexpr dialogs::Forms kUlvan203{"TUlvan203CalibrateForm", "TUlvan203CheckForm"};

QDialog* MakeUlvan200Calibration(const dialogs::Context& page);
QDialog* MakeUlvan201Calibration(const dialogs::Context& page);
QDialog* MakeUlvan202Calibration(const dialogs::Context& page);
QDialog* MakeUlvan203Calibration(const dialogs::Context& page);
QDialog* MakeUlvan200Check(const dialogs::Context& page);
QDialog* MakeUlvan201Check(const dialogs::Context& page);
QDialog* MakeUlvan202Check(const dialogs::Context& page);
QDialog* MakeUlvan203Check(const dialogs::Context& page);

} // namespace ulvan20x
