#pragma once
// The Quarda timers and counters: one table-driven model each, written with
// the family's pause and saved to configuration files.

#include "core/nodes/prModel.h"

// Quarda50: a one-channel time relay running a diagram of up to 99
// intervals. Its holding registers sit 8 above their Modbus numbers on
// Kelvo, and the running flag far from its input register, so the two
// numberings are kept apart in the map; configuration files.
class TprQuarda50 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 10;
    static constexpr int kSetPoints = 99;

    explicit TprQuarda50(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};

// Quarda51: a pulse counter with three counters, two comparators and three
// virtual inputs; every register is a signed integer whose Kelvo index is
// its Modbus number; configuration files.
class TprQuarda51 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 11;

    explicit TprQuarda51(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};

// Quarda52: a two-channel pulse counter, each channel with its own count,
// scale, comparator and output, and one disable input for both; every
// register is a signed integer whose Kelvo index is its Modbus number;
// configuration files.
class TprQuarda52 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 13;

    explicit TprQuarda52(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};

// Quarda53: a tachometer and flow meter in two variants (one relay and a
// current output, or two relays); every register is a signed integer whose
// Kelvo index is its Modbus number; configuration files.
class TprQuarda53 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 14;

    explicit TprQuarda53(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};

// Quarda54: a reversible counter, the Quarda51 with two count inputs that an
// operating mode combines, each with its own edge, divider and multiplier,
// and two reset inputs; every register is a signed integer whose Kelvo
// index is its Modbus number; configuration files.
class TprQuarda54 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 16;

    explicit TprQuarda54(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};

// Quarda55: a pulse counter whose current and total counts are 64-bit
// reals, its group count, boundaries and set points 32-bit integers, and
// the rest bytes and words; configuration files.
class TprQuarda55 : public TprModel {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 17;

    explicit TprQuarda55(QObject* owner = nullptr);

    static std::span<const RegDef> Registers();
};
