// The inputs-and-outputs tab of the regulators' page: what each channel
// measures or why it cannot, the output currents and states, the cold
// junction, and the buttons that open the calibration and check dialogs.

#include "devices/regulators/Tarkel70_2AT_2RUnit.h"

#include "devices/regulators/RegulatorsParts.h"
#include "kits/parts/PageParts.h"
#include "kits/status/StatusWords.h"

#include <optional>

using namespace regulators;
using namespace page;

namespace {

constexpr int kLiveTextLength = 16;
// Narrower than the engine's cells, so four channels and their captions fit.
constexpr int kNarrowCellWidth = 64;
constexpr int kNarrowSpacing = 4;
// DEVICEDIAG: set while cold-junction compensation is on.
constexpr int kCompensationBit = 4;

} // namespace

void TTarkel70_2AT_2RForm::BuildInOutTab()
{
    TabSheet& tab = Tab(tabInOut);
    tab.plainRowsAcrossColumns();
    QStringList order;
    for (int n = 1; n <= variant_.channels; ++n) {
        tab.read(QStringList{Key("DECIMALPOINT", n)}, DecimalsText).publishes(decimalPoints_.at(std::size_t(n - 1)));
        order << Key("DECIMALPOINT", n);
    }
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText);
    order << QStringLiteral("DEVICEDIAG") << QStringLiteral("INPUTDIAG");
    for (const char* stem : {"INPUTVALUE", "INPUTVALUEPH", "INPUTFUNCVALUE"})
        for (int n = 1; n <= variant_.channels; ++n)
            order << Key(stem, n);
    BuildInputs(tab);
    BuildOutputs(tab);
    QStringList currents;
    for (int n = 1; n <= kMaxChannels; ++n)
        if (tab.plan().find(Key("OUTVALUE", n)))
            currents << Key("OUTVALUE", n);
    const QStringList lamps =
        tab.plan().find(QStringLiteral("DOUTS")) ? QStringList{QStringLiteral("DOUTS")} : QStringList();
    order << (variant_.currentsFirst ? currents + lamps : lamps + currents);
    tab.read(QStringLiteral("CJCTEMPERATURE"))
        .display("edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1))
        .focus(Focus::Kept)
        .maxLength(kLiveTextLength)
        .help(290);
    order << QStringLiteral("CJCTEMPERATURE");
    diag.indicator("lcCJCOff", QStringLiteral("Компенсация отключена"),
                   [](qint64 word) { return ((word >> kCompensationBit) & 1) == 0; })
        .help(291)
        .tag(kCompensationBit);
    tab.readOrder(order);

    tab.newButtonRow();
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { static_cast<TTarkel70_2AT_2RForm&>(p).OpenCalibration(); })
        .disabled()
        .help(376);
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { static_cast<TTarkel70_2AT_2RForm&>(p).OpenCheck(); })
        .help(289);
    // Four channels and their captions share the page's width.
    if (variant_.channels > 2)
        tab.narrowColumns(kNarrowCellWidth, kNarrowSpacing);
}

void TTarkel70_2AT_2RForm::BuildInputs(TabSheet& tab)
{
    QStringList heads;
    for (int n = 1; n <= variant_.channels; ++n)
        heads << QStringLiteral("Канал %1").arg(n);
    tab.columns(QStringLiteral("Входы:"), heads);
    for (int n = 1; n <= variant_.channels; ++n)
        tab.read(Key("INPUTFUNCVALUE", n))
            .display(Name("edInputFuncValue", n).constData(), RowCaption(n, "Измеренное значение:"), ChannelFormat(n))
            .maxLength(kLiveTextLength)
            .help(283)
            .tag(n);
    for (int n = 1; n <= variant_.channels; ++n)
        tab.read(Key("INPUTVALUEPH", n))
            .display(Name("edInputValuePh", n).constData(), RowCaption(n, "Входное значение:"), ChannelFormat(n))
            .maxLength(kLiveTextLength)
            .help(284)
            .tag(n);
    // The diagnosis word decides for each channel whether its signal is
    // read; a word that cannot be read or converted diagnoses nothing.
    const Guard diagnosis = tab.read(QStringList{QStringLiteral("INPUTDIAG")}, StatusWordText).guard();
    for (int n = 1; n <= variant_.channels; ++n)
        tab.read(Key("INPUTVALUE", n))
            .guardedBy(diagnosis, StatusBits(ChannelDiagnosis(n)))
            .display(Name("edInputValue", n).constData(), RowCaption(n, "Входной сигнал:"), Fixed(3))
            .maxLength(kLiveTextLength)
            .help(285)
            .tag(n);
    tab.endColumns();
}

// Kept whole: the variants' output rows declared in the Part's order, one branch per kind of output.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void TTarkel70_2AT_2RForm::BuildOutputs(TabSheet& tab)
{
    QString heading = QStringLiteral("Выходы:");
    std::optional<ReadBuilder> states;
    for (const OutputRow& row : variant_.outputs) {
        const int columns = variant_.channels;
        if (row.heads && *row.heads) {
            QStringList heads;
            for (int n = 1; n <= columns; ++n)
                heads << QString::fromLatin1(row.heads) + QString::number(n);
            tab.columns(heading, heads);
            heading.clear();
        }
        for (int c = 0; c < columns; ++c) {
            const OutputCell& cell = row.cells.at(std::size_t(c));
            // A row's caption stands once, before its first column.
            const QString caption = c == 0 ? QString::fromUtf8(row.caption) : QString();
            if (!cell.name) {
                tab.addRow(caption, new QWidget(tab.sheet()));
                continue;
            }
            if (row.kind == OutputRow::Currents) {
                DisplayDecl current = tab.read(Key("OUTVALUE", cell.tag))
                                          .display(cell.name, caption, Fixed(3))
                                          .maxLength(kLiveTextLength)
                                          .tag(cell.tag);
                if (row.help)
                    current.help(row.help);
                continue;
            }
            if (!states)
                states = tab.read(QStringLiteral("DOUTS"));
            IndicatorDecl light = states->indicator(cell.name, caption, BitSet(cell.tag)).tag(cell.tag);
            if (row.help)
                light.help(row.help);
        }
    }
    tab.endColumns();
}
