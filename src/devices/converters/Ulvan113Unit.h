#pragma once
// Settings page of the Ulvan-113 millivolt and current converter: the
// Ulvan-112 page with an alarm hysteresis and without a voltage DAC code.

#include "devices/converters/Ulvan112Unit.h"

class TUlvan113Form : public TUlvan112Form {
    Q_OBJECT
public:
    TUlvan113Form(TprNode& node, QWidget* host);
};

namespace converters {
QWidget* MakeUlvan113Page(TprNode& node, QWidget* host);
} // namespace converters
