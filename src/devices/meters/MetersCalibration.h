#pragma once
// The meters' calibration dialogs, as tables over the calibration engine.

class QDialog;
class TprModel;

namespace meters {

QDialog* MakeTarkel60Calibration(TprModel& node);
QDialog* MakeTarkel61Calibration(TprModel& node);
QDialog* MakeTarkel62Calibration(TprModel& node);
QDialog* MakeTarkel63CCalibration(TprModel& node);
QDialog* MakeTarkel64Calibration(TprModel& node);

} // namespace meters
