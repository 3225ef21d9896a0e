#pragma once
// The meters' check dialogs, as tables over the check engine.

#include "core/page/DialogRegistry.h"

class QDialog;
class TprModel;

namespace meters {

QDialog* MakeTarkel60Check(const dialogs::Context& page);
QDialog* MakeTarkel61Check(const dialogs::Context& page);
QDialog* MakeTarkel62Check(const dialogs::Context& page);
QDialog* MakeTarkel63CCheck(const dialogs::Context& page);
QDialog* MakeTarkel64Check(const dialogs::Context& page);

} // namespace meters
