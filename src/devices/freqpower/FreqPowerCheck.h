#pragma once
// The check dialogs of the frequency and power converters, as tables over
// the check engine.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace freqpower {

// Ulvan-160 and Ulvan-161.
QDialog* MakeUlvan160Check(const dialogs::Context& page);
// Ulvan-162 and Ulvan-163.
QDialog* MakeUlvan162Check(const dialogs::Context& page);
// Ulvan-170 and Ulvan-171.
QDialog* MakeUlvan170Check(const dialogs::Context& page);

} // namespace freqpower
