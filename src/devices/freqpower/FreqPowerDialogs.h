#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

namespace freqpower {

inline constexpr const char* kUlvan160Calibration = "TUlvan160CalibrateForm";
inline constexpr const char* kUlvan160Check = "TUlvan160CheckForm";
inline constexpr const char* kUlvan162Calibration = "TUlvan162CalibrateForm";
inline constexpr const char* kUlvan162Check = "TUlvan162CheckForm";
inline constexpr const char* kUlvan170Calibration = "TUlvan170CalibrateForm";
inline constexpr const char* kUlvan170Check = "TUlvan170CheckForm";

} // namespace freqpower
