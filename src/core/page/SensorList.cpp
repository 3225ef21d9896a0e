/*
 * Builds the sensor names once, on the first call, and hands the same list to every caller. The
 * order of the entries is the data: a name's position is its type number, so 100М, at position 20,
 * stands for type 20.
 */
#include "core/page/SensorList.h"

namespace page {

const QStringList& PageSensors()
{
    // An entry added, dropped or moved in the middle shifts the numbers after it: without one of
    // the three ВР entries, 100М would answer to 19.
    static const QStringList items = {
        QStringLiteral("Напряжение 0…50 мВ"),
        QStringLiteral("Напряжение 0…1000 мВ"),
        QStringLiteral("Ток 0…5 мА"),
        QStringLiteral("Ток 0…20 мА"),
        QStringLiteral("Ток 4…20 мА"),
        QStringLiteral("Сопротивление 0…100 Ом"),
        QStringLiteral("Сопротивление 0…250 Ом"),
        QStringLiteral("Сопротивление 0…500 Ом"),
        QStringLiteral("ХА(K) -  Хромель-алюмель"),
        QStringLiteral("ХК(L) - Хромель-копель"),
        QStringLiteral("НН(N) - Нихросил-нисил"),
        QStringLiteral("ЖК(J) - Железо-константан"),
        QStringLiteral("ПП(S) - Платина10% Родий/Платина"),
        QStringLiteral("ПП(R) - Платина13% Родий/Платина"),
        QStringLiteral("ПР(B) - Плат.30% Родий/Плат.6% Родий"),
        QStringLiteral("MK(T) - Медь/константан"),
        QStringLiteral("XKн(Е) - Хромель/константан"),
        QStringLiteral("ВР(А-1) - Вольфрам-рений"),
        QStringLiteral("ВР(А-2) - Вольфрам-рений"),
        QStringLiteral("ВР(А-3) - Вольфрам-рений"),
        QStringLiteral("100М"),
        QStringLiteral("50М"),
        QStringLiteral("100П"),
        QStringLiteral("50П"),
        QStringLiteral("Pt100"),
        QStringLiteral("ПМТ-2"),
        QStringLiteral("ПМТ-4"),
        QStringLiteral("РК-15"),
        QStringLiteral("РС-20"),
    };
    return items;
}

} // namespace page
