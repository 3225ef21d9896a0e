#pragma once
// Ulvan-121: RMS value of a voltage up to 50 V or of a current, current or voltage output, one alarm.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

class TprUlvan121 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 154;
    static constexpr quint16 kModel = converters::cm121;

    explicit TprUlvan121(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
