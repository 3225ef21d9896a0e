#pragma once
// Ulvan-111: thermocouple or millivolt input with cold-junction compensation, current output.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

class TprUlvan111 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 148;
    static constexpr quint8 kModel = converters::cm111;

    explicit TprUlvan111(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
