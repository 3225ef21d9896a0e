#pragma once
// Brensa-433: eight relay outputs with their timing, power set points,
// power-up and safe states and saved states, an operating-time counter and
// a case-temperature sensor; no inputs. Modbus only; its first read
// answers its code.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/MainsRelayMaps.h"

class TprBrensa433 : public TprIoModule {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 57;

    explicit TprBrensa433(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return iomodules::map::kBrensa433; }
};
