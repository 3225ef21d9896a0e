#pragma once
// Ulvan-111: thermocouple or millivolt input with cold-junction compensation, current output.

#include "devices/converters/ConverterMap.h"
#include "devices/converters/RangeTexts.h"

class TprUlvan111 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 148;
    static constexpr quint8 kModel = cm111;

    explicit TprUlvan111(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
