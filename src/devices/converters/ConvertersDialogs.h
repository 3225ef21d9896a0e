#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

#include "core/page/DialogRegistry.h"

namespace converters {

inline constexpr dialogs::Forms kOssimo1{"TOssimo1CalibrateForm", "TOssimo1CheckForm"};
inline constexpr dialogs::Forms kOssimo2{"TOssimo2CalibrateForm", "TOssimo2CheckForm"};
inline constexpr dialogs::Forms kUlvan110{"TUlvan110CalibrateForm", "TUlvan110CheckForm"};
inline constexpr dialogs::Forms kUlvan111{"TUlvan111CalibrateForm", "TUlvan111CheckForm"};
inline constexpr dialogs::Forms kUlvan112{"TUlvan112CalibrateForm", "TUlvan112CheckForm"};
inline constexpr dialogs::Forms kUlvan113{"TUlvan113CalibrateForm", "TUlvan113CheckForm"};
inline constexpr dialogs::Forms kUlvan114{"TUlvan114CalibrateForm", "TUlvan114CheckForm"};
inline constexpr dialogs::Forms kUlvan120{"TUlvan120CalibrateForm", "TUlvan120CheckForm"};
inline constexpr dialogs::Forms kUlvan121{"TUlvan121CalibrateForm", "TUlvan121CheckForm"};
inline constexpr dialogs::Forms kUlvan125{"TUlvan125CalibrateForm", "TUlvan125CheckForm"};
// The Ulvan-130 and Ulvan-131, and the calibrations of their 500 V and LN
// variants, which share the check.
inline constexpr dialogs::Forms kUlvan130{"TUlvan130CalibrateForm", "TUlvan130CheckForm"};
inline constexpr dialogs::Forms kUlvan130_500{.calibration = "TUlvan130_500CalibrateForm"};
inline constexpr dialogs::Forms kUlvan130_LN{.calibration = "TUlvan130_LNCalibrateForm"};
// The Ulvan-132 and Ulvan-133, and the calibration of their LN variant.
inline constexpr dialogs::Forms kUlvan132{"TUlvan132CalibrateForm", "TUlvan132CheckForm"};
inline constexpr dialogs::Forms kUlvan132_LN{.calibration = "TUlvan132_LNCalibrateForm"};
// The Ulvan-14X group: one check for the whole group, a calibration for its
// low-voltage instruments and one for its 500 V ones.
inline constexpr dialogs::Forms kUlvan14X{.check = "TUlvan14XCheckForm"};
inline constexpr dialogs::Forms kUlvan14X_50{.calibration = "TUlvan14X_50CalibrateForm"};
inline constexpr dialogs::Forms kUlvan14X_500{.calibration = "TUlvan14X_500CalibrateForm"};

} // namespace converters
