#pragma once
// What the Brensa-440 and Brensa-441 pages declare alike: the frame's
// options and tabs with the interface tab, the analog input's parameters,
// the discrete outputs' states, the current output's value over the
// network, the logger with the error code, the buttons that open the
// model's dialogs; the rest they share with the Tarkel-64 through the
// single-channel kit.

#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"
#include "kits/singlechannel/SingleChannelParts.h"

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

// The analog input's parameters, in the modules' read order.
void AnalogParameters(page::TabSheet& tab);
// The six discrete outputs' states: a click sets the box's bit in a fresh
// read of DOUTPUTS (the module changes it itself); a failed read writes nothing.
void OutputStates(page::TabSheet& tab);
// The network-controlled output value, 0 to its top.
void OutputHost(page::TabSheet& tab, const QString& label, double high);
// The logger's extremes with their resets, the operating time and the
// module's error code, left alone while in use.
void LoggerAndErrors(page::TabSheet& tab);
// The buttons that open the model's calibration (protected mode only) and
// check dialogs.
void DialogButtons(page::TabSheet& tab, dialogs::Forms dialogs);

} // namespace brensa44x
