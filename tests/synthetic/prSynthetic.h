#pragma once
// The synthetic instrument's protocol class: its map, its write pause and
// configuration files.

#include "core/nodes/prModel.h"

class TprSynthetic : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 240;

    explicit TprSynthetic(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
