#pragma once
// The check of the Brensa-400, Brensa-401 and Brensa-402 I/O modules against
// known signals: the check engine's grid over the model's four inputs and
// four outputs. Opening puts the inputs into a plain measuring set-up and
// the outputs under control over the network; closing, whichever way, gives
// the outputs back the functions they had.

#include "core/page/DialogRegistry.h"

class QDialog;
class TprModel;

namespace brensa {

struct TBrensaVariant;

// The check dialog of a model.
QDialog* MakeCheck(const dialogs::Context& page, const TBrensaVariant& variant);

} // namespace brensa
