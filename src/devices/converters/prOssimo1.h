#pragma once
// Ossimo-1: resistance or resistance-thermometer input, current output, sensor-insulation monitoring.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

class TprOssimo1 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 146;
    static constexpr quint8 kModel = converters::cmOssimo1;

    explicit TprOssimo1(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
