#pragma once
// The protocol classes of the single-channel modules, each a model over its
// cut of the family's shared map.

#include "devices/brensa44x/Brensa44XMap.h"

// The single-channel PID-regulator module with heat-up and hold (type code
// 70): a universal input with cold-junction compensation, a current output,
// four discrete inputs and six discrete outputs, the regulator with its
// pre-set point and timers, four comparators and loop diagnostics; Modbus
// only; configuration files.
class TprBrensa440 : public TprModelOf<TprModel, brensa44x::map::kBrensa440, 70> {
    Q_OBJECT
public:
    explicit TprBrensa440(QObject* owner = nullptr);
};

// The single-channel I/O module (type code 71): the Brensa-440's input,
// current output and discrete inputs and outputs without its regulator,
// with counters and frequencies of the discrete inputs and pulse-width and
// self-return modes of the outputs; Modbus only; configuration files.
class TprBrensa441 : public TprModelOf<TprModel, brensa44x::map::kBrensa441, 71> {
    Q_OBJECT
public:
    explicit TprBrensa441(QObject* owner = nullptr);
};
