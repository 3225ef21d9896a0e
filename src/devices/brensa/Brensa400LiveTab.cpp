// The live tab of the I/O modules' page: what the inputs measure and
// report, the discrete inputs' states, latches and counters, what the
// outputs give, and the buttons that open the calibration and check dialogs.

#include "devices/brensa/Brensa400Unit.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/BrensaParts.h"
#include "kits/service/ServiceCommands.h"

using namespace brensa;
using namespace page;

namespace {

// The counters run over the whole unsigned 32-bit range.
const Range kCounterRange{0, 4294967295.0, false};
constexpr int kLiveTextLength = 16;
// Narrower than the engine's cells, so four values and a button fit a row.
constexpr int kLiveCellWidth = 70;
constexpr int kLiveSpacing = 4;

bool HasDiscreteOutputs(const TBrensaVariant& variant)
{
    for (int n = 1; n <= TBrensa400Form::kInputs; ++n)
        if (!variant.AnalogOutput(n))
            return true;
    return false;
}

const QStringList& LiveColumnHeads()
{
    static const QStringList heads = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")};
    return heads;
}

// The discrete inputs' words: a lamp per input, its Tag the input's bit.
struct Word {
    const char* key;
    const char* lamp;
    const char* caption;
};
constexpr Word kWords[] = {
    {"DI", "lcDI", "Дискретные:"},
    {"FDI", "lcFDI", "Функциональные (FDI):"},
    {"LATCHHI", "lcLatchHHi", "Защелка 1:"},
    {"LATCHLO", "lcLatchHLo", "Защелка 0:"},
    {"OVERFLOW", "lcOverflow", "Переполнение:"},
    {"BORROW", "lcBorrow", "Заем:"},
};

// The tab's rows, laid out before their controls: the values of the inputs
// and outputs under their numbers; a column whose output has no such value
// stays empty, a row no output has is not made.
struct LiveRows {
    Row signal, inputValue, measured;
    Row current, power, discreteOutputs;
    std::vector<Row> words;
    Row counter, frequency, junction;
};

LiveRows LayLiveRows(TabSheet& tab, const TBrensaVariant& variant)
{
    LiveRows r;
    const Rows inputs = tab.rows(QStringLiteral("Аналоговые входы:"), LiveColumnHeads());
    r.signal = inputs.row(QStringLiteral("Входной сигнал:"));
    r.inputValue = inputs.row(QStringLiteral("Входное значение:"));
    r.measured = inputs.row(QStringLiteral("Измеренное значение:"));
    const Rows outputs = tab.rows(QStringLiteral("Выходы:"), LiveColumnHeads());
    if (variant.HasAnalogOutputs())
        r.current = outputs.row(QStringLiteral("Выходной ток:"));
    r.power = outputs.row(QStringLiteral("Выходная мощность:"));
    if (HasDiscreteOutputs(variant))
        r.discreteOutputs = outputs.row(QStringLiteral("Дискретные:"));
    const Rows discrete = tab.rows(QStringLiteral("Дискретные входы:"), LiveColumnHeads());
    for (const Word& w : kWords)
        r.words.push_back(discrete.row(w.caption));
    r.counter = discrete.row(QStringLiteral("Счетчик:"));
    r.frequency = discrete.row(QStringLiteral("Частота, Гц:"));
    r.junction = tab.rows().row(QStringLiteral("Температура холодного спая, °C:"));
    return r;
}

// The values of the four channels, read in this order, each key over the
// four channels before the next; every control carries its channel's number.
void DeclareChannelValues(TabSheet& tab, const LiveRows& rows, const TBrensaVariant& variant,
                          const std::vector<Unit>& units)
{
    // The diagnostics word decides for each input whether its signal is read.
    const Guard diagnostics = tab.read(QStringList{QStringLiteral("INPUTDIAG")}, page::StatusWordText).guard();
    for (const Unit& u : units)
        tab.read(u.key("INPUTVALUE"))
            .guardedBy(diagnostics, StatusBits(page::ChannelDiagnosis(u.number())))
            .display(u.name("edInputValue"), rows.signal.at(u.index()), Fixed(3))
            .help(285)
            .tag(u.number());
    const struct {
        const char* key;
        const char* name;
        const Row* row;
        int decimals;
        int help;
    } displays[] = {
        {"INPUTVALUEPH", "edInputValuePh", &rows.inputValue, 3, 284},
        {"INPUTFUNCVALUE", "edInputFuncValue", &rows.measured, 3, 283},
    };
    for (const auto& d : displays)
        for (const Unit& u : units)
            tab.read(u.key(d.key))
                .display(u.name(d.name), d.row->at(u.index()), Fixed(d.decimals))
                .help(d.help)
                .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("COUNTER"))
            .input(u.name("edCounter"), rows.counter.at(u.index()), kCounterRange)
            .maxLength(kLiveTextLength)
            .help(285)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("FREQ"))
            .display(u.name("edTaho"), rows.frequency.at(u.index()), Fixed(3))
            .help(285)
            .tag(u.number());
    // The outputs' values carry no Tag.
    for (const Unit& u : units)
        if (variant.AnalogOutput(u.number()))
            tab.read(u.key("OUTVALUE")).display(u.name("edOutValue"), rows.current.at(u.index()), Fixed(3)).help(286);
    for (const Unit& u : units)
        tab.read(u.key("OUTPOWER")).display(u.name("edOutPower"), rows.power.at(u.index()), Fixed(1)).help(286);
}

// The discrete inputs' words and the discrete outputs' states, a lamp per
// channel whose Tag is its bit; between them the cold-junction temperature.
void DeclareLamps(TabSheet& tab, const LiveRows& rows, const TBrensaVariant& variant, const std::vector<Unit>& units)
{
    for (std::size_t i = 0; i < std::size(kWords); ++i) {
        const Word& w = kWords[i];
        ReadBuilder word = tab.read(QString::fromLatin1(w.key));
        for (const Unit& u : units)
            word.indicator(u.name(w.lamp), rows.words[i].at(u.index()), BitSet(u.index())).help(369).tag(u.index());
    }
    tab.read(QStringLiteral("CJCTEMPERATURE"))
        .display("edCoolJunction", rows.junction.at(), Fixed(1))
        .focus(Focus::Kept)
        .help(290);
    if (HasDiscreteOutputs(variant)) {
        ReadBuilder states = tab.read(QStringLiteral("DOUTS"));
        for (const Unit& u : units)
            if (!variant.AnalogOutput(u.number()))
                states.indicator(u.name("lcDO"), rows.discreteOutputs.at(u.index()), BitSet(u.index()))
                    .help(369)
                    .tag(u.index());
    }
}

// The resets of the discrete inputs' flags, two to a row so that their
// captions fit the page; writing 0 clears the flag of all four channels.
void DeclareResets(TabSheet& tab)
{
    const struct {
        const char* key;
        const char* name;
        const char* caption;
    } resets[] = {
        {"LATCHHI", "bbResetLatchHHi", "Сброс защелок 1"},
        {"LATCHLO", "bbResetLatchHLo", "Сброс защелок 0"},
        {"OVERFLOW", "bbResetOverflow", "Сброс переполнения"},
        {"BORROW", "bbResetBorrow", "Сброс заема"},
    };
    for (std::size_t i = 0; i < std::size(resets); ++i) {
        if (i == 2)
            tab.newButtonRow();
        const auto& r = resets[i];
        const QString key = QString::fromLatin1(r.key);
        tab.button(r.name, QString::fromUtf8(r.caption), QString::fromUtf8(r.caption),
                   [key](TDevicePage& p) { p.Write(key, QStringLiteral("0")); })
            .leavesFocus();
    }
    tab.newButtonRow();
}

} // namespace

void TBrensa400Form::BuildLiveTab()
{
    TabSheet& tab = Tab(tabInOut);
    tab.compact();
    tab.scrolls();
    const LiveRows rows = LayLiveRows(tab, variant_);
    const std::vector<Unit> units = repeat(kInputs);
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, page::StatusWordText);
    DeclareChannelValues(tab, rows, variant_, units);
    DeclareLamps(tab, rows, variant_, units);
    // The lamp goes on its own row under the temperature.
    diag.indicator("lcCJCOff", QStringLiteral("Компенсация отключена"),
                   [](qint64 word) { return ((word >> service::kCompensationBit) & 1) == 0; })
        .help(291)
        .tag(service::kCompensationBit);
    DeclareResets(tab);
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { static_cast<TBrensa400Form&>(p).OpenCalibration(); })
        .disabled()
        .help(376);
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { static_cast<TBrensa400Form&>(p).OpenCheck(); })
        .help(289);
    tab.narrowColumns(kLiveCellWidth, kLiveSpacing);
}
