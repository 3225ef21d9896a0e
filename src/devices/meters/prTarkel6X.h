#pragma once
// The meters' protocol classes, written with the family's pause and saved
// to configuration files.

#include "devices/meters/MetersMap.h"

// Tarkel60, Tarkel61, Tarkel62 and Tarkel63C: one universal measuring input
// on one shared map, and configuration files. The settings pages choose the
// sensor from a list of input types that leaves two codes out.
class TprMeter : public TprModel {
    Q_OBJECT
public:
    TprMeter(std::span<const RegDef> registers, std::span<const char* const> paramNames, QObject* owner);

    // The register that takes the instrument off the bus. It has no key, so
    // only the page's own button reaches it.
    TprDevReg* KillRS485Reg = nullptr;

    // The sensor list's index of an input-type code; -1 for a code the list
    // does not offer.
    static int CodeToIndex(int code);
    // The input-type code of a list index; -1 for no item.
    static int IndexToCode(int index);
    // The number of items in the sensor list.
    static int InputTypeCount();
};

class TprTarkel60 : public TprModelOf<TprMeter, meters::map::kTarkel60, 103> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = meters::mm60;
    explicit TprTarkel60(QObject* owner = nullptr);
};

class TprTarkel61 : public TprModelOf<TprMeter, meters::map::kTarkel61, 104> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = meters::mm61;
    explicit TprTarkel61(QObject* owner = nullptr);
};

class TprTarkel62 : public TprModelOf<TprMeter, meters::map::kTarkel62, 105> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = meters::mm62;
    explicit TprTarkel62(QObject* owner = nullptr);
};

class TprTarkel63C : public TprModelOf<TprMeter, meters::map::kTarkel63C, 102> {
    Q_OBJECT
public:
    static constexpr quint8 kModel = meters::mm63C;
    explicit TprTarkel63C(QObject* owner = nullptr);
};

// Tarkel64: a PID meter-controller with a current output, four comparators,
// four discrete outputs, discrete and virtual inputs, set-point timers and
// loop diagnostics, on a map of its own; configuration files.
class TprTarkel64 : public TprModelOf<TprModel, meters::map::kTarkel64Map, 106> {
    Q_OBJECT
public:
    explicit TprTarkel64(QObject* owner = nullptr);
};
