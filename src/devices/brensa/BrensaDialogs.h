#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

namespace brensa {

inline constexpr const char* kBrensa400Calibration = "TBrensa400CalibrateForm";
inline constexpr const char* kBrensa400Check = "TBrensa400CheckForm";
inline constexpr const char* kBrensa401Calibration = "TBrensa401CalibrateForm";
inline constexpr const char* kBrensa401Check = "TBrensa401CheckForm";
inline constexpr const char* kBrensa402Calibration = "TBrensa402CalibrateForm";
inline constexpr const char* kBrensa402Check = "TBrensa402CheckForm";

} // namespace brensa
