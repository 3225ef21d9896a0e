/*
 * Declares a node that joins one register table to fixed sub-range captions, which stay empty
 * until InitRangeTexts runs.
 */
#pragma once
// Ulvan-110: resistance-thermometer input, current output.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

class TprUlvan110 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 149;
    static constexpr quint8 kModel = converters::cm110;

    explicit TprUlvan110(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
