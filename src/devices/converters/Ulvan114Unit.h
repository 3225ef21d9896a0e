#pragma once
// Settings page of the Ulvan-114 position converter.

#include "devices/converters/ConvertersParts.h"

class TUlvan114Form : public TConverterForm {
    Q_OBJECT
public:
    TUlvan114Form(TprNode& node, QWidget* host);

private:
    void BuildInputTab();
    void BuildParameterTab();
    void BuildServiceTab();
};

namespace converters {
QWidget* MakeUlvan114Page(TprNode& node, QWidget* host);
} // namespace converters
