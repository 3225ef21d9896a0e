#include "devices/meters/MetersParts.h"

using namespace page;

namespace meters {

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
