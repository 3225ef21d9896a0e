#pragma once
// Settings page of the Ulvan-110 resistance-thermometer converter.

#include "devices/converters/ConvertersParts.h"

class TUlvan110Form : public TConverterForm {
    Q_OBJECT
public:
    TUlvan110Form(TprNode& node, QWidget* host);
    void bbCalibrateClick() override;
};

namespace converters {
QWidget* MakeUlvan110Page(TprNode& node, QWidget* host);
} // namespace converters
