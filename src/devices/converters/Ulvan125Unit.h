#pragma once
// Settings page of the Ulvan-125 RMS converter: almost everything on it is
// shown only; the user writes the instrument's name, the output current
// commanded over the network and the switch that allows it.

#include "devices/converters/ConvertersParts.h"

class TprUlvan125;

class TUlvan125Form : public TConverterForm {
    Q_OBJECT
public:
    TUlvan125Form(TprNode& node, QWidget* host);
    // The sensor type the input indicator's items were last named for.
    int LastSensorType = -1;

protected:
    void PrepareShow() override;

private:
    TprUlvan125& Converter() const;
    void BuildInterface();
    void BuildInputTab();
    void BuildParameterTab();
    void BuildStatus();
    void BuildServiceTab();
    // Whether the last read of the measured value was the current's.
    bool currentShown_ = false;
    TComboBox* subranges_ = nullptr;
};

namespace converters {
QWidget* MakeUlvan125Page(TprNode& node, QWidget* host);
} // namespace converters
