#pragma once
// Metrological adjustment of the Ulvan-110 resistance converter: the
// engine's dialog plus the one thing that is this model's own, the check
// that the sensor is wired as the chosen point needs.

#include "core/ui/CalibrationDialog.h"

class TUlvan110CalibrateForm : public TCalibrationDialog {
    Q_OBJECT
public:
    explicit TUlvan110CalibrateForm(TprModel& node);

    // The wiring last confirmed: 3 four-wire, 2 three-wire.
    int ConnMode = 3;
    // Asks the operator to wire the sensor in the scheme named.
    void ShowConnDialog(const QString& scheme);
    // Restarts the instrument and returns the wiring it detected; 0 when
    // that could not be learned.
    int CheckConnMode();
    // The operator rewires when the point needs the other scheme; the
    // failure's message, or nothing.
    QString SwitchWiring(int scheme);
};
