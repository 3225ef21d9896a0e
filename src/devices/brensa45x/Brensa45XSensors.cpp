#include "devices/brensa45x/Brensa45XParts.h"

namespace brensa45x {

const QStringList& SensorTypes()
{
    // The letters of the two copper-constantan and chromel-constantan
    // couples are Latin as the module's own list spells them.
    static const QStringList items = {
        QStringLiteral("Напряжение -75…75 мВ"),
        QStringLiteral("Напряжение 0…50 мВ"),
        QStringLiteral("Напряжение 0…1000 мВ"),
        QStringLiteral("Ток 0…5 мА"),
        QStringLiteral("Ток 0…20 мА"),
        QStringLiteral("Ток 4…20 мА"),
        QStringLiteral("Сопротивление 0…100 Ом"),
        QStringLiteral("Сопротивление 0…250 Ом"),
        QStringLiteral("Сопротивление 0…500 Ом"),
        QStringLiteral("Сопротивление 0…1200 Ом"),
        QStringLiteral("Сопротивление 0…2400 Ом"),
        QStringLiteral("Сопротивление 0…4800 Ом"),
        QStringLiteral("НН(N)-Нихросил/нисил"),
        QStringLiteral("ХА(K)-Хромель/алюмель"),
        QStringLiteral("СС(I)-Сильх/силин"),
        QStringLiteral("ПП(R)-Платина-13% родий/платина"),
        QStringLiteral("ПП(S)-Платина-10% родий/платина"),
        QStringLiteral("ПР(B)-Плат.-30% родий/плат.-6% родий"),
        QStringLiteral("MK(T)-Медь/константан"),
        QStringLiteral("ХК(L)-Хромель/копель"),
        QStringLiteral("XKн(Е)-Хромель/константан"),
        QStringLiteral("ЖК(J)-Железо/константан"),
        QStringLiteral("ВР(А-1)-Вольф.-рений/вольф.-рений"),
        QStringLiteral("ВР(А-2)-Вольф.-рений/вольф.-рений"),
        QStringLiteral("ВР(А-3)-Вольф.-рений/вольф.-рений"),
        QStringLiteral("(C)-Вольф.-рений-5%/вольф.-рений-26%"),
        QStringLiteral("(M)-Никель/никель-молибден-18%"),
        QStringLiteral("(P)-Платинель/платинель"),
        QStringLiteral("Pt100 (W100=1,385)"),
        QStringLiteral("Pt500 (W100=1,385)"),
        QStringLiteral("Pt1000(W100=1,385)"),
        QStringLiteral("Cu100 (W100=1,426)"),
        QStringLiteral("Cu500 (W100=1,426)"),
        QStringLiteral("Cu1000 (W100=1,426)"),
        QStringLiteral("100П (W100=1,391)"),
        QStringLiteral("500П (W100=1,391)"),
        QStringLiteral("1000П (W100=1,391)"),
        QStringLiteral("100М (W100=1,428)"),
        QStringLiteral("500М (W100=1,428)"),
        QStringLiteral("1000М (W100=1,428)"),
        QStringLiteral("ПМТ-2"),
        QStringLiteral("ПМТ-4"),
        QStringLiteral("РК-15"),
        QStringLiteral("РС-20"),
    };
    return items;
}

} // namespace brensa45x
