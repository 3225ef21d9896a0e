#pragma once
// Brensa-412: three resistance-thermometer inputs, each a resistance range
// or a thermometer characteristic, with its own priority and filter.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/Brensa412Map.h"

class TprBrensa412 : public TprIoModule {
    Q_OBJECT
public:
    // The search reads 200, then this.
    static constexpr int kTypeCode = 205;

    explicit TprBrensa412(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return iomodules::map::kBrensa412; }
};
