#pragma once
// Ulvan-113: unified input like Ulvan-112, with millivolt ranges and an alarm hysteresis.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

class TprUlvan113 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 172;
    static constexpr quint8 kModel = converters::cm113;

    explicit TprUlvan113(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
