/*
 * Builds declarations on a page's TabSheet and the lists those declarations take, keeping no state
 * between calls. Link settings are layered: AddProtocolAndLine declares the protocol choice and
 * leaves address, rate and parity to AddLine. The output-type helpers return lists matched by
 * position, so the index chosen in one picks the entry in the others.
 */
#include "kits/parts/PageParts.h"

#include "core/page/DevicePage.h"
#include "core/registers/NumberText.h"

namespace page {

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

QByteArray Name(const char* stem, int n) { return QByteArray(stem) + QByteArray::number(n); }

QString RowCaption(int n, const char* text, int first) { return n == first ? QString::fromUtf8(text) : QString(); }

void AddProtocolAndLine(TabSheet& tab)
{
    tab.read(QStringLiteral("DATACOMMUNICATIONPROTOCOL"))
        .choice("cbProtocol", QStringLiteral("Протокол обмена:"), {QStringLiteral("Modbus"), QStringLiteral("Kelvo")})
        .help(372);
    AddLine(tab, 373);
}

void AddLine(TabSheet& tab, int firstHelp)
{
    // Zero has to stay zero for each control; plain addition would give the rate help 1 and the
    // parity help 2. From 373 the three get 373, 374 and 375.
    const auto help = [firstHelp](int n) { return firstHelp ? firstHelp + n : 0; };
    tab.read(QStringLiteral("DEVICEADDRESS"))
        .address("edAddress", QStringLiteral("Сетевой адрес:"))
        .maxLength(3)
        .help(help(0));
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"),
                {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
                 QStringLiteral("115200")},
                Offset(6))
        .help(help(1));
    tab.read(QStringLiteral("MODBUSFORMAT"))
        .choice("cbParity", QStringLiteral("Четность (Modbus):"),
                {QStringLiteral("8-N-1"), QStringLiteral("8-E-1"), QStringLiteral("8-N-2"), QStringLiteral("8-O-1")})
        .help(help(2));
}

QStringList OutputItems(std::span<const OutputType> types)
{
    QStringList items;
    for (const OutputType& t : types)
        items << QString::fromUtf8(t.item);
    return items;
}

// Keeps the order of types, as OutputItems does, so range i belongs to item i.
std::vector<Range> OutputRanges(std::span<const OutputType> types)
{
    std::vector<Range> ranges;
    ranges.reserve(types.size());
    for (const OutputType& t : types)
        ranges.push_back(DecimalRange(t.low, t.high));
    return ranges;
}

std::vector<Format> OutputShareFormats()
{
    // Each factor is 100 divided by the span: 4 to 20 mA spans 16, hence 6.25, and 12 mA gives (12
    // - 4) * 6.25 = 50.0. Reordering the rows would pair types with the wrong scale.
    static constexpr struct {
        double offset;
        double factor;
    } shares[] = {{0, 20}, {0, 5}, {4, 6.25}, {0, 100}, {0, 40}, {0, 20}, {0, 10}};
    std::vector<Format> formats;
    for (const auto& s : shares)
        formats.emplace_back([s](const QString& value) {
            const double v = numtext::single(numtext::toDouble(value));
            return numtext::fixed((v - s.offset) * s.factor, 1);
        });
    return formats;
}

void AddStatusResets(TabSheet& tab, std::span<const StatusReset> statuses, int lampHelp)
{
    for (const auto& s : statuses) {
        const QString key = QString::fromLatin1(s.key);
        tab.read(key).indicator(s.lamp, QString::fromUtf8(s.caption), BitSet(0)).help(lampHelp);
        // The click comes after this loop has ended, so the handler holds its own copy of key.
        tab.buttonBeside(s.lamp, s.button, QStringLiteral("Сброс"), QStringLiteral("Сброс статуса"),
                         [key](TDevicePage& p) { p.Write(key, QStringLiteral("0")); })
            .leavesFocus();
    }
}

} // namespace page
