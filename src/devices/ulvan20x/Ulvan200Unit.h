#pragma once
// The settings page of the 110-series converters: Ulvan-200 (thermocouple
// and millivolt input) and Ulvan-201 (resistance thermometer and
// resistance), one class given the model it is made for. They are
// configured in protected mode only: outside it the page shows its caption
// alone, though the tab shown is still polled.

#include "devices/ulvan20x/Ulvan20XParts.h"

class TUlvan200Form : public TUlvan20XForm {
    Q_OBJECT
public:
    TUlvan200Form(TprNode& node, QWidget* host, const ulvan20x::Ulvan20XModel& model);

private:
    void BuildParameters();
};

namespace ulvan20x {
QWidget* MakeUlvan200Page(TprNode& node, QWidget* host);
QWidget* MakeUlvan201Page(TprNode& node, QWidget* host);
} // namespace ulvan20x
