#pragma once
// Ossimo-2: voltage or thermocouple input with cold-junction compensation, current output.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

class TprOssimo2 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 144;
    static constexpr quint8 kModel = converters::cmOssimo2;

    explicit TprOssimo2(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
