#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

#include "core/page/DialogRegistry.h"

namespace freqpower {

inline constexpr dialogs::Forms kUlvan160{"TUlvan160CalibrateForm", "TUlvan160CheckForm"};
inline constexpr dialogs::Forms kUlvan162{"TUlvan162CalibrateForm", "TUlvan162CheckForm"};
inline constexpr dialogs::Forms kUlvan170{"TUlvan170CalibrateForm", "TUlvan170CheckForm"};

} // namespace freqpower
