#pragma once
// Ulvan-114: position-sensor input, current output. It has no sensor types
// and no sub-ranges, so no caption table either.

#include "devices/converters/ConvertersMap.h"

class TprUlvan114 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 171;
    static constexpr quint8 kModel = converters::cm114;

    explicit TprUlvan114(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
