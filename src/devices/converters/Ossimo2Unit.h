#pragma once
// Settings page of the Ossimo-2 voltage-to-current converter.

#include "devices/converters/ConvertersParts.h"

class TOssimo2Form : public TOssimoForm {
    Q_OBJECT
public:
    TOssimo2Form(TprNode& node, QWidget* host);
};

namespace converters {
QWidget* MakeOssimo2Page(TprNode& node, QWidget* host);
} // namespace converters
