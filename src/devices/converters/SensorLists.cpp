/*
 * Supplies the sensor and wiring captions as string lists built afresh on each call, with no
 * shared state; a caller that shows them must keep their order, since an item's position stands
 * for a register value.
 */
#include "devices/converters/SensorLists.h"

namespace converters {

QStringList ResistanceSensors()
{
    // The printed number runs one ahead of the position: "6: Pt100" sits at position 5. Inserting
    // or moving a row shifts the meaning of the rows after it.
    return {
        QStringLiteral("1: Сопротивление"),
        QStringLiteral("2: 100М  (a = 0,00428 /°C)"),
        QStringLiteral("3: 50М  (a = 0,00428 /°C)"),
        QStringLiteral("4: 100П  (a = 0,00391 /°C)"),
        QStringLiteral("5: 50П  (a = 0,00391 /°C)"),
        QStringLiteral("6: Pt100  (a = 0,00385 /°C)"),
        QStringLiteral("7: Pt500  (a = 0,00385 /°C)"),
        QStringLiteral("8: Pt1000  (a = 0,00385 /°C)"),
        QStringLiteral("9: 100Н  (a = 0,00617 /°C)"),
        QStringLiteral("10: 500Н  (a = 0,00617 /°C)"),
        QStringLiteral("11: 1000Н  (a = 0,00617 /°C)"),
        QStringLiteral("12: НСХ пользователя"),
    };
}

QStringList ThermocoupleSensors(bool numbered, bool dashedA3)
{
    // Both spellings of the A-3 row stay at position 12, so dashedA3 changes the text and not the
    // value.
    const QStringList names = {
        QStringLiteral("Напряжение"),
        QStringLiteral("ХА(K) -  Хромель-алюмель"),
        QStringLiteral("ХК(L) - Хромель-копель"),
        QStringLiteral("НН(N) - Нихросил-нисил"),
        QStringLiteral("ЖК(J) - Железо-константан"),
        QStringLiteral("ПП(S) - Платина-10% Родий/Платина"),
        QStringLiteral("ПП(R) - Платина-13% Родий/Платина"),
        QStringLiteral("ПР(B) - Платина-30% Родий/Платина-6% Родий"),
        QStringLiteral("MK(T) - Медь/константан"),
        QStringLiteral("XKн(Е) - Хромель/константан"),
        QStringLiteral("ВР(А-1) - Вольфрам-рений"),
        QStringLiteral("ВР(А-2) - Вольфрам-рений"),
        dashedA3 ? QStringLiteral("ВР(А-3) - Вольфрам-рений") : QStringLiteral("ВР(А-3) Вольфрам-рений"),
        QStringLiteral("РС-20"),
        QStringLiteral("НСХ пользователя"),
    };
    if (!numbered)
        return names;
    QStringList items;
    // The name is filled in last, so the percent sign in "Платина-10% Родий" is not searched for
    // place markers. Position 1 becomes "2: ХА(K) - ...".
    for (int i = 0; i < names.size(); ++i)
        items << QStringLiteral("%1: %2").arg(i + 1).arg(names[i]);
    return items;
}

QStringList WiringSchemes()
{
    return {QStringLiteral("Двухпроводная"), QStringLiteral("Трехпроводная"), QStringLiteral("Четырехпроводная")};
}

} // namespace converters
