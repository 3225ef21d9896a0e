/*
 * Holds two fixed sensor lists and turns them into item texts through the shared sensor table. A
 * sensor's position in a list is its code, so the order of either array must not change. The first
 * list is spelt once and kept, while the input types are spelt anew at each call because the sign
 * varies.
 */
#include "core/features/SensorList.h"

#include "core/features/Sensors.h"

namespace page {

namespace {

using sensor::Id;

// clang-format off
constexpr Id kPageSensors[] = {
    Id::Voltage50, Id::Voltage1000, Id::Current5, Id::Current20, Id::Current4To20,
    Id::Resistance100, Id::Resistance250, Id::Resistance500,
    Id::K, Id::L, Id::N, Id::J, Id::S, Id::R, Id::B, Id::T, Id::E, Id::A1, Id::A2, Id::A3,
    Id::Copper100M, Id::Copper50M, Id::Platinum100P, Id::Platinum50P, Id::Pt100,
    Id::Pmt2, Id::Pmt4, Id::Rk15, Id::Rs20,
};

constexpr sensor::Override kPageSpelling[] = {
    {Id::K, "ХА(K) -  Хромель-алюмель"},
};

// Without the 100 and 250 Ohm ranges, codes from Resistance500 on are two lower than in
// kPageSensors: 5 here, 7 there. The two voltages must stay first, since InputTypes signs items 0
// and 1 by index.
constexpr Id kInputTypes[] = {
    Id::Voltage50, Id::Voltage1000, Id::Current5, Id::Current20, Id::Current4To20, Id::Resistance500,
    Id::K, Id::L, Id::N, Id::J, Id::S, Id::R, Id::B, Id::T, Id::E, Id::A1, Id::A2, Id::A3,
    Id::Copper100M, Id::Copper50M, Id::Platinum100P, Id::Platinum50P, Id::Pt100,
    Id::Pmt2, Id::Pmt4, Id::Rk15, Id::Rs20,
};

constexpr sensor::Override kInputTypeSpelling[] = {
    {Id::S, "Платина-10% Родий/Платина ПП(S)"},
    {Id::R, "Платина-13% Родий/Платина ПП(R)"},
    {Id::B, "Платина-30% Родий/Платина-6% Родий ПР(B)"},
    {Id::Pt100, "Pt 100"},
};
// clang-format on

} // namespace

std::span<const sensor::Id> PageSensorIds() { return kPageSensors; }

const QStringList& PageSensors()
{
    static const QStringList items = sensor::Names(kPageSensors, {.overrides = kPageSpelling});
    return items;
}

QStringList InputTypes(const QString& sign)
{
    // With sign "+", "0…50 мВ" is spelt "0 ... 50 мВ" and then becomes "0 ... +50 мВ"; an empty
    // sign leaves it as spelt.
    QStringList items = sensor::Names(
        kInputTypes, {.couples = sensor::CoupleForm::NameFirst, .ellipsis = " ... ", .overrides = kInputTypeSpelling});
    // The two voltage ranges, whose upper bounds the meter may sign.
    for (const qsizetype voltage : {0, 1})
        items[voltage].replace(QStringLiteral("... "), QStringLiteral("... ") + sign);
    return items;
}

} // namespace page
