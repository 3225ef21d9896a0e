#pragma once
// Settings page of the Ulvan-111 thermocouple converter.

#include "devices/converters/ConvertersParts.h"

class TUlvan111Form : public TConverterForm {
    Q_OBJECT
public:
    TUlvan111Form(TprNode& node, QWidget* host);
};

namespace converters {
QWidget* MakeUlvan111Page(TprNode& node, QWidget* host);
} // namespace converters
