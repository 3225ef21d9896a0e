#pragma once
// The family's calibration and check dialogs, one of each per model, by
// the form class names the pages open them by.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace ulvan20x {

inline constexpr const char* kUlvan200Calibration = "TUlvan200CalibrateForm";
inline constexpr const char* kUlvan200Check = "TUlvan200CheckForm";
inline constexpr const char* kUlvan201Calibration = "TUlvan201CalibrateForm";
inline constexpr const char* kUlvan201Check = "TUlvan201CheckForm";
inline constexpr const char* kUlvan202Calibration = "TUlvan202CalibrateForm";
inline constexpr const char* kUlvan202Check = "TUlvan202CheckForm";
inline constexpr const char* kUlvan203Calibration = "TUlvan203CalibrateForm";
inline constexpr const char* kUlvan203Check = "TUlvan203CheckForm";

QDialog* MakeUlvan200Calibration(const dialogs::Context& page);
QDialog* MakeUlvan201Calibration(const dialogs::Context& page);
QDialog* MakeUlvan202Calibration(const dialogs::Context& page);
QDialog* MakeUlvan203Calibration(const dialogs::Context& page);
QDialog* MakeUlvan200Check(const dialogs::Context& page);
QDialog* MakeUlvan201Check(const dialogs::Context& page);
QDialog* MakeUlvan202Check(const dialogs::Context& page);
QDialog* MakeUlvan203Check(const dialogs::Context& page);

} // namespace ulvan20x
