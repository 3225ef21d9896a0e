#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

#include "core/page/DialogRegistry.h"

namespace regulators {

inline constexpr dialogs::Forms kTarkel70_2AT_2AT{"TTarkel70_2AT_2ATCalibrateForm", "TTarkel70_2AT_2ATCheckForm"};
inline constexpr dialogs::Forms kTarkel70_2AT_2R{"TTarkel70_2AT_2RCalibrateForm", "TTarkel70_2AT_2RCheckForm"};
// The heater variant of the Tarkel-70-2АТ/2Р: a calibration of its own, the
// ordinary check.
inline constexpr dialogs::Forms kTarkel70_2AT_2RNAKAL{.calibration = "TTarkel70_2AT_2RNAKALCalibrateForm"};
inline constexpr dialogs::Forms kTarkel70_2R_2R{"TTarkel70_2R_2RCalibrateForm", "TTarkel70_2R_2RCheckForm"};
inline constexpr dialogs::Forms kTarkel71_2AT_2R{"TTarkel71_2AT_2RCalibrateForm", "TTarkel71_2AT_2RCheckForm"};
inline constexpr dialogs::Forms kTarkel71_4AT{"TTarkel71_4ATCalibrateForm", "TTarkel71_4ATCheckForm"};
inline constexpr dialogs::Forms kTarkel71_4R{"TTarkel71_4RCalibrateForm", "TTarkel71_4RCheckForm"};
inline constexpr dialogs::Forms kTarkel80_2AT_2T{"TTarkel80_2AT_2TCalibrateForm", "TTarkel80_2AT_2TCheckForm"};
inline constexpr dialogs::Forms kTarkel80_2R_2R{"TTarkel80_2R_2RCalibrateForm", "TTarkel80_2R_2RCheckForm"};

} // namespace regulators
