#pragma once
// Settings page of the Ulvan-110 resistance-thermometer converter.

#include "devices/converters/ConverterFrame.h"

class TUlvan110Form : public TConverterForm {
    Q_OBJECT
public:
    TUlvan110Form(TprNode& node, QWidget* host);
    void bbCalibrateClick() override;
};

QWidget* MakeUlvan110Page(TprNode& node, QWidget* host);
