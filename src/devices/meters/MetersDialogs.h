#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

#include "core/page/DialogRegistry.h"

namespace meters {

inline constexpr dialogs::Forms kTarkel60{"TTarkel60CalibrateForm", "TTarkel60CheckForm"};
inline constexpr dialogs::Forms kTarkel61{"TTarkel61CalibrateForm", "TTarkel61CheckForm"};
inline constexpr dialogs::Forms kTarkel62{"TTarkel62CalibrateForm", "TTarkel62CheckForm"};
inline constexpr dialogs::Forms kTarkel63C{"TTarkel63CCalibrateForm", "TTarkel63CCheckForm"};
inline constexpr dialogs::Forms kTarkel64{"TTarkel64CalibrateForm", "TTarkel64CheckForm"};

} // namespace meters
