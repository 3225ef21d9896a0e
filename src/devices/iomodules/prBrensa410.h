#pragma once
// Brensa-410: eight analog inputs for millivolt, current and thermocouple
// signals with cold-junction compensation. A module of revision 17 has an
// extended firmware and saves another parameter list.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/IoModulesMap.h"

class TprBrensa410 : public TprIoModule {
    Q_OBJECT
public:
    // The search reads 200, then this.
    static constexpr int kTypeCode = 202;

    explicit TprBrensa410(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return iomodules::map::kBrensa410; }
};
