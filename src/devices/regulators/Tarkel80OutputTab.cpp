// The output parameters' tab of the Tarkel-80 page: each output's source,
// and what the network master imposes on it. A current output (outputs 1
// and 3 of the analog-output variant) has its source and its current; a
// discrete output its source, the functional alarm's action, its inversion,
// its network function, value, power, PWM period and self-return delay. The
// heads over an output's column name it with its type.

#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "devices/regulators/RegulatorsParts.h"

#include "devices/regulators/prTarkel8X.h"

#include <algorithm>
#include <vector>

using namespace regulators;
using namespace page;

namespace {

constexpr int kOutputs = 5;
constexpr int kTextLength = 14;
constexpr int kListCharacters = 18;

// An output's attribute register: the inversion in bit 0, the functional
// alarm's action in bits 4-5; the comparator's delayed alarm in bit 1 and
// the bits above are not this tab's and stay.
constexpr int kInversionBit = 0;
constexpr BitField kAlarmAction{4, 2};

// Every source by its code; the variant without converters offers all but
// the converters' two.
const QStringList& Sources()
{
    static const QStringList items = Items({
        "Выход ПИД-регулятора 1",
        "Выход ПИД-регулятора 2",
        "Выход нормирующего преобразователя 1",
        "Выход нормирующего преобразователя 2",
        "Выход компаратора  Н1",
        "Выход компаратора  L1",
        "Выход компаратора  Н2",
        "Выход компаратора  L2",
        "Выход функциональной сигнализации",
        "Управление выходом по сети",
        "Любой из компараторов Н1, H2 (ИЛИ)",
        "Оба компаратора Н1, H2 (И)",
        "Любой из компараторов L1, L2 (ИЛИ)",
        "Оба компаратора L1, L2 (И)",
        "Любой из компараторов H1 ,L1 (ИЛИ)",
        "Любой из компараторов H2 ,L2 (ИЛИ)",
        "Оба компаратора H1, L1 (И)",
        "Оба компаратора H2, L2 (И)",
        "Любой из компараторов H1, L1, H2, L2 (ИЛИ)",
        "Все компараторы H1, L1, H2, L2 (И)",
    });
    return items;
}
constexpr int kFirstConverterSource = 2;
constexpr int kConverterSources = 2;

QString AttributeKey(const Unit& u)
{
    return u.number() == kOutputs ? QStringLiteral("ALARMATTRIB") : u.key("COMPATTRIB");
}

// The rows of a block of outputs; a current output's block has its source
// and its value alone.
struct OutputRows {
    Row source, action, inversion, function, value, power, period, delay;
};

// Where each output's controls stand: column by column, two outputs to a
// block of rows headed by their numbers, the current outputs' block first.
class OutputCells {
public:
    OutputCells(TabSheet& tab, const std::vector<Unit>& currents, const std::vector<Unit>& discrete) : places_(kOutputs)
    {
        lay(tab, currents, true);
        lay(tab, discrete, false);
    }
    Cell at(const Unit& u, Row OutputRows::*row) const
    {
        const Place& p = places_.at(std::size_t(u.index()));
        // A current output has its source and its value alone.
        const bool own = !p.current || row == &OutputRows::source;
        return (p.rows.*(own ? row : &OutputRows::value)).at(p.column);
    }

private:
    struct Place {
        OutputRows rows;
        int column = 0;
        bool current = false;
    };
    void lay(TabSheet& tab, const std::vector<Unit>& units, bool current)
    {
        for (std::size_t first = 0; first < units.size(); first += 2) {
            const std::size_t end = std::min(units.size(), first + 2);
            QStringList heads, names;
            for (std::size_t i = first; i < end; ++i) {
                heads << units[i].text(QStringLiteral("%1"));
                names << QString::fromLatin1(units[i].name("lbOut"));
            }
            const Rows block = tab.rows(QString(), heads, names);
            const Row source = block.row(QStringLiteral("Источник сигнала:"));
            OutputRows rows;
            if (current) {
                rows.source = source;
                rows.value = block.row(QStringLiteral("Значение по сети:"));
            } else {
                rows = {.source = source,
                        .action = block.row(QStringLiteral("Действие ФС на выход:")),
                        .inversion = block.row(QStringLiteral("Инверсия выхода:")),
                        .function = block.row(QStringLiteral("Функция по сети:")),
                        .value = block.row(QStringLiteral("Значение по сети:")),
                        .power = block.row(QStringLiteral("Вых. мощность по сети:")),
                        .period = block.row(QStringLiteral("Период ШИМ по сети:")),
                        .delay = block.row(QStringLiteral("Задержка автовозвр., с:"))};
            }
            for (std::size_t i = first; i < end; ++i)
                places_.at(std::size_t(units[i].index())) = {rows, int(i - first), current};
        }
    }
    std::vector<Place> places_;
};

// The variant without converters shows their two codes as no item.
IndexMap SourceMap(bool converters)
{
    if (converters)
        return Offset(0);
    return CodeTable(
        [](int code) {
            if (code < kFirstConverterSource)
                return code;
            return code < kFirstConverterSource + kConverterSources ? -1 : code - kConverterSources;
        },
        [](int index) { return index < kFirstConverterSource ? index : index + kConverterSources; });
}

// What the functional alarm does to each discrete output, its inversion,
// and its value over the network.
void AddDiscreteStates(TabSheet& tab, const OutputCells& cells, const std::vector<Unit>& discrete)
{
    // The inversion boxes follow the instrument even under the focus.
    for (const Unit& u : discrete)
        tab.read(AttributeKey(u))
            .bitField(
                u.name("cbCompFSH"), cells.at(u, &OutputRows::action),
                Items({"Функциональная сигнализация не действует ", "Включает данный выход", "Выключает данный выход"}),
                kAlarmAction)
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number())
            .functionBit(u.name("chbOutInv"), cells.at(u, &OutputRows::inversion), kInversionBit)
            .focus(Focus::Ignored)
            .help(361)
            .tag(u.number());
    // Output n's network value is bit n - 1, which its box carries in Tag.
    ReadBuilder values = tab.read(QStringLiteral("HOSTDOUTS"));
    for (const Unit& u : discrete)
        values.functionBit(u.name("chbHostDO"), cells.at(u, &OutputRows::value), u.index())
            .focus(Focus::Ignored)
            .help(361)
            .tag(u.index());
}

} // namespace

void TTarkel80_2AT_2TForm::BuildOutputsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    const std::vector<Unit> all = repeat(kOutputs);
    const auto current = [this](const Unit& u) { return variant_.analog && (u.number() == 1 || u.number() == 3); };
    std::vector<Unit> currents, discrete;
    for (const Unit& u : all)
        (current(u) ? currents : discrete).push_back(u);
    const OutputCells cells(tab, currents, discrete);
    const auto at = [&cells](const Unit& u, Row OutputRows::*row) { return cells.at(u, row); };
    QStringList sources = Sources();
    if (!variant_.analog)
        sources.remove(kFirstConverterSource, kConverterSources);
    const IndexMap sourceMap = SourceMap(variant_.analog);
    for (const Unit& u : all)
        tab.read(u.key("OUTINPUT"))
            .choice(u.name("cbOutInput"), at(u, &OutputRows::source), sources, sourceMap)
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    for (const Unit& u : discrete)
        tab.read(u.key("HOSTDOUTFUNC"))
            .choice(u.name("cbOutFunc"), at(u, &OutputRows::function),
                    Items({"1: Без автовозврата", "2: Автовозврат в состояние Выключено",
                           "3: Автовозврат в состояние Включено", "4: ШИМ - непрерывно", "5: ШИМ - импульс"}),
                    Offset(1))
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    // A current in mA, a power in whole per cent; written as typed.
    for (const Unit& u : all)
        tab.read(u.key("HOSTPOWER"))
            .input(u.name("edHostPower"), at(u, &OutputRows::power),
                   current(u) ? DecimalRange(4, 20) : DecimalRange(0, 100), current(u) ? Fixed(3) : Fixed(0))
            .maxLength(kTextLength)
            .help(236)
            .tag(u.number());
    for (const Unit& u : discrete)
        controller::AddHundredths(tab, u, "HOSTDOUTPWM", "edHostDOutPWM", at(u, &OutputRows::period), 0.01, kTextLength,
                                  240);
    for (const Unit& u : discrete)
        controller::AddHundredths(tab, u, "HOSTDOUTDELAY", "edHostDOutDelay", at(u, &OutputRows::delay), 0, kTextLength,
                                  242);
    AddDiscreteStates(tab, cells, discrete);
    // The heads name each output with its type; a failed read leaves the
    // bare number.
    controller::AddOutputHeads(tab, all, "lbOut");
}
