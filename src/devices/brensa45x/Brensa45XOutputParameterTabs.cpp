// The Brensa-45X outputs' settings: the current outputs' and the discrete
// outputs' tabs, each with four blocks of one output. Both choose an
// output's source (one register, a list per kind of output) and its
// inversion (bit 0 of the channel's attribute word, which the comparators'
// tab shares); each block is headed by the output's number and the type
// the module reports for it.

#include "devices/brensa45x/Brensa45XUnit.h"

#include "devices/brensa45x/Brensa45XParts.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "kits/service/ServiceCommands.h"

using namespace page;
using brensa45x::bitAsShown;
using brensa45x::BlockRow;
using brensa45x::Blocks;
using brensa45x::Items;

namespace {

constexpr int kOutputs = 4;
constexpr int kEntryLength = 14;
// Narrow enough for two blocks of long lists to fit; the items drop down in full.
constexpr int kListCharacters = 24;
constexpr int kSourceItemsShown = 16;

// COMPATTRIBn: the output's inversion in bit 0, the functional alarm's
// action on a discrete output in bits 4-5; bits 1-3 are the comparator's.
// A write keeps the word's sixteen bits and no more.
constexpr int kInversionBit = 0;
constexpr BitField kAlarmAction{4, 2};
constexpr qint64 kAttribWord = 0xFFFF;
// HOSTDOUTS and DOUTSAFESTATE: bit n - 1 is output n; the rest is kept.
constexpr qint64 kWholeWord = -1;

// The sources both kinds of output share, by code from 0.
QStringList commonSources()
{
    return Items({
        "Выход ПИД-регулятора 1",
        "Выход ПИД-регулятора 2",
        "Выход ПИД-регулятора 3",
        "Выход ПИД-регулятора 4",
        "Выход нормирующего преобразователя 1",
        "Выход нормирующего преобразователя 2",
        "Выход нормирующего преобразователя 3",
        "Выход нормирующего преобразователя 4",
        "Выход компаратора  Н1",
        "Выход компаратора  H2",
        "Выход компаратора  Н3",
        "Выход компаратора  H4",
        "Выход функциональной сигнализации",
        "Управление выходом по сети",
        "Любой из компараторов Н1, H3 (ИЛИ)",
        "Оба компаратора Н1, H3 (И)",
        "Любой из компараторов H2, H4 (ИЛИ)",
        "Оба компаратора H2, H4 (И)",
        "Любой из компараторов H1, H2 (ИЛИ)",
        "Любой из компараторов H3, H4 (ИЛИ)",
        "Оба компаратора H1, H2 (И)",
        "Оба компаратора H3, H4 (И)",
        "Любой из компараторов H1, H2, H3, H4 (ИЛИ)",
        "Все компараторы H1, H2, H3, H4 (И)",
    });
}

QStringList timerSources()
{
    return Items({
        "Выход Таймера1/Завершение программы1",
        "Выход Таймера2/Завершение программы2",
        "Выход Таймера3/Завершение программы3",
        "Выход Таймера4/Завершение программы4",
    });
}

const QStringList& analogSources()
{
    static const QStringList items = commonSources() + timerSources();
    return items;
}

// A discrete output may also follow a regulator's ready timer.
const QStringList& discreteSources()
{
    static const QStringList items = commonSources()
                                     + Items({"Выход Таймера готовности1", "Выход Таймера готовности2",
                                              "Выход Таймера готовности3", "Выход Таймера готовности4"})
                                     + timerSources();
    return items;
}

// One register serves both lists: a file of a discrete-output module may
// carry the codes that only the discrete list shows.
constexpr int kLastSource = 31;

void declareSources(TabSheet& tab, const std::vector<Unit>& outputs, const BlockRow& row, const char* name,
                    const QStringList& items)
{
    for (const Unit& u : outputs)
        tab.read(u.key("OUTINPUT"))
            .choice(u.name(name), row.at(u), items)
            .stores(InRange(IntRange(0, kLastSource)))
            .visibleItems(kSourceItemsShown)
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
}

// The rows of the tab, top to bottom, in both blocks.
struct AnalogOutputParametersRows {
    BlockRow source, value, safe, inversion;
};

AnalogOutputParametersRows LayAnalogOutputParametersRows(TabSheet& tab)
{
    AnalogOutputParametersRows r;
    const Blocks blocks(tab, QStringLiteral("%1"),
                        {{&r.source, "Источник сигнала:"},
                         {&r.value, "Значение выхода по сети:"},
                         {&r.safe, "Безопасное значение тока:"},
                         {&r.inversion, "Инверсия выхода:"}},
                        "lbAOut");
    return r;
}

// The rows of the tab, top to bottom, in both blocks.
struct DiscreteOutputParametersRows {
    BlockRow source, function, value, safe, delay, period, level, inversion, alarm;
};

DiscreteOutputParametersRows LayDiscreteOutputParametersRows(TabSheet& tab)
{
    DiscreteOutputParametersRows r;
    const Blocks blocks(tab, QStringLiteral("%1"),
                        {{&r.source, "Источник сигнала:"},
                         {&r.function, "Функция DO по сети:"},
                         {&r.value, "Значение DO по сети - ВКЛ:"},
                         {&r.safe, "Безопасное значение DO - ВКЛ:"},
                         {&r.delay, "Задержка автовозврата, с:"},
                         {&r.period, "Период ШИМ по сети, с:"},
                         {&r.level, "Уровень ШИМ сигнала\nуправления по сети, %:"},
                         {&r.inversion, "Инверсия выхода:"},
                         {&r.alarm, "Действие ФС на выход:"}},
                        "lbDOut");
    return r;
}

} // namespace

void TBrensa45XForm::BuildAnalogOutputParametersTab(TabSheet& tab)
{
    const AnalogOutputParametersRows r = LayAnalogOutputParametersRows(tab);
    const std::vector<Unit> outputs = repeat(kOutputs);
    declareSources(tab, outputs, r.source, "cbOutInput", analogSources());
    // Both currents go as typed; the shown bounds pass though single
    // precision holds them a hair inside.
    const auto current = [&](const char* stem, const char* name, const BlockRow& row) {
        for (const Unit& u : outputs)
            tab.read(u.key(stem))
                .input(u.name(name), row.at(u), DecimalRange(service::kNetworkCurrentLow, service::kNetworkCurrentHigh),
                       Fixed(3))
                .maxLength(kEntryLength)
                .help(236)
                .tag(u.number());
    };
    current("HOSTPOWER", "edHostPower", r.value);
    current("HOSTOUTSAFE", "edHostOutSafe", r.safe);
    controller::AddOutputHeads(tab, outputs, "lbAOut");
    // The box the user is in keeps its state; a click sets the bit as it shows.
    for (const Unit& u : outputs)
        tab.read(u.key("COMPATTRIB"))
            .functionBit(u.name("chbOutInv"), r.inversion.at(u), kInversionBit)
            .writes(bitAsShown(u.key("COMPATTRIB"), kInversionBit, kAttribWord))
            .help(361)
            .tag(u.number());
}

void TBrensa45XForm::BuildDiscreteOutputParametersTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls(TabLayout::BarRoom::Kept);
    const DiscreteOutputParametersRows r = LayDiscreteOutputParametersRows(tab);
    const std::vector<Unit> outputs = repeat(kOutputs);
    declareSources(tab, outputs, r.source, "cbOutInputD", discreteSources());
    // The PWM level in whole per cent, written as typed.
    for (const Unit& u : outputs)
        tab.read(u.key("HOSTPOWER"))
            .input(u.name("edHostPowerD"), r.level.at(u), DecimalRange(0, 100), Fixed(0))
            .maxLength(kEntryLength)
            .help(236)
            .tag(u.number());
    const QStringList functions =
        Items({"1: Сигнал по сети", "2: Автовозврат в состояние Выключено", "3: Автовозврат в состояние Включено",
               "4: ШИМ - непрерывно", "5: ШИМ - импульс"});
    for (const Unit& u : outputs)
        tab.read(u.key("HOSTDOUTFUNC"))
            .choice(u.name("cbOutFunc"), r.function.at(u), functions, Offset(1))
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    // One read sets the four boxes, focus or not; each box's bit is its Tag.
    const auto outputBits = [&](const char* key, const char* name, const BlockRow& row) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : outputs)
            word.functionBit(u.name(name), row.at(u), u.index())
                .writes(bitAsShown(QString::fromLatin1(key), u.index(), kWholeWord))
                .focus(Focus::Ignored)
                .help(361)
                .tag(u.index());
    };
    outputBits("HOSTDOUTS", "chbHostDO", r.value);
    outputBits("DOUTSAFESTATE", "chbSafeDO", r.safe);
    for (const Unit& u : outputs)
        controller::AddHundredths(tab, u, "HOSTDOUTDELAY", "edHostDOutDelay", r.delay.at(u), 0, kEntryLength, 242);
    for (const Unit& u : outputs)
        controller::AddHundredths(tab, u, "HOSTDOUTPWM", "edHostDOutPWM", r.period.at(u), 0.01, kEntryLength, 240);
    controller::AddOutputHeads(tab, outputs, "lbDOut");
    // The inversion and the alarm's action share one read of the word and
    // are left alone together while the user is in either.
    for (const Unit& u : outputs) {
        const QString key = u.key("COMPATTRIB");
        tab.read(key)
            .together()
            .functionBit(u.name("chbOutInvD"), r.inversion.at(u), kInversionBit)
            .writes(bitAsShown(key, kInversionBit, kAttribWord))
            .help(361)
            .tag(u.number())
            .bitField(u.name("cbOutAlarm"), r.alarm.at(u),
                      Items({"Не действует на выход", "Включает выход", "Выключает выход"}), kAlarmAction)
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    }
}
