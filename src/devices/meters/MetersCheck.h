#pragma once
// The meters' check dialogs, as tables over the check engine.

class QDialog;
class TprModel;

namespace meters {

QDialog* MakeTarkel60Check(TprModel& node);
QDialog* MakeTarkel61Check(TprModel& node);
QDialog* MakeTarkel62Check(TprModel& node);
QDialog* MakeTarkel63CCheck(TprModel& node);
QDialog* MakeTarkel64Check(TprModel& node);

} // namespace meters
