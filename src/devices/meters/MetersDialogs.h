#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

namespace meters {

inline constexpr const char* kTarkel60Calibration = "TTarkel60CalibrateForm";
inline constexpr const char* kTarkel60Check = "TTarkel60CheckForm";
inline constexpr const char* kTarkel61Calibration = "TTarkel61CalibrateForm";
inline constexpr const char* kTarkel61Check = "TTarkel61CheckForm";
inline constexpr const char* kTarkel62Calibration = "TTarkel62CalibrateForm";
inline constexpr const char* kTarkel62Check = "TTarkel62CheckForm";
inline constexpr const char* kTarkel63CCalibration = "TTarkel63CCalibrateForm";
inline constexpr const char* kTarkel63CCheck = "TTarkel63CCheckForm";
inline constexpr const char* kTarkel64Calibration = "TTarkel64CalibrateForm";
inline constexpr const char* kTarkel64Check = "TTarkel64CheckForm";

} // namespace meters
