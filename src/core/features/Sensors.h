#pragma once
// The sensors the instruments measure with, each once under its usual
// name: the unified signals and plain ranges, the thermocouples (a
// designation and the metals of the couple), the resistance thermometers
// (with their temperature coefficient) and the pyrometers. A family's list
// is its own codes in its own order, each naming a sensor of this table,
// spelt the way the family's documents spell them: a form for the
// thermocouples and one for the resistance thermometers, its ellipsis in
// ranges, and an override for each item its documents spell otherwise.

#include <QStringList>

#include <span>

namespace sensor {

enum class Id : unsigned char {
    // Plain kinds, whose range the instrument asks for apart.
    Voltage,
    Resistance,
    UserCurve,
    // Unified signals and resistance ranges.
    Voltage75,
    Voltage50,
    Voltage1000,
    Current5,
    Current20,
    Current4To20,
    Resistance100,
    Resistance250,
    Resistance500,
    Resistance1200,
    Resistance2400,
    Resistance4800,
    // Thermocouples.
    K,
    L,
    N,
    J,
    S,
    R,
    B,
    T,
    E,
    A1,
    A2,
    A3,
    C,
    M,
    P,
    I,
    // Resistance thermometers.
    Copper100M,
    Copper50M,
    Copper500M,
    Copper1000M,
    Platinum100P,
    Platinum50P,
    Platinum500P,
    Platinum1000P,
    Pt100,
    Pt500,
    Pt1000,
    Cu100,
    Cu500,
    Cu1000,
    Nickel100,
    Nickel500,
    Nickel1000,
    // Radiation pyrometers.
    Pmt2,
    Pmt4,
    Rk15,
    Rs20,
};

// How a thermocouple's designation and its couple stand in an item.
enum class CoupleForm : unsigned char {
    Dashed,     // ХА(K) - Хромель-алюмель
    Hyphenated, // ХА(K)-Хромель-алюмель
    NameFirst,  // Хромель-алюмель ХА(K)
};

// What follows a resistance thermometer's name in an item.
enum class CoefficientForm : unsigned char {
    None,      // 100М
    W100,      // 100М (W100=1,428)
    Alpha,     // 100М (0,00428)
    AlphaUnit, // 100М  (a = 0,00428 /°C)
};

// An item a family's documents spell otherwise, byte for byte.
struct Override {
    Id id;
    const char* text;
};

struct Spelling {
    CoupleForm couples = CoupleForm::Dashed;
    CoefficientForm coefficients = CoefficientForm::None;
    // Between the bounds of a range.
    const char* ellipsis = "…";
    std::span<const Override> overrides = {};
};

// The sensor as the family spells it.
QString Name(Id id, const Spelling& spelling = {});

// The family's list: its sensors in the order of their codes.
QStringList Names(std::span<const Id> ids, const Spelling& spelling = {});

// The same list, each item after its code from `first` on ("2: 100М").
QStringList NumberedNames(std::span<const Id> ids, const Spelling& spelling, int first = 1);

} // namespace sensor
