/*
 * Keeps one constant table of sensors and spells any of them in the form a caller's Spelling asks
 * for. Name looks for an override first, then takes the table row whose index is the sensor's id
 * and picks the form from the fields that row fills in. Names applies this to a whole list, and
 * NumberedNames puts codes in front of the result. The table never changes at run time, and its
 * order is checked when the code is compiled.
 */
#include "core/features/Sensors.h"

#include <algorithm>
#include <iterator>

namespace sensor {

namespace {

// A thermocouple has a designation and its couple; a resistance
// thermometer its name and coefficients (α and W100); any other sensor
// only its name.
struct Entry {
    // Read only by the order check below; Name finds a row by its index and does not compare ids.
    Id id;
    // Null for all but thermocouples; Name tests this first to choose the couple form.
    const char* designation;
    const char* name;
    // Non-null marks a resistance thermometer, and such a row must fill in w100 too, since
    // Thermometer may read either. Both are finished text with a decimal comma, not numbers.
    const char* alpha = nullptr;
    const char* w100 = nullptr;
};

// clang-format off
constexpr Entry kTable[] = {
    {Id::Voltage, nullptr, "Напряжение"},
    {Id::Resistance, nullptr, "Сопротивление"},
    {Id::UserCurve, nullptr, "НСХ пользователя"},

    {Id::Voltage75, nullptr, "Напряжение -75…75 мВ"},
    {Id::Voltage50, nullptr, "Напряжение 0…50 мВ"},
    {Id::Voltage1000, nullptr, "Напряжение 0…1000 мВ"},
    {Id::Current5, nullptr, "Ток 0…5 мА"},
    {Id::Current20, nullptr, "Ток 0…20 мА"},
    {Id::Current4To20, nullptr, "Ток 4…20 мА"},
    {Id::Resistance100, nullptr, "Сопротивление 0…100 Ом"},
    {Id::Resistance250, nullptr, "Сопротивление 0…250 Ом"},
    {Id::Resistance500, nullptr, "Сопротивление 0…500 Ом"},
    {Id::Resistance1200, nullptr, "Сопротивление 0…1200 Ом"},
    {Id::Resistance2400, nullptr, "Сопротивление 0…2400 Ом"},
    {Id::Resistance4800, nullptr, "Сопротивление 0…4800 Ом"},

    // The letters of the copper-constantan and chromel-constantan couples
    // are Latin but the last, as the instruments spell them.
    {Id::K, "ХА(K)", "Хромель-алюмель"},
    {Id::L, "ХК(L)", "Хромель-копель"},
    {Id::N, "НН(N)", "Нихросил-нисил"},
    {Id::J, "ЖК(J)", "Железо-константан"},
    {Id::S, "ПП(S)", "Платина10% Родий/Платина"},
    {Id::R, "ПП(R)", "Платина13% Родий/Платина"},
    {Id::B, "ПР(B)", "Плат.30% Родий/Плат.6% Родий"},
    {Id::T, "MK(T)", "Медь/константан"},
    {Id::E, "XKн(Е)", "Хромель/константан"},
    {Id::A1, "ВР(А-1)", "Вольфрам-рений"},
    {Id::A2, "ВР(А-2)", "Вольфрам-рений"},
    {Id::A3, "ВР(А-3)", "Вольфрам-рений"},
    {Id::C, "(C)", "Вольф.-рений5%/вольф.-рений26%"},
    {Id::M, "(M)", "Никель/никель-молибден18%"},
    {Id::P, "(P)", "Платинель/платинель"},
    {Id::I, "СС(I)", "Сильх/силин"},

    {Id::Copper100M, nullptr, "100М", "0,00428", "1,428"},
    {Id::Copper50M, nullptr, "50М", "0,00428", "1,428"},
    {Id::Copper500M, nullptr, "500М", "0,00428", "1,428"},
    {Id::Copper1000M, nullptr, "1000М", "0,00428", "1,428"},
    {Id::Platinum100P, nullptr, "100П", "0,00391", "1,391"},
    {Id::Platinum50P, nullptr, "50П", "0,00391", "1,391"},
    {Id::Platinum500P, nullptr, "500П", "0,00391", "1,391"},
    {Id::Platinum1000P, nullptr, "1000П", "0,00391", "1,391"},
    {Id::Pt100, nullptr, "Pt100", "0,00385", "1,385"},
    {Id::Pt500, nullptr, "Pt500", "0,00385", "1,385"},
    {Id::Pt1000, nullptr, "Pt1000", "0,00385", "1,385"},
    {Id::Cu100, nullptr, "Cu100", "0,00426", "1,426"},
    {Id::Cu500, nullptr, "Cu500", "0,00426", "1,426"},
    {Id::Cu1000, nullptr, "Cu1000", "0,00426", "1,426"},
    {Id::Nickel100, nullptr, "100Н", "0,00617", "1,617"},
    {Id::Nickel500, nullptr, "500Н", "0,00617", "1,617"},
    {Id::Nickel1000, nullptr, "1000Н", "0,00617", "1,617"},

    {Id::Pmt2, nullptr, "ПМТ-2"},
    {Id::Pmt4, nullptr, "ПМТ-4"},
    {Id::Rk15, nullptr, "РК-15"},
    {Id::Rs20, nullptr, "РС-20"},
};
// clang-format on

constexpr bool inOrder()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    return true;
}
// A new sensor needs its enumerator and its row at the same position, or the build stops here. One
// added after Rs20 also means naming the new last id in this condition.
static_assert(inOrder() && std::size(kTable) == static_cast<std::size_t>(Id::Rs20) + 1,
              "the sensor table holds each sensor once, in the order of its ids");

QString Couple(const Entry& e, CoupleForm form)
{
    const QString designation = QString::fromUtf8(e.designation);
    const QString name = QString::fromUtf8(e.name);
    switch (form) {
    case CoupleForm::Dashed:
        return designation + QStringLiteral(" - ") + name;
    case CoupleForm::Hyphenated:
        return designation + QLatin1Char('-') + name;
    case CoupleForm::NameFirst:
        break;
    }
    // NameFirst leaves the switch to end here, so the function returns a text on every path.
    return name + QLatin1Char(' ') + designation;
}

QString Thermometer(const Entry& e, CoefficientForm form)
{
    QString name = QString::fromUtf8(e.name);
    switch (form) {
    case CoefficientForm::None:
        break;
    case CoefficientForm::W100:
        return name + QStringLiteral(" (W100=%1)").arg(QString::fromUtf8(e.w100));
    case CoefficientForm::Alpha:
        return name + QStringLiteral(" (%1)").arg(QString::fromUtf8(e.alpha));
    case CoefficientForm::AlphaUnit:
        return name + QStringLiteral("  (a = %1 /°C)").arg(QString::fromUtf8(e.alpha));
    }
    // Reached for None, which shows the bare name: 100М, where W100 would give "100М
    // (W100=1,428)".
    return name;
}

} // namespace

QString Name(Id id, const Spelling& spelling)
{
    // The first override with this id wins, and its text is returned as it stands: neither the
    // forms nor the ellipsis of the spelling touch it.
    const auto own = std::find_if(spelling.overrides.begin(), spelling.overrides.end(),
                                  [id](const Override& o) { return o.id == id; });
    if (own != spelling.overrides.end())
        return QString::fromUtf8(own->text);
    // The id is the index with no search, which relies on the order asserted above; id must be one
    // of the enumerators.
    const Entry& e = kTable[static_cast<std::size_t>(id)];
    if (e.designation)
        return Couple(e, spelling.couples);
    if (e.alpha)
        return Thermometer(e, spelling.coefficients);
    // Only the range mark is replaced: with " ... " the name "Ток 4…20 мА" becomes "Ток 4 ... 20
    // мА", while "РК-15" has no mark and stays unchanged.
    return QString::fromUtf8(e.name).replace(QStringLiteral("…"), QString::fromUtf8(spelling.ellipsis));
}

QStringList Names(std::span<const Id> ids, const Spelling& spelling)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(ids.size()));
    for (const Id id : ids)
        items << Name(id, spelling);
    return items;
}

QStringList NumberedNames(std::span<const Id> ids, const Spelling& spelling, int first)
{
    QStringList items = Names(ids, spelling);
    // The code is first plus the position, so with first 1 the second item gets "2: ". The name is
    // put in last, so a percent sign in it cannot be taken for a place marker.
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = QStringLiteral("%1: %2").arg(first + static_cast<int>(i)).arg(items[i]);
    return items;
}

} // namespace sensor
