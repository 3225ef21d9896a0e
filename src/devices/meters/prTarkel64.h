#pragma once
// Tarkel64: a PID meter-controller with a current output, four comparators,
// four discrete outputs, discrete and virtual inputs, set-point timers and
// loop diagnostics, on a map of its own; configuration files.

#include "devices/meters/MetersMap.h"

class TprTarkel64 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 106;

    explicit TprTarkel64(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return meters::map::kTarkel64Map; }
};
