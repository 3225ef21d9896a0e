// The live tab of the I/O modules' page: what the inputs measure and
// report, the discrete inputs' states, latches and counters, what the
// outputs give, and the buttons that open the calibration and check dialogs.

#include "devices/brensa/Brensa400Unit.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/BrensaParts.h"
#include "kits/parts/PageParts.h"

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

const QStringList& ColumnHeads()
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
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, page::StatusWordText);
    BuildLiveInputs(tab);
    BuildLiveOutputs(tab);
    BuildLiveDiscreteInputs(tab);
    tab.endColumns();
    tab.read(QStringLiteral("CJCTEMPERATURE"))
        .display("edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1))
        .focus(Focus::Kept)
        .help(290);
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

    QStringList order = {QStringLiteral("DEVICEDIAG"), QStringLiteral("INPUTDIAG")};
    for (const char* stem : {"INPUTVALUE", "INPUTVALUEPH", "INPUTFUNCVALUE", "COUNTER", "FREQ"})
        for (int n = 1; n <= kInputs; ++n)
            order << Key(stem, n);
    for (int n = 1; n <= kInputs; ++n)
        if (variant_.AnalogOutput(n))
            order << Key("OUTVALUE", n);
    for (int n = 1; n <= kInputs; ++n)
        order << Key("OUTPOWER", n);
    order << QStringLiteral("DI") << QStringLiteral("FDI") << QStringLiteral("LATCHHI") << QStringLiteral("LATCHLO")
          << QStringLiteral("OVERFLOW") << QStringLiteral("BORROW") << QStringLiteral("CJCTEMPERATURE");
    if (HasDiscreteOutputs(variant_))
        order << QStringLiteral("DOUTS");
    tab.readOrder(order);
    tab.narrowColumns(kLiveCellWidth, kLiveSpacing);
}

void TBrensa400Form::BuildLiveInputs(TabSheet& tab)
{
    tab.columns(QStringLiteral("Аналоговые входы:"), ColumnHeads());
    // The diagnostics word decides for each input whether its signal is
    // read; every control carries its input's number.
    const Guard diagnostics = tab.read(QStringList{QStringLiteral("INPUTDIAG")}, page::StatusWordText).guard();
    for (int n = 1; n <= kInputs; ++n)
        tab.read(Key("INPUTVALUE", n))
            .guardedBy(diagnostics, StatusBits(page::ChannelDiagnosis(n)))
            .display(Name("edInputValue", n).constData(), RowCaption(n, "Входной сигнал:"), Fixed(3))
            .help(285)
            .tag(n);
    for (int n = 1; n <= kInputs; ++n)
        tab.read(Key("INPUTVALUEPH", n))
            .display(Name("edInputValuePh", n).constData(), RowCaption(n, "Входное значение:"), Fixed(3))
            .help(284)
            .tag(n);
    for (int n = 1; n <= kInputs; ++n)
        tab.read(Key("INPUTFUNCVALUE", n))
            .display(Name("edInputFuncValue", n).constData(), RowCaption(n, "Измеренное значение:"), Fixed(3))
            .help(283)
            .tag(n);
}

void TBrensa400Form::BuildLiveOutputs(TabSheet& tab)
{
    tab.columns(QStringLiteral("Выходы:"), ColumnHeads());
    // A column whose output has no such value stays empty.
    const auto blank = [&tab](int n, const char* caption) {
        tab.addRow(RowCaption(n, caption), new QWidget(tab.sheet()));
    };
    if (variant_.HasAnalogOutputs())
        for (int n = 1; n <= kInputs; ++n) {
            if (!variant_.AnalogOutput(n)) {
                blank(n, "Выходной ток:");
                continue;
            }
            tab.read(Key("OUTVALUE", n))
                .display(Name("edOutValue", n).constData(), RowCaption(n, "Выходной ток:"), Fixed(3))
                .help(286);
        }
    for (int n = 1; n <= kInputs; ++n)
        tab.read(Key("OUTPOWER", n))
            .display(Name("edOutPower", n).constData(), RowCaption(n, "Выходная мощность:"), Fixed(1))
            .help(286);
    if (!HasDiscreteOutputs(variant_))
        return;
    ReadBuilder states = tab.read(QStringLiteral("DOUTS"));
    for (int n = 1; n <= kInputs; ++n) {
        if (variant_.AnalogOutput(n)) {
            blank(n, "Дискретные:");
            continue;
        }
        states.indicator(Name("lcDO", n).constData(), RowCaption(n, "Дискретные:"), BitSet(n - 1)).help(369).tag(n - 1);
    }
}

void TBrensa400Form::BuildLiveDiscreteInputs(TabSheet& tab)
{
    tab.columns(QStringLiteral("Дискретные входы:"), ColumnHeads());
    const struct {
        const char* key;
        const char* lamp;
        const char* caption;
    } rows[] = {
        {"DI", "lcDI", "Дискретные:"},
        {"FDI", "lcFDI", "Функциональные (FDI):"},
        {"LATCHHI", "lcLatchHHi", "Защелка 1:"},
        {"LATCHLO", "lcLatchHLo", "Защелка 0:"},
        {"OVERFLOW", "lcOverflow", "Переполнение:"},
        {"BORROW", "lcBorrow", "Заем:"},
    };
    for (const auto& r : rows) {
        ReadBuilder word = tab.read(QString::fromLatin1(r.key));
        for (int n = 1; n <= kInputs; ++n)
            word.indicator(Name(r.lamp, n).constData(), RowCaption(n, r.caption), BitSet(n - 1)).help(369).tag(n - 1);
    }
    for (int n = 1; n <= kInputs; ++n)
        tab.read(Key("COUNTER", n))
            .input(Name("edCounter", n).constData(), RowCaption(n, "Счетчик:"), kCounterRange)
            .writes(write::Numbered{QStringLiteral("COUNTER"), n})
            .maxLength(kLiveTextLength)
            .help(285);
    for (int n = 1; n <= kInputs; ++n)
        tab.read(Key("FREQ", n))
            .display(Name("edTaho", n).constData(), RowCaption(n, "Частота, Гц:"), Fixed(3))
            .help(285)
            .tag(n);
}
