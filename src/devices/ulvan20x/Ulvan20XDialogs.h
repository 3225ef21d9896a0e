#pragma once
// The form class names of the family's dialogs, each written once: the
// pages open them by these, and their tables will register under them.

namespace ulvan20x {

inline constexpr const char* kUlvan200Calibration = "TUlvan200CalibrateForm";
inline constexpr const char* kUlvan200Check = "TUlvan200CheckForm";
inline constexpr const char* kUlvan201Calibration = "TUlvan201CalibrateForm";
inline constexpr const char* kUlvan201Check = "TUlvan201CheckForm";
inline constexpr const char* kUlvan202Calibration = "TUlvan202CalibrateForm";
inline constexpr const char* kUlvan202Check = "TUlvan202CheckForm";
inline constexpr const char* kUlvan203Calibration = "TUlvan203CalibrateForm";
inline constexpr const char* kUlvan203Check = "TUlvan203CheckForm";

} // namespace ulvan20x
