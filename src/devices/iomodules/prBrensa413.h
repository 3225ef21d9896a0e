#pragma once
// Brensa-413: eight current and voltage inputs, each of fourteen ranges,
// switched off or polled by priority, filtered and scaled, with a sensor
// break and the range's bounds flagged per input.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/IoModulesMap.h"

class TprBrensa413 : public TprIoModule {
    Q_OBJECT
public:
    // The search reads 200, then this.
    static constexpr int kTypeCode = 206;

    explicit TprBrensa413(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return iomodules::map::kBrensa413; }
};
