#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

#include "core/page/DialogRegistry.h"

namespace netmeters {

inline constexpr dialogs::Forms kUlvan180{"TUlvan180CalibrateForm", "TUlvan180CheckForm"};
inline constexpr dialogs::Forms kUlvan181{"TUlvan181CalibrateForm", "TUlvan181CheckForm"};
inline constexpr dialogs::Forms kUlvan190{"TUlvan190CalibrateForm", "TUlvan190CheckForm"};
inline constexpr dialogs::Forms kUlvan191{"TUlvan191CalibrateForm", "TUlvan191CheckForm"};

} // namespace netmeters
