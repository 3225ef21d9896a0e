#pragma once
// Ossimo-1: resistance or resistance-thermometer input, current output, sensor-insulation monitoring.

#include "devices/converters/OssimoMap.h"
#include "devices/converters/RangeTexts.h"

class TprOssimo1 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 146;
    static constexpr quint8 kModel = cmOssimo1;

    explicit TprOssimo1(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
