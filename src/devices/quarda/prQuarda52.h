#pragma once
// Quarda52: a two-channel pulse counter, each channel with its own count,
// scale, comparator and output, and one disable input for both; every
// register is a signed integer whose Kelvo index is its Modbus number;
// configuration files.

#include "core/nodes/prModel.h"

class TprQuarda52 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 13;

    explicit TprQuarda52(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
