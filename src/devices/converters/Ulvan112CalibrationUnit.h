#pragma once
// What the Ulvan-112 and Ulvan-113 calibration dialogs share: the current
// and voltage output points, the displays, the opening, and the way an
// input point switches the input stage.

#include "core/dialogs/CalibrationTable.h"

namespace converters {

// The input's sensor types.
inline constexpr int kVoltageInput = 0;
inline constexpr int kCurrentInput = 1;

// The input's sensor type and sub-range, each given its time to settle.
calib::Steps UnifiedInput(int sensorType, int subrange);
// An input point taken at the reference of its edit.
calib::Point UnifiedReference(const QString& item, const char* led, int sensorType, int subrange, const char* edit,
                              calib::Range range);
// The table of either model (its form class named) without its input points.
calib::Table UnifiedTable(const char* formClass, const QString& model);

} // namespace converters
