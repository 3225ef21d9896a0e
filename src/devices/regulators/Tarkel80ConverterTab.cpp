// The normalising converters' tab of the analog-output Tarkel-80: the
// source, the conversion, the two set points, the alarm level and the
// signal in an alarm of converters 1 and 2, side by side. The instrument
// has four converters; the other two are a configuration file's alone.

#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "devices/regulators/RegulatorsParts.h"

#include <vector>

using namespace regulators;
using namespace page;

namespace {

constexpr int kConverters = 2;
constexpr int kTextLength = 14;
constexpr int kListCharacters = 18;

// PIDATTRIB: the converter's signal in an alarm in bits 12-13; the other
// bits are the instrument's and stay as they are.
constexpr BitField kAlarmSignal{12, 2};

// The rows of the tab, top to bottom.
struct ConvertersRows {
    Row source, conversion, high, low, alarm, alarmState;
};

ConvertersRows ConvertersRowsOf(const Rows& rows)
{
    return {.source = rows.row(QStringLiteral("Источник сигнала:")),
            .conversion = rows.row(QStringLiteral("Преобразование:")),
            .high = rows.row(QStringLiteral("Уставка H:")),
            .low = rows.row(QStringLiteral("Уставка h:")),
            .alarm = rows.row(QStringLiteral("Аварийный уровень:")),
            .alarmState = rows.row(QStringLiteral("Уровень сигнала при\nаварийной ситуации:"))};
}

} // namespace

void TTarkel80_2AT_2TForm::BuildConvertersTab(TabSheet& tab)
{
    const std::vector<Unit> converters = repeat(kConverters);
    QStringList heads;
    for (const Unit& u : converters)
        heads << u.text(QStringLiteral("%1"));
    const ConvertersRows rows = ConvertersRowsOf(tab.rows(QString(), heads));
    const auto list = [&](const Unit& u, const char* stem, const char* name, const Row& row, const QStringList& items) {
        tab.read(u.key(stem))
            .choice(u.name(name), row.at(u.index()), items)
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    };
    const auto value = [&](const Unit& u, const char* stem, const char* name, const Row& row, Range range, int help) {
        tab.read(u.key(stem))
            .input(u.name(name), row.at(u.index()), range, Fixed(3))
            .maxLength(kTextLength)
            .help(help)
            .tag(u.number());
    };
    for (const Unit& u : converters)
        list(u, "CONVINPUT", "cbConvInput", rows.source, LoopSources());
    for (const Unit& u : converters)
        list(u, "CONVREVERSE", "cbConvFunc", rows.conversion, Items({"Прямое", "Обратное"}));
    for (const Unit& u : converters)
        value(u, "CONVSPHH", "edConvSPHH", rows.high, DecimalRange(-999.9, 9999.9), 236);
    for (const Unit& u : converters)
        value(u, "CONVSPH", "edConvSPH", rows.low, DecimalRange(-999.9, 9999.9), 240);
    for (const Unit& u : converters)
        value(u, "CONVALARM", "edConvAlarm", rows.alarm, DecimalRange(3.6, 21.5), 242);
    for (const Unit& u : converters)
        tab.read(u.key("PIDATTRIB"))
            .bitField(u.name("cbConvAlarmState"), rows.alarmState.at(u.index()),
                      Items({"3,6 мА", "Текущий", "Аварийный уровень", "21,5 мА"}), kAlarmSignal)
            .narrow(kListCharacters)
            .help(302)
            .tag(u.number());
}
