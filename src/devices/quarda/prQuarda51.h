#pragma once
// Quarda51: a pulse counter with three counters, two comparators and three
// virtual inputs; every register is a signed integer whose Kelvo index is
// its Modbus number; configuration files.

#include "core/nodes/prModel.h"

class TprQuarda51 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 11;

    explicit TprQuarda51(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
