#pragma once
// Settings page of the Ossimo-1 resistance-to-current converter.

#include "devices/converters/ConvertersParts.h"

class TOssimo1Form : public TOssimoForm {
    Q_OBJECT
public:
    TOssimo1Form(TprNode& node, QWidget* host);
    void bbCalibrateClick() override;
};

namespace converters {
QWidget* MakeOssimo1Page(TprNode& node, QWidget* host);
} // namespace converters
