#pragma once
// The single-channel PID-regulator module with heat-up and hold (type code
// 70): a universal input with cold-junction compensation, a current output,
// four discrete inputs and six discrete outputs, the regulator with its
// pre-set point and timers, four comparators and loop diagnostics; Modbus
// only; configuration files.

#include "devices/brensa44x/Brensa44XMap.h"

class TprBrensa440 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 70;

    explicit TprBrensa440(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return brensa44x::map::kBrensa440; }
};
