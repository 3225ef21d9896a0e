#pragma once
// Metrological adjustment of the Brensa-400, Brensa-401 and Brensa-402 I/O
// modules: the engine's dialog over one table per model. Each input point
// switches the chosen input to the point's sensor type, lets it settle,
// writes the reference and the mode word with the point's command, and
// reads the module's calibration error flag.

#include "core/ui/CalibrationDialog.h"

class TBrensaCalibrateForm : public TCalibrationDialog {
    Q_OBJECT
public:
    // The models' output points as the dialog lists them.
    enum class Outputs { All, FirstAndThird, None };

    TBrensaCalibrateForm(TprModel& node, const QString& formClass, const QString& caption, Outputs outputs);

    // Time an input needs after a change of its sensor type; set once the
    // opening preparation has gone through, 0 until then.
    int SettleDelay = 0;
};

namespace brensa {

struct TBrensaVariant;

// The calibration dialog of a model.
QDialog* MakeCalibration(TprModel& node, const TBrensaVariant& variant);

} // namespace brensa
