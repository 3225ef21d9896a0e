#pragma once
// The converters' check dialogs, as tables over the check engine.

class QDialog;
class TprModel;

namespace converters {

QDialog* MakeOssimo1Check(TprModel& node);
QDialog* MakeOssimo2Check(TprModel& node);
QDialog* MakeUlvan110Check(TprModel& node);
QDialog* MakeUlvan111Check(TprModel& node);
QDialog* MakeUlvan112Check(TprModel& node);
QDialog* MakeUlvan113Check(TprModel& node);
QDialog* MakeUlvan114Check(TprModel& node);

} // namespace converters
