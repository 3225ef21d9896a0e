#pragma once
// Ulvan-120: RMS value of a high voltage (up to 400 V) or of a current, current or voltage output, one alarm.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

class TprUlvan120 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 153;
    static constexpr quint16 kModel = converters::cm120;

    explicit TprUlvan120(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
