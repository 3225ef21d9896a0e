#include "devices/meters/MetersParts.h"

using namespace page;

namespace meters {

namespace {

const QStringList kSensorTail = {
    QStringLiteral("Хромель-алюмель ХА(K)"), QStringLiteral("Хромель-копель ХК(L)"),
    QStringLiteral("Нихросил-нисил НН(N)"), QStringLiteral("Железо-константан ЖК(J)"),
    QStringLiteral("Платина-10% Родий/Платина ПП(S)"), QStringLiteral("Платина-13% Родий/Платина ПП(R)"),
    QStringLiteral("Платина-30% Родий/Платина-6% Родий ПР(B)"), QStringLiteral("Медь/константан MK(T)"),
    QStringLiteral("Хромель/константан XKн(Е)"), QStringLiteral("Вольфрам-рений ВР(А-1)"),
    QStringLiteral("Вольфрам-рений ВР(А-2)"), QStringLiteral("Вольфрам-рений ВР(А-3)"), QStringLiteral("100М"),
    QStringLiteral("50М"), QStringLiteral("100П"), QStringLiteral("50П"), QStringLiteral("Pt 100"),
    QStringLiteral("ПМТ-2"), QStringLiteral("ПМТ-4"), QStringLiteral("РК-15"), QStringLiteral("РС-20")};

} // namespace

QStringList SensorList(const QString& sign)
{
    return QStringList{QStringLiteral("Напряжение 0 ... ") + sign + QStringLiteral("50 мВ"),
                       QStringLiteral("Напряжение 0 ... ") + sign + QStringLiteral("1000 мВ"), QStringLiteral("Ток 0 ... 5 мА"),
                       QStringLiteral("Ток 0 ... 20 мА"), QStringLiteral("Ток 4 ... 20 мА"),
                       QStringLiteral("Сопротивление 0 ... 500 Ом")}
           + kSensorTail;
}

ReadBuilder Display(TabSheet& tab, const char* key, const char* name, const QString& label, Format format, int help)
{
    ReadBuilder b = tab.read(QString::fromLatin1(key));
    b.display(name, label, std::move(format)).help(help);
    return b;
}

ReadBuilder Choice(TabSheet& tab, const char* key, const char* name, const QString& label, const QStringList& items,
                   int help)
{
    ReadBuilder b = tab.read(QString::fromLatin1(key));
    b.choice(name, label, items, Offset(0)).help(help);
    return b;
}

ReadBuilder Decimal(TabSheet& tab, const char* key, const char* name, const QString& label, int help, double low,
                    double high, int decimals)
{
    ReadBuilder b = tab.read(QString::fromLatin1(key));
    b.input(name, label, DecimalRange(low, high), Fixed(decimals)).maxLength(kEntryLength).focusFirst().help(help);
    return b;
}

ReadBuilder Integer(TabSheet& tab, const char* key, const char* name, const QString& label, int low, int high,
                    Sent sent, int help)
{
    ReadBuilder b = tab.read(QString::fromLatin1(key));
    b.input(name, label, IntRange(low, high)).maxLength(kEntryLength).focusFirst().help(help);
    if (sent == Sent::AsInteger)
        b.writesInteger();
    return b;
}

} // namespace meters
