#pragma once
// The logger's polling table travels through its slot window: SLOTNUM
// chooses a slot, the DEV registers show and take its fields. Reading and
// writing the whole table happen here, slot by slot; the page shows the
// progress between slots and may stop the transfer there.

#include "core/features/NumberedWindow.h"
#include "logger/HavroClasses.h"

#include <functional>

class TprModel;

namespace logger {

// The pause after choosing a slot, before it is read back; the logger needs
// it to fill its window. A new table needs longer.
inline constexpr int kSelectPauseMs = 200;
inline constexpr int kNewTablePauseMs = 500;

// Fills a slot from the window; false when a read failed. A catalogue
// device of the slot's DevID names it.
bool ReadSlot(TprModel& model, const THavroDeviceList& catalogue, THavroSlot& slot);
// Writes the slot into the window; false when a write failed.
bool WriteSlot(TprModel& model, const THavroSlot& slot);
// The display name of a slot read from the logger.
QString SlotName(const THavroDeviceList& catalogue, const THavroSlot& slot);

// The table travels through the core's numbered window: SLOTNUM from 0.
using Transfer = page::Transfer;
using TransferSteps = page::TransferSteps;

// Reads the logger's table, appending to slots what was read (up to a failure).
Transfer ReadTable(TprModel& model, const THavroDeviceList& catalogue, THavroSlots& slots, const TransferSteps& steps);
// Writes the table into the logger; the logger's archives are cleared.
// written, if given, is how many slots the logger holds whole at the end;
// newTable, whether the logger confirmed the start of a new table (which
// clears its archives).
Transfer WriteTable(TprModel& model, const THavroSlots& slots, const TransferSteps& steps, int* written = nullptr,
                    bool* newTable = nullptr);

} // namespace logger
