#pragma once
// Quarda53: a tachometer and flow meter in two variants (one relay and a
// current output, or two relays); every register is a signed integer whose
// Kelvo index is its Modbus number; configuration files.

#include "core/nodes/prModel.h"

class TprQuarda53 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 14;

    explicit TprQuarda53(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
