/*
 * Keeps the module's sensor types as a constant array of ids and turns them into display names
 * through sensor::Names, which gets the general spelling forms together with a table of the
 * module's own spellings. The array and the table are fixed at compile time; the string list is
 * made from them at the first call of SensorTypes and shared by every later one.
 */
#include "devices/brensa45x/Brensa45XParts.h"

#include "core/features/Sensors.h"

namespace brensa45x {

namespace {

using sensor::Id;

// clang-format off
constexpr Id kSensors[] = {
    Id::Voltage75, Id::Voltage50, Id::Voltage1000, Id::Current5, Id::Current20, Id::Current4To20,
    Id::Resistance100, Id::Resistance250, Id::Resistance500,
    Id::Resistance1200, Id::Resistance2400, Id::Resistance4800,
    Id::N, Id::K, Id::I, Id::R, Id::S, Id::B, Id::T, Id::L, Id::E, Id::J, Id::A1, Id::A2, Id::A3, Id::C, Id::M, Id::P,
    Id::Pt100, Id::Pt500, Id::Pt1000, Id::Cu100, Id::Cu500, Id::Cu1000,
    Id::Platinum100P, Id::Platinum500P, Id::Platinum1000P, Id::Copper100M, Id::Copper500M, Id::Copper1000M,
    Id::Pmt2, Id::Pmt4, Id::Rk15, Id::Rs20,
};

// The module's own list writes the couples' metals apart with a slash.
constexpr sensor::Override kSpelling[] = {
    {Id::N, "НН(N)-Нихросил/нисил"},
    {Id::K, "ХА(K)-Хромель/алюмель"},
    {Id::R, "ПП(R)-Платина-13% родий/платина"},
    {Id::S, "ПП(S)-Платина-10% родий/платина"},
    {Id::B, "ПР(B)-Плат.-30% родий/плат.-6% родий"},
    {Id::L, "ХК(L)-Хромель/копель"},
    {Id::J, "ЖК(J)-Железо/константан"},
    {Id::A1, "ВР(А-1)-Вольф.-рений/вольф.-рений"},
    {Id::A2, "ВР(А-2)-Вольф.-рений/вольф.-рений"},
    {Id::A3, "ВР(А-3)-Вольф.-рений/вольф.-рений"},
    {Id::C, "(C)-Вольф.-рений-5%/вольф.-рений-26%"},
    {Id::M, "(M)-Никель/никель-молибден-18%"},
    {Id::Pt1000, "Pt1000(W100=1,385)"},
};
// clang-format on

} // namespace

// Hands out a reference to the one list, which lives until the program ends, so a caller may hold
// on to it without copying.
const QStringList& SensorTypes()
{
    // A static local is initialised once, even when threads meet at the first call.
    static const QStringList items = sensor::Names(kSensors, {.couples = sensor::CoupleForm::Hyphenated,
                                                              .coefficients = sensor::CoefficientForm::W100,
                                                              .overrides = kSpelling});
    return items;
}

} // namespace brensa45x
