#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

namespace netmeters {

inline constexpr const char* kUlvan180Calibration = "TUlvan180CalibrateForm";
inline constexpr const char* kUlvan180Check = "TUlvan180CheckForm";
inline constexpr const char* kUlvan181Calibration = "TUlvan181CalibrateForm";
inline constexpr const char* kUlvan181Check = "TUlvan181CheckForm";
inline constexpr const char* kUlvan190Calibration = "TUlvan190CalibrateForm";
inline constexpr const char* kUlvan190Check = "TUlvan190CheckForm";
inline constexpr const char* kUlvan191Calibration = "TUlvan191CalibrateForm";
inline constexpr const char* kUlvan191Check = "TUlvan191CheckForm";

} // namespace netmeters
