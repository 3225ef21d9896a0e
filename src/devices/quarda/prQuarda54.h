#pragma once
// Quarda54: a reversible counter, the Quarda51 with two count inputs that an
// operating mode combines, each with its own edge, divider and multiplier,
// and two reset inputs; every register is a signed integer whose Kelvo
// index is its Modbus number; configuration files.

#include "core/nodes/prModel.h"

class TprQuarda54 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 16;

    explicit TprQuarda54(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
