#pragma once
// The settings page of the 150-series converters: Ulvan-202 (thermocouple
// and millivolt input) and Ulvan-203 (resistance thermometer and
// resistance), one class given the model it is made for.
// Usable without protected mode (only the service tab and the calibration
// button wait for it), with editable outputs, a discrete output's alarm tab
// on the instruments that have one, and configuration files.

#include "devices/ulvan20x/Ulvan20XParts.h"

class TUlvan202Form : public TUlvan20XForm {
    Q_OBJECT
public:
    TUlvan202Form(TprNode& node, QWidget* host, const ulvan20x::Ulvan20XModel& model);

private:
    void BuildParameters();
    void BuildAlarm();
};

namespace ulvan20x {
QWidget* MakeUlvan202Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan203Page(TprNode& node, QWidget* host);
} // namespace ulvan20x
