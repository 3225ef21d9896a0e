#include "devices/meters/MetersParts.h"

using namespace page;

namespace meters {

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
