#pragma once
// Brensa-411: two analog outputs of current or voltage. It answers the
// search as 200 and gives its own code in the second read, and has no
// firmware variants.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/Brensa411Map.h"

class TprBrensa411 : public TprIoModule {
    Q_OBJECT
public:
    // The search reads 200, then this.
    static constexpr int kTypeCode = 204;

    explicit TprBrensa411(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return iomodules::map::kBrensa411; }
};
