// The live tab of the I/O modules' page: what the inputs measure and
// report, the discrete inputs' states, latches and counters, what the
// outputs give, and the buttons that open the calibration and check dialogs.

#include "devices/brensa/Brensa400Unit.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/BrensaParts.h"

using namespace brensa;
using namespace page;

namespace {

// The counters run over the whole unsigned 32-bit range.
const Range kCounterRange{0, 4294967295.0, false};
constexpr int kLiveTextLength = 16;
// DEVICEDIAG: set while cold-junction compensation is on.
constexpr int kCompensationBit = 4;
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

} // namespace

void TBrensa400Form::BuildLiveTab()
{
    TabSheet& tab = Tab(tabInOut);
    tab.compact();
    tab.scrolls();
    // The values of the inputs and outputs under their numbers; a column
    // whose output has no such value stays empty.
    const Rows inputs = tab.rows(QStringLiteral("Аналоговые входы:"), LiveColumnHeads());
    const Row signal = inputs.row(QStringLiteral("Входной сигнал:"));
    const Row inputValue = inputs.row(QStringLiteral("Входное значение:"));
    const Row measured = inputs.row(QStringLiteral("Измеренное значение:"));
    const Rows outputs = tab.rows(QStringLiteral("Выходы:"), LiveColumnHeads());
    Row current;
    if (variant_.HasAnalogOutputs())
        current = outputs.row(QStringLiteral("Выходной ток:"));
    const Row power = outputs.row(QStringLiteral("Выходная мощность:"));
    Row discreteOutputs;
    if (HasDiscreteOutputs(variant_))
        discreteOutputs = outputs.row(QStringLiteral("Дискретные:"));
    // The discrete inputs' words: a lamp per input, its Tag the input's bit.
    const struct {
        const char* key;
        const char* lamp;
        const char* caption;
    } words[] = {
        {"DI", "lcDI", "Дискретные:"},
        {"FDI", "lcFDI", "Функциональные (FDI):"},
        {"LATCHHI", "lcLatchHHi", "Защелка 1:"},
        {"LATCHLO", "lcLatchHLo", "Защелка 0:"},
        {"OVERFLOW", "lcOverflow", "Переполнение:"},
        {"BORROW", "lcBorrow", "Заем:"},
    };
    const Rows discrete = tab.rows(QStringLiteral("Дискретные входы:"), LiveColumnHeads());
    std::vector<Row> wordRows;
    wordRows.reserve(std::size(words));
    for (const auto& w : words)
        wordRows.push_back(discrete.row(w.caption));
    const Row counter = discrete.row(QStringLiteral("Счетчик:"));
    const Row frequency = discrete.row(QStringLiteral("Частота, Гц:"));
    const Row junction = tab.rows().row(QStringLiteral("Температура холодного спая, °C:"));
    const std::vector<Unit> units = repeat(kInputs);

    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, page::StatusWordText);
    // The diagnostics word decides for each input whether its signal is
    // read; every control of an input carries its number.
    const Guard diagnostics = tab.read(QStringList{QStringLiteral("INPUTDIAG")}, page::StatusWordText).guard();
    for (const Unit& u : units)
        tab.read(u.key("INPUTVALUE"))
            .guardedBy(diagnostics, StatusBits(page::ChannelDiagnosis(u.number())))
            .display(u.name("edInputValue"), signal.at(u.index()), Fixed(3))
            .help(285)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("INPUTVALUEPH"))
            .display(u.name("edInputValuePh"), inputValue.at(u.index()), Fixed(3))
            .help(284)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("INPUTFUNCVALUE"))
            .display(u.name("edInputFuncValue"), measured.at(u.index()), Fixed(3))
            .help(283)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("COUNTER"))
            .input(u.name("edCounter"), counter.at(u.index()), kCounterRange)
            .maxLength(kLiveTextLength)
            .help(285)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("FREQ")).display(u.name("edTaho"), frequency.at(u.index()), Fixed(3)).help(285).tag(u.number());
    for (const Unit& u : units)
        if (variant_.AnalogOutput(u.number()))
            tab.read(u.key("OUTVALUE")).display(u.name("edOutValue"), current.at(u.index()), Fixed(3)).help(286);
    for (const Unit& u : units)
        tab.read(u.key("OUTPOWER")).display(u.name("edOutPower"), power.at(u.index()), Fixed(1)).help(286);
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const auto& w = words[i];
        ReadBuilder word = tab.read(QString::fromLatin1(w.key));
        for (const Unit& u : units)
            word.indicator(u.name(w.lamp), wordRows[i].at(u.index()), BitSet(u.index())).help(369).tag(u.index());
    }
    tab.read(QStringLiteral("CJCTEMPERATURE"))
        .display("edCoolJunction", junction.at(), Fixed(1))
        .focus(Focus::Kept)
        .help(290);
    if (HasDiscreteOutputs(variant_)) {
        ReadBuilder states = tab.read(QStringLiteral("DOUTS"));
        for (const Unit& u : units)
            if (!variant_.AnalogOutput(u.number()))
                states.indicator(u.name("lcDO"), discreteOutputs.at(u.index()), BitSet(u.index()))
                    .help(369)
                    .tag(u.index());
    }
    // The lamp goes on its own row under the temperature.
    diag.indicator("lcCJCOff", QStringLiteral("Компенсация отключена"),
                   [](qint64 word) { return ((word >> kCompensationBit) & 1) == 0; })
        .help(291)
        .tag(kCompensationBit);

    // Writing 0 clears the flag of all four channels at once.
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
        // Two to a row, so their captions fit the page.
        if (i == 2)
            tab.newButtonRow();
        const auto& r = resets[i];
        const QString key = QString::fromLatin1(r.key);
        tab.button(r.name, QString::fromUtf8(r.caption), QString::fromUtf8(r.caption),
                   [key](TDevicePage& p) { p.Write(key, QStringLiteral("0")); })
            .leavesFocus();
    }
    tab.newButtonRow();
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { static_cast<TBrensa400Form&>(p).OpenCalibration(); })
        .disabled()
        .help(376);
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { static_cast<TBrensa400Form&>(p).OpenCheck(); })
        .help(289);
    tab.narrowColumns(kLiveCellWidth, kLiveSpacing);
}
