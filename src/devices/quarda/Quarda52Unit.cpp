#include "devices/quarda/Quarda52Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "devices/quarda/QuardaParts.h"

using namespace page;
using namespace quarda;

namespace {

constexpr int kHelp = 80;

// A row of the counting tab: one control per channel, its key and name
// the stem and the channel's number.
struct ChannelRow {
    enum Kind { Choice, Integer, Scaled, Tenths };
    const char* stem;
    const char* name;
    const char* label;
    Kind kind;
    QStringList (*items)(); // of a choice, whose item index plus low is the code
    int low;
    int high;
    int help[2];
};

// clang-format off
const ChannelRow kCountRows[] = {
    {"MINPULSE", "cbMinPulse", "Минимальная длительность импульса:", ChannelRow::Choice, MinPulses, 0, 0, {115, 126}},
    {"DECIMALPOINT", "cbDecimalPoint", "Положение десятичной точки:", ChannelRow::Choice, DecimalPoints, 0, 0,
     {118, 129}},
    {"COUNTDIRECTION", "cbCountDirection", "Направление счета:", ChannelRow::Choice, Directions, 1, 0, {119, 130}},
    {"ACTIVEFRONT", "cbActiveFront", "Активный фронт импульса:", ChannelRow::Choice, Edges, 1, 0, {114, 125}},
    {"PREDIV", "edPreDiv", "Предделитель:", ChannelRow::Integer, nullptr, 1, 9999, {116, 127}},
    {"SCALEMULT", "edScaleMult", "Масштабирующий множитель:", ChannelRow::Scaled, nullptr, 1, 9999, {117, 128}},
    {"COUNTLOW", "edCountLow", "Нижняя граница счета:", ChannelRow::Scaled, nullptr, -999, 9999, {120, 131}},
    {"COUNTHIGH", "edCountHigh", "Верхняя граница счета:", ChannelRow::Scaled, nullptr, 0, 9999, {121, 132}},
    {"COUNTHILOWMODE", "cbCountHighLowMode", "На границе счета:", ChannelRow::Choice, BoundModes, 1, 0, {122, 133}},
    {"COUNTLOCKTIME", "edCountLockTime", "Удержание на границах счета, с:", ChannelRow::Tenths, nullptr, 0, 999,
     {123, 134}},
    {"COUNTLOCKPULSES", "edCountLockPulses", "Удержание на границах счета, ед. счета:", ChannelRow::Scaled, nullptr,
     0, 9999, {124, 135}},
};
// clang-format on

} // namespace

TQuarda52Form::TQuarda52Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Quarda52Form"));
    SetHelpContext(kHelp);
    Channel[0] = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT1"));
    Channel[1] = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT2"));

    AddPortTab(*this, kHelp);
    BuildInOutTab();
    BuildCountTab();
    AddComparators(AddTab(QStringLiteral("Компараторы"), kHelp, "TabSheet3"), Channel[0], Channel[1], -999);
    TabSheet& common = AddTab(QStringLiteral("Общие"), kHelp, "TabSheet5");
    AddPasswords(common);
    AddDaysOnline(common);
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda52Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), kHelp, "TabSheet4");
    tab.columns(QStringLiteral("Счетчики:"), {QStringLiteral("Канал 1:"), QStringLiteral("Канал 2:")});
    for (int n = 1; n <= 2; ++n) {
        const QByteArray name = "edCount" + QByteArray::number(n);
        tab.read(QStringLiteral("COUNT%1").arg(n))
            .display(name.constData(), n == 1 ? QStringLiteral("Текущее значение:") : QString(),
                     ScaledBy(Channel[n - 1]))
            .help(103 + n);
    }
    // label, lamp or box name (the channel's number before its tail), key, sense, help of channel 1
    struct Row {
        const char* label;
        const char* head;
        const char* tail;
        const char* keyHead;
        const char* keyTail;
        bool box;
        bool input;
        int help;
    };
    const Row rows[] = {
        {"Состояние входа Сброс:", "lcInReset", "State", "INRESET", "STATE", false, true, 106},
        {"Виртуальный вход Сброс:", "chbInReset", "", "INRESET", "", true, false, 108},
        {"Состояние входа:", "lcInCount", "State", "INCOUNT", "STATE", false, true, 110},
        {"Состояние выхода:", "lcOut", "State", "OUT", "STATE", false, false, 112},
    };
    for (const Row& r : rows)
        for (int n = 1; n <= 2; ++n) {
            const QByteArray name = r.head + QByteArray::number(n) + r.tail;
            const QString key = QString::fromLatin1(r.keyHead) + QString::number(n) + QString::fromLatin1(r.keyTail);
            const QString label = n == 1 ? QString::fromUtf8(r.label) : QString();
            if (r.box)
                tab.read(key).switchBox(name.constData(), label, 1, 0).tickedAboveZero().help(r.help + n - 1).tag(n);
            else
                tab.read(key)
                    .indicator(name.constData(), label, r.input ? InputActive() : OutputOn())
                    .help(r.help + n - 1);
        }
    AddDisableInput(tab);
    tab.endColumns();
    tab.readOrder({QStringLiteral("INCOUNT1STATE"), QStringLiteral("INCOUNT2STATE"), QStringLiteral("INDISABLESTATE"),
                   QStringLiteral("INRESET1STATE"), QStringLiteral("INRESET2STATE"), QStringLiteral("OUT1STATE"),
                   QStringLiteral("OUT2STATE"), QStringLiteral("INDISABLE"), QStringLiteral("INRESET1"),
                   QStringLiteral("INRESET2")});
}

void TQuarda52Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), kHelp, "TabSheet1");
    tab.compact();
    tab.columns(QString(), {QStringLiteral("Канал 1:"), QStringLiteral("Канал 2:")});
    for (const ChannelRow& r : kCountRows)
        for (int n = 1; n <= 2; ++n) {
            const QByteArray key = r.stem + QByteArray::number(n);
            const QByteArray name = r.name + QByteArray::number(n);
            const char* label = n == 1 ? r.label : "";
            const int help = r.help[n - 1];
            // Every control of the tab carries its channel.
            if (r.kind == ChannelRow::Choice) {
                AddChoice(tab, key.constData(), name.constData(), QString::fromUtf8(label), r.items(), r.low, help)
                    .tag(n);
                continue;
            }
            const Scale* scale = r.kind == ChannelRow::Integer  ? nullptr
                                 : r.kind == ChannelRow::Tenths ? Scales::Tenths()
                                                                : Channel[n - 1];
            AddEntry(tab, {key.constData(), name.constData(), label, scale, r.low, r.high, help, n});
        }
    tab.endColumns();
    QStringList order;
    for (const char* stem : {"ACTIVEFRONT", "MINPULSE", "COUNTHILOWMODE", "PREDIV", "DECIMALPOINT", "SCALEMULT",
                             "COUNTLOW", "COUNTHIGH", "COUNTLOCKTIME", "COUNTLOCKPULSES", "COUNTDIRECTION"})
        order << QString::fromLatin1(stem) + QLatin1Char('1') << QString::fromLatin1(stem) + QLatin1Char('2');
    tab.readOrder(order);
}

QWidget* quarda::MakeQuarda52Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda52Form>(node, host);
}
