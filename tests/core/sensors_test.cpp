// The one table of sensor names and the ways the families spell it.

#include "core/features/Sensors.h"

#include <gtest/gtest.h>

using sensor::Id;

TEST(SensorNames, EachKindOfSensorTakesTheFamilysForm)
{
    // A field not named in a row keeps its default, so {} is the plain spelling. Couples, for
    // example, then read code, spaced hyphen, name, and ranges use the single character "…".
    const struct {
        Id id;
        sensor::Spelling spelling;
        const char* name;
    } cases[] = {
        {Id::K, {}, "ХА(K) - Хромель-алюмель"},
        {Id::K, {.couples = sensor::CoupleForm::Hyphenated}, "ХА(K)-Хромель-алюмель"},
        {Id::K, {.couples = sensor::CoupleForm::NameFirst}, "Хромель-алюмель ХА(K)"},
        {Id::C, {.couples = sensor::CoupleForm::Hyphenated}, "(C)-Вольф.-рений5%/вольф.-рений26%"},
        {Id::Pt100, {}, "Pt100"},
        {Id::Copper100M, {.coefficients = sensor::CoefficientForm::W100}, "100М (W100=1,428)"},
        {Id::Platinum50P, {.coefficients = sensor::CoefficientForm::Alpha}, "50П (0,00391)"},
        {Id::Nickel1000, {.coefficients = sensor::CoefficientForm::AlphaUnit}, "1000Н  (a = 0,00617 /°C)"},
        {Id::Current4To20, {}, "Ток 4…20 мА"},
        {Id::Voltage75, {.ellipsis = "..."}, "Напряжение -75...75 мВ"},
        {Id::Resistance500, {.ellipsis = " ... "}, "Сопротивление 0 ... 500 Ом"},
        // The forms of the couples and the thermometers leave the others be.
        {Id::Rs20, {.couples = sensor::CoupleForm::NameFirst, .coefficients = sensor::CoefficientForm::W100}, "РС-20"},
        {Id::UserCurve, {.ellipsis = "..."}, "НСХ пользователя"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sensor::Name(c.id, c.spelling), QString::fromUtf8(c.name));
    }
}

// Overrides are looked up by sensor: K and Pt100 take the family's text as it stands, double space
// included, and no coefficient is added to it. Pt500 has no override and still gets its W100 form.
TEST(SensorNames, AFamilysOwnSpellingWinsOnlyForItsSensors)
{
    constexpr sensor::Override own[] = {{Id::K, "ХА(K) -  Хромель-алюмель"}, {Id::Pt100, "Pt 100"}};
    // The result follows the order of this list, not that of the overrides.
    constexpr Id ids[] = {Id::Voltage, Id::K, Id::L, Id::Pt100, Id::Pt500};
    const sensor::Spelling spelling{.coefficients = sensor::CoefficientForm::W100, .overrides = own};
    EXPECT_EQ(sensor::Names(ids, spelling), (QStringList{"Напряжение", "ХА(K) -  Хромель-алюмель",
                                                         "ХК(L) - Хромель-копель", "Pt 100", "Pt500 (W100=1,385)"}));
    // Numbering starts at 1 unless told otherwise, so the item at index 3 is "4:". With a start of
    // 0 the first item is "0:".
    EXPECT_EQ(sensor::NumberedNames(ids, spelling).at(3), QStringLiteral("4: Pt 100"));
    EXPECT_EQ(sensor::NumberedNames(ids, spelling, 0).first(), QStringLiteral("0: Напряжение"));
    // No sensors give an empty list, even though the spelling carries overrides.
    EXPECT_TRUE(sensor::Names({}, spelling).isEmpty());
}
