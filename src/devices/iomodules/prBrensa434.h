#pragma once
// Brensa-434: sixteen relay outputs with their timing, power set points,
// power-up and safe states and saved states, an operating-time counter and
// a case-temperature sensor; no inputs. Modbus only; its first read
// answers its code.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/MainsRelayMaps.h"

class TprBrensa434 : public TprIoModule {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 58;

    explicit TprBrensa434(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return iomodules::map::kBrensa434; }
};
