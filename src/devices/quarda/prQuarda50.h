#pragma once
// Quarda50: a one-channel time relay running a diagram of up to 99
// intervals. Its holding registers sit 8 above their Modbus numbers on
// Kelvo, and the running flag far from its input register, so the two
// numberings are kept apart in the map; configuration files.

#include "core/nodes/prModel.h"

class TprQuarda50 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 10;
    static constexpr int kSetPoints = 99;

    explicit TprQuarda50(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
