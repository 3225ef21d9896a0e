#include "devices/meters/MetersParts.h"

using namespace page;

namespace meters {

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

QStringList SensorList(const QString& sign)
{
    return QStringList{QStringLiteral("Напряжение 0 ... ") + sign + QStringLiteral("50 мВ"),
                       QStringLiteral("Напряжение 0 ... ") + sign + QStringLiteral("1000 мВ"),
                       QStringLiteral("Ток 0 ... 5 мА"),
                       QStringLiteral("Ток 0 ... 20 мА"),
                       QStringLiteral("Ток 4 ... 20 мА"),
                       QStringLiteral("Сопротивление 0 ... 500 Ом")}
           + kSensorTail;
}

DisplayDecl Display(TabSheet& tab, const char* key, const char* name, const QString& label, Format format, int help)
{
    return tab.read(QString::fromLatin1(key)).display(name, label, std::move(format)).help(help);
}

ChoiceDecl Choice(TabSheet& tab, const char* key, const char* name, const QString& label, const QStringList& items,
                  int help)
{
    return tab.read(QString::fromLatin1(key)).choice(name, label, items, Offset(0)).help(help);
}

EntryDecl Decimal(TabSheet& tab, const char* key, const char* name, const QString& label, int help, double low,
                  double high, int decimals)
{
    return tab.read(QString::fromLatin1(key))
        .input(name, label, DecimalRange(low, high), Fixed(decimals))
        .maxLength(kEntryLength)
        .focus(Focus::Frozen)
        .help(help);
}

EntryDecl Integer(TabSheet& tab, const char* key, const char* name, const QString& label, int low, int high, Sent sent,
                  int help)
{
    EntryDecl entry = tab.read(QString::fromLatin1(key))
                          .input(name, label, IntRange(low, high))
                          .maxLength(kEntryLength)
                          .focus(Focus::Frozen)
                          .help(help);
    if (sent == Sent::AsInteger)
        entry.writes(write::AsInteger{});
    return entry;
}

} // namespace meters
