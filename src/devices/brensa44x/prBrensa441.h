#pragma once
// The single-channel I/O module (type code 71): the Brensa-440's input,
// current output and discrete inputs and outputs without its regulator,
// with counters and frequencies of the discrete inputs and pulse-width and
// self-return modes of the outputs; Modbus only; configuration files.

#include "devices/brensa44x/Brensa44XMap.h"

class TprBrensa441 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 71;

    explicit TprBrensa441(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return brensa44x::map::kBrensa441; }
};
