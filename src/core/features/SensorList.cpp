#include "core/features/SensorList.h"

namespace page {

const QStringList& PageSensors()
{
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

namespace {

// clang-format off
const QStringList kSensorTail = {
    QStringLiteral("Хромель-алюмель ХА(K)"), QStringLiteral("Хромель-копель ХК(L)"),
    QStringLiteral("Нихросил-нисил НН(N)"), QStringLiteral("Железо-константан ЖК(J)"),
    QStringLiteral("Платина-10% Родий/Платина ПП(S)"), QStringLiteral("Платина-13% Родий/Платина ПП(R)"),
    QStringLiteral("Платина-30% Родий/Платина-6% Родий ПР(B)"), QStringLiteral("Медь/константан MK(T)"),
    QStringLiteral("Хромель/константан XKн(Е)"), QStringLiteral("Вольфрам-рений ВР(А-1)"),
    QStringLiteral("Вольфрам-рений ВР(А-2)"), QStringLiteral("Вольфрам-рений ВР(А-3)"), QStringLiteral("100М"),
    QStringLiteral("50М"), QStringLiteral("100П"), QStringLiteral("50П"), QStringLiteral("Pt 100"),
    QStringLiteral("ПМТ-2"), QStringLiteral("ПМТ-4"), QStringLiteral("РК-15"), QStringLiteral("РС-20")};
// clang-format on

} // namespace

QStringList InputTypes(const QString& sign)
{
    return QStringList{QStringLiteral("Напряжение 0 ... ") + sign + QStringLiteral("50 мВ"),
                       QStringLiteral("Напряжение 0 ... ") + sign + QStringLiteral("1000 мВ"),
                       QStringLiteral("Ток 0 ... 5 мА"),
                       QStringLiteral("Ток 0 ... 20 мА"),
                       QStringLiteral("Ток 4 ... 20 мА"),
                       QStringLiteral("Сопротивление 0 ... 500 Ом")}
           + kSensorTail;
}

} // namespace page
