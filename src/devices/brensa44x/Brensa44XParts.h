#pragma once
// What the Brensa-440 and Brensa-441 pages declare alike: the frame's
// options, the interface tab, the analog input's live values and
// parameters, and the buttons that open the model's dialogs.

#include "core/page/DevicePage.h"

#include <span>

namespace brensa44x {

// A tab of the page, in page order: its index is the one the tick refreshes.
struct TabDef {
    const char* name;
    const char* caption;
    int help; // 0: none
};

// The options both pages set, their tabs, and the interface tab (tab 0)
// built.
void BuildFrame(TDevicePage& page, std::span<const TabDef> tabs);
// The buttons that open the model's calibration (protected mode only) and
// check dialogs.
void DialogButtons(page::TabSheet& tab, const char* calibration, const char* check);

} // namespace brensa44x
