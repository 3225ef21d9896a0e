#pragma once
// Metrological adjustment of the Brensa-400, Brensa-401 and Brensa-402 I/O
// modules: the engine's dialog over one table per model. Each input point
// switches the chosen input to the point's sensor type, lets it settle,
// writes the reference and the mode word with the point's command, and
// reads the module's calibration error flag.

#include "core/page/DialogRegistry.h"

class QDialog;
class TprModel;

namespace brensa {

struct TBrensaVariant;

// The calibration dialog of a model.
QDialog* MakeCalibration(const dialogs::Context& page, const TBrensaVariant& variant);

} // namespace brensa
