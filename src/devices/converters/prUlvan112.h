#pragma once
// Ulvan-112: unified voltage or current input with an alarm, current or voltage output.

#include "devices/converters/ConvertersMap.h"
#include "devices/converters/prRangedConverter.h"

class TprUlvan112 : public TprRangedConverter {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 152;
    static constexpr quint8 kModel = converters::cm112;

    explicit TprUlvan112(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
