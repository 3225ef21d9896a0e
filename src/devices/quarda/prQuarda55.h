#pragma once
// Quarda55: a pulse counter whose current and total counts are 64-bit
// reals, its group count, boundaries and set points 32-bit integers, and
// the rest bytes and words; configuration files.

#include "core/nodes/prModel.h"

class TprQuarda55 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 17;

    explicit TprQuarda55(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
