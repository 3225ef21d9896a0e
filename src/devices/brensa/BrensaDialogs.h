#pragma once
// The form class names of the family's dialogs, each written once: the
// registration, the pages that open the dialogs and the dialogs' tables
// name them by these.

#include "core/page/DialogRegistry.h"

namespace brensa {

inline constexpr dialogs::Forms kBrensa400{"TBrensa400CalibrateForm", "TBrensa400CheckForm"};
inline constexpr dialogs::Forms kBrensa401{"TBrensa401CalibrateForm", "TBrensa401CheckForm"};
inline constexpr dialogs::Forms kBrensa402{"TBrensa402CalibrateForm", "TBrensa402CheckForm"};

} // namespace brensa
