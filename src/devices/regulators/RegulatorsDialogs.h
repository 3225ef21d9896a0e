#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

namespace regulators {

inline constexpr const char* kTarkel70_2AT_2ATCalibration = "TTarkel70_2AT_2ATCalibrateForm";
inline constexpr const char* kTarkel70_2AT_2ATCheck = "TTarkel70_2AT_2ATCheckForm";
inline constexpr const char* kTarkel70_2AT_2RCalibration = "TTarkel70_2AT_2RCalibrateForm";
inline constexpr const char* kTarkel70_2AT_2RCheck = "TTarkel70_2AT_2RCheckForm";
inline constexpr const char* kTarkel70_2AT_2RNAKALCalibration = "TTarkel70_2AT_2RNAKALCalibrateForm";
inline constexpr const char* kTarkel70_2R_2RCalibration = "TTarkel70_2R_2RCalibrateForm";
inline constexpr const char* kTarkel70_2R_2RCheck = "TTarkel70_2R_2RCheckForm";
inline constexpr const char* kTarkel71_2AT_2RCalibration = "TTarkel71_2AT_2RCalibrateForm";
inline constexpr const char* kTarkel71_2AT_2RCheck = "TTarkel71_2AT_2RCheckForm";
inline constexpr const char* kTarkel71_4ATCalibration = "TTarkel71_4ATCalibrateForm";
inline constexpr const char* kTarkel71_4ATCheck = "TTarkel71_4ATCheckForm";
inline constexpr const char* kTarkel71_4RCalibration = "TTarkel71_4RCalibrateForm";
inline constexpr const char* kTarkel71_4RCheck = "TTarkel71_4RCheckForm";
inline constexpr const char* kTarkel80_2AT_2TCalibration = "TTarkel80_2AT_2TCalibrateForm";
inline constexpr const char* kTarkel80_2AT_2TCheck = "TTarkel80_2AT_2TCheckForm";
inline constexpr const char* kTarkel80_2R_2RCalibration = "TTarkel80_2R_2RCalibrateForm";
inline constexpr const char* kTarkel80_2R_2RCheck = "TTarkel80_2R_2RCheckForm";

} // namespace regulators
