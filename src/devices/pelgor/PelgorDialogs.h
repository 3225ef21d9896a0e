#pragma once
// The form class names of the family's dialogs, each written once: the
// pages open them by these, and their tables will register under them.

namespace pelgor {

inline constexpr const char* kPelgor1Calibration = "TPelgor1CalibrateForm";
inline constexpr const char* kPelgor1Check = "TPelgor1CheckForm";
inline constexpr const char* kPelgor2Calibration = "TPelgor2CalibrateForm";
inline constexpr const char* kPelgor2Check = "TPelgor2CheckForm";

} // namespace pelgor
