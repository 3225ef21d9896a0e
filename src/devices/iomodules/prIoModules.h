#pragma once
// The protocol classes of the analog and mains I/O modules, each the
// modules' common node over its own map.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/Brensa411Map.h"
#include "devices/iomodules/Brensa412Map.h"
#include "devices/iomodules/IoModulesMap.h"
#include "devices/iomodules/MainsMaps.h"
#include "devices/iomodules/MainsRelayMaps.h"

// Brensa-410: eight analog inputs for millivolt, current and thermocouple
// signals with cold-junction compensation. A module of revision 17 has an
// extended firmware and saves another parameter list. The search reads
// 200, then its type code (as for the Brensa-411, -412 and -413).
class TprBrensa410 : public TprModelOf<TprIoModule, iomodules::map::kBrensa410, 202> {
    Q_OBJECT
public:
    explicit TprBrensa410(QObject* owner = nullptr);
};

// Brensa-411: two analog outputs of current or voltage. It answers the
// search as 200 and gives its own code in the second read, and has no
// firmware variants.
class TprBrensa411 : public TprModelOf<TprIoModule, iomodules::map::kBrensa411, 204> {
    Q_OBJECT
public:
    explicit TprBrensa411(QObject* owner = nullptr);
};

// Brensa-412: three resistance-thermometer inputs, each a resistance range
// or a thermometer characteristic, with its own priority and filter.
class TprBrensa412 : public TprModelOf<TprIoModule, iomodules::map::kBrensa412, 205> {
    Q_OBJECT
public:
    explicit TprBrensa412(QObject* owner = nullptr);
};

// Brensa-413: eight current and voltage inputs, each of fourteen ranges,
// switched off or polled by priority, filtered and scaled, with a sensor
// break and the range's bounds flagged per input.
class TprBrensa413 : public TprModelOf<TprIoModule, iomodules::map::kBrensa413, 206> {
    Q_OBJECT
public:
    explicit TprBrensa413(QObject* owner = nullptr);
};

// Brensa-430: twelve mains-voltage inputs and the twelve functional inputs
// the module computes from them, four relay outputs, an operating-time
// counter and a case-temperature sensor. Modbus only; its first read
// answers its code, and it has no firmware variants.
class TprBrensa430 : public TprModelOf<TprIoModule, iomodules::map::kBrensa430, 54> {
    Q_OBJECT
public:
    explicit TprBrensa430(QObject* owner = nullptr);
};

// Brensa-431: eight mains-voltage inputs in four groups of two and the eight
// functional inputs the module computes from them, four relay outputs, an
// operating-time counter and a case-temperature sensor. Modbus only; its
// first read answers its code.
class TprBrensa431 : public TprModelOf<TprIoModule, iomodules::map::kBrensa431, 55> {
    Q_OBJECT
public:
    explicit TprBrensa431(QObject* owner = nullptr);
};

// Brensa-432: eight mains-voltage inputs in four groups of two and the eight
// functional inputs the module computes from them, no outputs, an
// operating-time counter and a case-temperature sensor. Modbus only; its
// first read answers its code.
class TprBrensa432 : public TprModelOf<TprIoModule, iomodules::map::kBrensa432, 56> {
    Q_OBJECT
public:
    explicit TprBrensa432(QObject* owner = nullptr);
};

// Brensa-433: eight relay outputs with their timing, power set points,
// power-up and safe states and saved states, an operating-time counter and
// a case-temperature sensor; no inputs. Modbus only; its first read
// answers its code.
class TprBrensa433 : public TprModelOf<TprIoModule, iomodules::map::kBrensa433, 57> {
    Q_OBJECT
public:
    explicit TprBrensa433(QObject* owner = nullptr);
};

// Brensa-434: sixteen relay outputs with their timing, power set points,
// power-up and safe states and saved states, an operating-time counter and
// a case-temperature sensor; no inputs. Modbus only; its first read
// answers its code.
class TprBrensa434 : public TprModelOf<TprIoModule, iomodules::map::kBrensa434, 58> {
    Q_OBJECT
public:
    explicit TprBrensa434(QObject* owner = nullptr);
};
