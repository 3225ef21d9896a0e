#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

namespace converters {

inline constexpr const char* kOssimo1Calibration = "TOssimo1CalibrateForm";
inline constexpr const char* kOssimo1Check = "TOssimo1CheckForm";
inline constexpr const char* kOssimo2Calibration = "TOssimo2CalibrateForm";
inline constexpr const char* kOssimo2Check = "TOssimo2CheckForm";
inline constexpr const char* kUlvan110Calibration = "TUlvan110CalibrateForm";
inline constexpr const char* kUlvan110Check = "TUlvan110CheckForm";
inline constexpr const char* kUlvan111Calibration = "TUlvan111CalibrateForm";
inline constexpr const char* kUlvan111Check = "TUlvan111CheckForm";
inline constexpr const char* kUlvan112Calibration = "TUlvan112CalibrateForm";
inline constexpr const char* kUlvan112Check = "TUlvan112CheckForm";
inline constexpr const char* kUlvan113Calibration = "TUlvan113CalibrateForm";
inline constexpr const char* kUlvan113Check = "TUlvan113CheckForm";
inline constexpr const char* kUlvan114Calibration = "TUlvan114CalibrateForm";
inline constexpr const char* kUlvan114Check = "TUlvan114CheckForm";
inline constexpr const char* kUlvan120Calibration = "TUlvan120CalibrateForm";
inline constexpr const char* kUlvan120Check = "TUlvan120CheckForm";
inline constexpr const char* kUlvan121Calibration = "TUlvan121CalibrateForm";
inline constexpr const char* kUlvan121Check = "TUlvan121CheckForm";
inline constexpr const char* kUlvan125Calibration = "TUlvan125CalibrateForm";
inline constexpr const char* kUlvan125Check = "TUlvan125CheckForm";
inline constexpr const char* kUlvan130Calibration = "TUlvan130CalibrateForm";
inline constexpr const char* kUlvan130Check = "TUlvan130CheckForm";
inline constexpr const char* kUlvan130_500Calibration = "TUlvan130_500CalibrateForm";
inline constexpr const char* kUlvan130_LNCalibration = "TUlvan130_LNCalibrateForm";
inline constexpr const char* kUlvan132Calibration = "TUlvan132CalibrateForm";
inline constexpr const char* kUlvan132Check = "TUlvan132CheckForm";
inline constexpr const char* kUlvan132_LNCalibration = "TUlvan132_LNCalibrateForm";
inline constexpr const char* kUlvan14XCheck = "TUlvan14XCheckForm";
inline constexpr const char* kUlvan14X_500Calibration = "TUlvan14X_500CalibrateForm";
inline constexpr const char* kUlvan14X_50Calibration = "TUlvan14X_50CalibrateForm";

} // namespace converters
