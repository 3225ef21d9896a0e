// The eight tabs of the single-phase meters' page. Each tab's reads are
// declared in the order the meter's documents give; where that differs from
// the order of its rows, the rows are laid out first and each control goes
// into its own.

#include "core/features/TimeOfDay.h"
#include "core/page/PageLayout.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "devices/netmeters/NetMetersParts.h"
#include "devices/netmeters/Ulvan181Unit.h"
#include "devices/netmeters/prUlvan18X.h"
#include "kits/status/StatusWords.h"

#include <QStyle>

using namespace page;
using namespace netmeters;

namespace {

// Help topic shared by the resets of the extremes and those of the energies.
constexpr int kResetHelp = 224;
// DEVICEDIAG: the discrete output on, and INIT mode.
constexpr int kDOutBit = 16;
constexpr int kInitBit = 20;
// The energy resets clear active and reactive energy together.
constexpr int kBothEnergies = 17;
// Values side by side in the smallest window.
constexpr int kCellWidth = 90;
constexpr int kCellSpacing = 6;
// The ranges shown beside the values, their items dropping down in full.
constexpr int kRangeWidth = 10;
constexpr int kRangeListWidth = 150;
constexpr int kGlyphButtonWidth = 28;
// The long lists drop their items down in full.
constexpr int kListWidth = 24;

// BareOutput also takes this function as its key mapping: returning the stem unchanged is what
// leaves the register names without any mark of the output.
QString key(const char* k) { return QString::fromLatin1(k); }

// Both lists name the same eight quantities in the same order and differ only in the wording of
// the first two, so an index means the same source in either. Keep them in step when adding one.
// They are static because a reference to them is returned.
const QStringList& SourceItems(bool shortVoltage)
{
    static const QStringList aout = {QStringLiteral("Действующее значение напряжения"),
                                     QStringLiteral("Действующее значение тока"),
                                     QStringLiteral("Полная мощность"),
                                     QStringLiteral("Активная мощность"),
                                     QStringLiteral("Реактивная мощность"),
                                     QStringLiteral("Коэффициент мощности"),
                                     QStringLiteral("Угол сдвига фаз"),
                                     QStringLiteral("Частота сигнала")};
    static const QStringList dout = {QStringLiteral("Действующее напряжение"), QStringLiteral("Действующий ток"),
                                     QStringLiteral("Полная мощность"),        QStringLiteral("Активная мощность"),
                                     QStringLiteral("Реактивная мощность"),    QStringLiteral("Коэффициент мощности"),
                                     QStringLiteral("Угол сдвига фаз"),        QStringLiteral("Частота сигнала")};
    return shortVoltage ? dout : aout;
}

// The meter's one output of each kind: its registers and controls by
// their stems alone.
OutputTab BareOutput(bool discrete)
{
    return {.key = key,
            .name = [](const char* stem) { return QByteArray(stem); },
            .sources = SourceItems(discrete),
            .listWidth = kListWidth,
            .tagged = false};
}

// Shared by the editable range on the inputs' tab and its disabled copy among the measured values,
// so that one register value reads the same on both.
const QStringList kURanges = {QStringLiteral("Напряжение 0 … 100 В"), QStringLiteral("Напряжение 0 … 500 В")};
const QStringList kIRanges = {QStringLiteral("Ток 0 … 1 A"), QStringLiteral("Ток 0 … 5 А")};
const QString kFromInputs = QStringLiteral("Устанавливается на вкладке Параметры входов");

} // namespace

void TUlvan181Form::BuildInterfaceTab() { InterfaceRows(Tab(tabInterface)); }

namespace {

// A measured quantity: its row's caption, its keys' and displays' stems,
// its decimals, and the reset of its extremes (none for those that keep
// none) with its bit of RESETMINMAX.
struct Quantity {
    const char* caption;
    // Register stem: URMS gives URMS, URMSAVERAGE and, where extremes are kept, URMSMIN and
    // URMSMAX.
    const char* stem;
    // Display stem, extended alike: edURMS, edURMSAverage, edURMSMin, edURMSMax.
    const char* edit;
    int decimals;
    // Null marks a quantity without extremes. ValueRowsOf and QuantityValues both test it, one to
    // skip the row, the other to skip the reads and the button.
    const char* reset;
    // A bit number, not a mask: the reset writes 1 shifted by it. It has no use where reset is
    // null.
    int bit;
};

// clang-format off
constexpr Quantity kQuantities[] = {
    {"Напряжение действ. зн., В:", "URMS", "edURMS", 1, "btUReset", 0},
    {"Ток действ. зн., А:", "IRMS", "edIRMS", 3, "btIReset", 1},
    {"Полная мощность, В*А:", "FULLPOWER", "edFullPower", 1, "btSReset", 4},
    {"Активная мощность, Вт:", "ACTIVEPOWER", "edActivePower", 1, "btPReset", 2},
    {"Реактивная мощность, вар:", "REACTIVEPOWER", "edReactivePower", 1, "btQReset", 3},
    {"Коэффициент мощности:", "COSPHI", "edCosPhi", 3, nullptr, 0},
    {"Разность фаз U-I, °:", "PHI", "edPhi", 0, nullptr, 0},
};
// clang-format on

// The limits' lamps of a quantity: the upper alarm limit, then the upper
// and lower warning limits.
struct Limits {
    const char* caption;
    // Middle part of the lamps' names: U with VAG makes lcUVAG.
    const char* quantity;
    // Bit numbers in INPUTDIAG, in the order of the lamp columns and of the kinds array in
    // BuildMeasuredTab.
    int bits[3];
};
// The second entry, for example, makes lcIVAG on bit 11, lcIVPG on bit 27 and lcINPG on bit 19.
constexpr Limits kLimits[] = {{"Напряжение:", "U", {8, 24, 16}}, {"Ток:", "I", {11, 27, 19}}};

// The rows of the values, top to bottom: each quantity measured and
// averaged and the frequency, then the extremes of those that keep them.
// Two tables, so that each fits the smallest window.
struct ValueRows {
    // The columns of the tables.
    int measured = 0, averaged = 0, minimum = 0, maximum = 0;
    // One row for each entry of kQuantities, under the same index.
    std::vector<Row> values;
    Row freq;
    // Rows of the quantities with a reset alone, so an index here is not one into kQuantities and
    // is counted apart.
    std::vector<Row> extremes;
};

// Adds rows but declares no reads, so the caller can declare those in the meter's order without
// changing the layout.
ValueRows ValueRowsOf(TabSheet& tab)
{
    ValueRows made;
    ColumnHeads valueHeads;
    made.measured = valueHeads.add("Измеренное");
    made.averaged = valueHeads.add("Усредненное");
    // The heads' texts are taken once both columns are added; the column numbers are kept for
    // placing the cells later.
    const Rows values = tab.rows(QString(), valueHeads.texts());
    for (const Quantity& q : kQuantities)
        made.values.push_back(values.row(q.caption));
    made.freq = values.row("Частота, Гц:");
    ColumnHeads extremeHeads;
    made.minimum = extremeHeads.add("Минимум");
    made.maximum = extremeHeads.add("Максимум");
    const Rows extremes = tab.rows(QString(), extremeHeads.texts());
    // The same test and order as in QuantityValues, which takes these rows one after another.
    for (const Quantity& q : kQuantities)
        if (q.reset)
            made.extremes.push_back(extremes.row(q.caption));
    return made;
}

// The rows under the values: the energies, the ranges, the limits' lamps.
struct EnergyRows {
    Row kwtch, active, reactive, uRange, iRange;
    std::vector<Row> limits;
};

EnergyRows EnergyRowsOf(TabSheet& tab)
{
    const Rows energies = tab.rows();
    // Braced initialisers run in the order written, so the rows stand as listed: kilowatt-hours on
    // top, though EnergyValues reads them last of the three energies.
    EnergyRows made{.kwtch = energies.row("Активная энергия, кВт*ч:"),
                    .active = energies.row("Активная энергия:"),
                    .reactive = energies.row("Реактивная энергия:"),
                    .uRange = energies.row("Диапазон измерения напряжения:"),
                    .iRange = energies.row("Диапазон измерения тока:"),
                    .limits = {}};
    // The three heads follow the order of Limits::bits, and the rows that of kLimits, so a lamp's
    // cell is found by the two indexes.
    const Rows lamps = tab.rows(QStringLiteral("Выход за аварийные и предупредительные границы"),
                                {QStringLiteral("ВАГ"), QStringLiteral("ВПГ"), QStringLiteral("НПГ")});
    for (const Limits& l : kLimits)
        made.limits.push_back(lamps.row(l.caption));
    return made;
}

// A value of the tab: two values and a reset beside each caption in the
// smallest window.
DisplayDecl Shown(TabSheet& tab, const QString& k, const QByteArray& name, const Cell& cell, const Format& format)
{
    // The declaration is returned so that a caller can go on to name the caption, as the energies
    // do.
    DisplayDecl shown = tab.read(k).display(name, cell, format);
    shown.control()->setMaximumWidth(kCellWidth);
    return shown;
}

// The frequency, then each quantity measured and averaged and its extremes,
// the extremes' reset a glyph button whose hint says what it does.
void QuantityValues(TabSheet& tab, const ValueRows& values)
{
    // Read first although its row stands under the quantities: the row was laid out beforehand, so
    // this line's place decides only the order of the reads.
    Shown(tab, key("FREQ"), "edFreq", values.freq.at(), Fixed(2));
    // Counts rows of the extremes' table and moves on only for a quantity with a reset. With the
    // present table it takes rows 0 to 4 while r runs from 0 to 6.
    std::size_t extreme = 0;
    for (std::size_t r = 0; r < std::size(kQuantities); ++r) {
        const Quantity& q = kQuantities[r];
        const QString stem = key(q.stem);
        const QByteArray edit(q.edit);
        Shown(tab, stem, edit, values.values[r].at(values.measured), Fixed(q.decimals));
        Shown(tab, stem + QStringLiteral("AVERAGE"), edit + "Average", values.values[r].at(values.averaged),
              Fixed(q.decimals));
        // COSPHI and PHI stop here: they have no row in the extremes' table, and taking one would
        // run past its end.
        if (!q.reset)
            continue;
        const Row& row = values.extremes[extreme++];
        Shown(tab, stem + QStringLiteral("MIN"), edit + "Min", row.at(values.minimum), Fixed(q.decimals));
        Shown(tab, stem + QStringLiteral("MAX"), edit + "Max", row.at(values.maximum), Fixed(q.decimals));
        // Copied so that the handler holds its own number after the loop has moved on.
        const int bit = q.bit;
        // The mask written has a single bit set, naming this quantity alone: FULLPOWER, with bit
        // 4, writes 16. The caption is empty because the button shows a glyph; the hint carries
        // the words.
        tab.buttonBeside((edit + "Max").constData(), q.reset, QString(), QStringLiteral("Сброс минимума-максимума"),
                         [bit](TDevicePage& p) { p.Write(QStringLiteral("RESETMINMAX"), QString::number(1 << bit)); })
            .tag(bit)
            .help(kResetHelp)
            .leavesFocus()
            .glyph(QStyle::SP_DialogResetButton, kGlyphButtonWidth);
    }
}

// An energy's reset beside its value: both energies are cleared together.
void EnergyReset(TabSheet& tab, const char* edit, const char* button, int tag)
{
    // Both buttons write the same 17, which is 1 + 16, bits 0 and 4; these are also the numbers
    // the buttons carry as tags. The tag plays no part in what is written.
    tab.buttonBeside(edit, button, QStringLiteral("Сброс"), QStringLiteral("Сброс энергии"),
                     [](TDevicePage& p) { p.Write(QStringLiteral("RESETENERGY"), QString::number(kBothEnergies)); })
        .help(kResetHelp)
        .leavesFocus()
        .tag(tag);
}

// The energies with their resets, their captions following their units,
// then the ranges set on the inputs' tab, their items dropping down in full.
void EnergyValues(TabSheet& tab, const EnergyRows& energies)
{
    // The caption gets a name because the read of ENERGYUNITSACTIVE below refers to it by that
    // name.
    Shown(tab, key("ENERGYACTIVE"), "edEnergyActive", energies.active.at(), AsText()).labelName("lbEnergyActive");
    EnergyReset(tab, "edEnergyActive", "btEnergyActiveReset", 0);
    Shown(tab, key("ENERGYREACTIVE"), "edEnergyReactive", energies.reactive.at(), AsText())
        .labelName("lbEnergyReactive");
    EnergyReset(tab, "edEnergyReactive", "btEnergyReactiveReset", 4);
    // Its unit is fixed, so the caption stays as laid out and needs no name.
    Shown(tab, key("ENERGYACTIVEKWTCH"), "edEnergyActiveKwtch", energies.kwtch.at(), Fixed(3));
    // The unit has no control of its own here and shows in the caption instead. ActiveEnergyUnits
    // also fills the choice on the inputs' tab, so both name a unit alike.
    tab.read(key("ENERGYUNITSACTIVE"))
        .captions({QStringLiteral("lbEnergyActive")},
                  EnergyCaption(QStringLiteral("Активная энергия:"), QStringLiteral("Активная энергия, "),
                                ActiveEnergyUnits()));
    tab.read(key("ENERGYUNITSREACTIVE"))
        .captions({QStringLiteral("lbEnergyReactive")},
                  EnergyCaption(QStringLiteral("Реактивная энергия:"), QStringLiteral("Реактивная энергия, "),
                                ReactiveEnergyUnits()));
    // Makes a disabled copy of a choice from the inputs' tab. The names end in Ind to keep them
    // apart from cbURange and cbIRange there, and the hint tells the operator where the range is
    // set.
    const auto range = [&tab](const char* k, const char* name, const Row& row, const QStringList& items) {
        tab.read(key(k))
            .choice(name, row.at(), items)
            .narrow(kRangeWidth)
            .disabled()
            .toolTip(kFromInputs)
            .minimumWidth(kRangeListWidth);
    };
    range("URANGE", "cbURangeInd", energies.uRange, kURanges);
    range("IRANGE", "cbIRangeInd", energies.iRange, kIRanges);
}

} // namespace

// From the top stand the values, the frequency's lamp, the energies with the ranges and the
// limits' lamps. The reads go INPUTDIAG, DEVICEDIAG, frequency, quantities, energies, units,
// ranges. The steps interleave rows and reads to satisfy both orders, so moving one can upset
// either.
void TUlvan181Form::BuildMeasuredTab()
{
    TabSheet& tab = Tab(tabMeasured);
    tab.compact();
    tab.scrolls();
    const ValueRows values = ValueRowsOf(tab);
    // The limits' lamps are read first, the frequency's lamp under the values next.
    ReadBuilder limits = tab.read(key("INPUTDIAG"));
    // This lamp makes its own row from its caption, so it has to come after the values' rows and
    // before EnergyRowsOf to stand between them.
    IndicatorDecl freqErr = tab.read(key("DEVICEDIAG"))
                                .indicator("lcFreqErr", QStringLiteral("Частота вне диапазона"), BitSet(1))
                                .tag(1)
                                .toolTip(QStringLiteral("Частота вне диапазона"));
    Colour(freqErr, Qt::red);
    const EnergyRows energies = EnergyRowsOf(tab);
    // Name endings in the order of the lamp columns. The index k picks the ending, the cell and
    // the bit together, so the three must stay in step.
    const char* kinds[] = {"VAG", "VPG", "NPG"};
    for (std::size_t r = 0; r < std::size(kLimits); ++r)
        for (int k = 0; k < 3; ++k) {
            const int bit = kLimits[r].bits[k];
            // All six lamps hang on the one INPUTDIAG read begun above. Column 0 is the alarm
            // limit, in red; the two warning limits are blue. The first lamp made is lcUVAG on bit
            // 8.
            Colour(
                limits
                    .indicator(QByteArray("lc") + kLimits[r].quantity + kinds[k], energies.limits[r].at(k), BitSet(bit))
                    .tag(bit),
                k == 0 ? QColor(Qt::red) : QColor(Qt::blue));
        }
    QuantityValues(tab, values);
    EnergyValues(tab, energies);
    // Starts disabled, and the constructor lists it in ProtectedOnly; the check's button below
    // gets neither. Both leave the choice of dialog to the moment of the press.
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(), [this](TDevicePage&) { OpenCalibration(); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(), [this](TDevicePage&) { OpenCheck(); });
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

// ShowVariantParts shows or hides these controls by name, through kCurrentOutputPanel and
// kDiscreteOutputPanel, so a control renamed or added here needs the same change there.
void TUlvan181Form::BuildOutputsTab()
{
    TabSheet& tab = Tab(tabOutputs);
    tab.read(key("AOUTVALUE")).display("edAOut", QStringLiteral("Расчетное значение токового выхода, мА:"), Fixed(3));
    // One read feeds three lamps, each testing its own bit of the same value.
    ReadBuilder diag = tab.read(key("DEVICEDIAG"));
    diag.indicator("lcBorderErr", QStringLiteral("Ошибка установки границ преобразования:"), BitSet(4)).tag(4);
    diag.indicator("lcOutBreaks", QStringLiteral("Обрыв токового выхода:"), BitSet(5)).tag(5);
    diag.indicator("lcDOut", QStringLiteral("Дискретный выход:"), BitSet(kDOutBit)).tag(kDOutBit);
}

void TUlvan181Form::BuildInputsTab()
{
    TabSheet& tab = Tab(tabInputs);
    tab.compact();
    tab.scrolls();
    // The ranges are read before their limits, the transformers' box last.
    const Rows limits = tab.rows();
    // The rows go by quantity, each range followed by its two limits, while the reads take both
    // ranges before any limit.
    const Row uRange = limits.row("Диапазон измерения напряжения:");
    const Row uLow = limits.row("Нижняя предупредительная граница напряжения:");
    const Row uHigh = limits.row("Верхняя предупредительная граница напряжения:");
    const Row iRange = limits.row("Диапазон измерения тока:");
    const Row iLow = limits.row("Нижняя предупредительная граница тока:");
    const Row iHigh = limits.row("Верхняя предупредительная граница  тока:");
    // Asked for here to stand above the transformers' coefficients, which add their own rows
    // further down.
    const Row transformers =
        BareRow(tab, QStringLiteral("Используются измерительные трансформаторы тока и напряжения:"));
    tab.read(key("URANGE")).choice("cbURange", uRange.at(), kURanges);
    tab.read(key("IRANGE")).choice("cbIRange", iRange.at(), kIRanges);
    // One decimal for volts and three for amperes, as the measured values are shown.
    tab.read(key("ULOWRANGE")).input("edULowRange", uLow.at(), DecimalRange(0, 1000000), Fixed(1));
    tab.read(key("UHIGHRANGE")).input("edUHighRange", uHigh.at(), DecimalRange(0, 1000000), Fixed(1));
    tab.read(key("ILOWRANGE")).input("edILowRange", iLow.at(), DecimalRange(0, 1000000), Fixed(3));
    tab.read(key("IHIGHRANGE")).input("edIHighRange", iHigh.at(), DecimalRange(0, 1000000), Fixed(3));
    // Unlike the limits above, the coefficients may be negative.
    tab.read(key("UCOEFF"))
        .input("edUCoeff", QStringLiteral("Коэффициент трансформации напряжения:"), DecimalRange(-1000000, 1000000),
               Fixed(3));
    tab.read(key("ICOEFF"))
        .input("edICoeff", QStringLiteral("Коэффициент трансформации тока:"), DecimalRange(-1000000, 1000000),
               Fixed(3));
    // The same take-over follows a change of the transformers' box below and is handed to the
    // current output's tab.
    tab.read(key("PHASECORR"))
        .input("edPhaseCorr", QStringLiteral("Корректор фазового сдвига:"), IntRange(-127, 127))
        .followedBy(TakeOver(kPhaseTakeOver));
    // The bounds are whole multiples of the step: 0.08 is one step and 8 is a hundred, so stepping
    // up from the lower bound lands exactly on the upper one.
    tab.read(key("MEANTIME"))
        .stepped("edMeanTime", QStringLiteral("Интервал времени усреднения, c:"),
                 Step{0.08f, 2, DecimalRange(0.08, 8)});
    tab.read(key("ENERGYMEASURETIME"))
        .input("edEnergyMeasureTime", QStringLiteral("Интервал времени подсчета энергии, мин:"), IntRange(0, 15));
    tab.read(key("ENERGYUNITSACTIVE"))
        .choice("cbEnergyUnitsActive", QStringLiteral("Единица измерения активной энергии:"), ActiveEnergyUnits());
    tab.read(key("ENERGYUNITSREACTIVE"))
        .choice("cbEnergyUnitsReactive", QStringLiteral("Единица измерения реактивной энергии:"),
                ReactiveEnergyUnits());
    tab.read(key("DEVICEFUNC")).functionBit("chbTrans", transformers.at(), 4).followedBy(TakeOver(kPhaseTakeOver));
}

void TUlvan181Form::BuildAOutTab()
{
    // Four situations against the discrete output's six: numbers 4 and 5, the conversion limits
    // and the break, concern the current output itself and are left out. Static, so the array
    // outlives the call that takes it.
    static constexpr Situation mask[] = {
        {"chbFreqA", "Частота вне диапазона (45 ... 55) Гц:", 1},
        {"chbPGA", "Нарушение предупредительных границ тока или напряжения: ", 9},
        {"chbAGA", "Выход за аварийные границы тока или напряжения: ", 8},
        {"chbNetWDTA", "Нет связи по RS-485 за время \"Таймаута\":", 15},
    };
    AOutRows(Tab(tabAOut), BareOutput(false), kPhaseTakeOver, mask);
}

void TUlvan181Form::BuildDOutTab()
{
    TabSheet& tab = Tab(tabDOut);
    // DOutRows hands back the row meant for the host's value, so that its read can be declared
    // here, after those DOutRows makes itself.
    const Row host = DOutRows(tab, *this, BareOutput(true));
    // Any value above zero shows as ticked, not just the 1 given for the box's on state.
    tab.read(key("HOSTDOUTVALUE")).switchBox("chbDoutHost", host.at(), 1, 0).ticked(Ticked::AboveZero);
    // Numbers 1, 4 and 5 are the bits of DEVICEDIAG that the lamps on the measured values' and
    // outputs' tabs test for the same conditions. By the heading a tick excludes a situation: the
    // alarm is not switched on for it.
    Situations(tab, "DOUTALARMMASK", QStringLiteral("Не включать аварийную сигнализацию в следующих ситуациях:"),
               {{"chbFreqD", "Частота вне диапазона (45 ... 55) Гц:", 1},
                {"chbOutBorderD", "Ошибка установки границ преобразования:", 4},
                {"chbOutOpenD", "Обрыв токового выхода:", 5},
                {"chbPGD", "Выход за предупредительные границы тока или напряжения: ", 9},
                {"chbAGD", "Выход за аварийные границы тока или напряжения: ", 8},
                {"chbNetWDTD", "Нет связи по RS-485 за время \"Таймаута\":", 15}});
}

void TUlvan181Form::BuildCommonTab()
{
    // The same six numbers as in the discrete output's mask; the names end in Ind to keep the
    // boxes of the two tabs apart on the one page.
    static constexpr Situation indication[] = {
        {"chbFreqInd", "Частота вне диапазона (45 ... 55) Гц:", 1},
        {"chbOutBorderInd", "Ошибка установки границ преобразования:", 4},
        {"chbOutOpenInd", "Обрыв токового выхода:", 5},
        {"chbPGInd", "Выход за предупредительные границы тока или напряжения: ", 9},
        {"chbAGInd", "Выход за аварийные границы тока или напряжения: ", 8},
        {"chbNetWDTInd", "Нет связи по RS-485 за время \"Таймаута\":", 15},
    };
    // The lamp joins the read that CommonRows hands in, rather than starting another.
    // ShowVariantParts refers to it by name and shows it for a meter without a current output.
    CommonRows(Tab(tabCommon), indication, kCellWidth, kCellSpacing, [](ReadBuilder& diag) {
        diag.indicator("lcInitStatus", QStringLiteral("Режим INIT:"), BitSet(kInitBit)).tag(kInitBit).help(kLampHelp);
    });
}

void TUlvan181Form::BuildServiceTab()
{
    TabSheet& tab = Tab(tabService);
    tab.compact();
    tab.scrolls();
    // The channel is read after the codes it stands above.
    const Rows codes = tab.rows();
    // The rows' order is settled here: the channel stands third, between the output's codes and
    // the offsets, whatever the order of the reads.
    const Row dac4 = codes.row("Код ЦАП 4 мА:");
    const Row dac20 = codes.row("Код ЦАП 20 мА:");
    const Row channel = codes.row("Выбор канала:");
    const Row offsetU = codes.row("Смещение U:");
    const Row offsetI = codes.row("Смещение I:");
    const Row gainU = codes.row("К. усиления U:");
    const Row gainI = codes.row("К. усиления I:");
    const Row phaseCode = codes.row("Код фазы:");
    // Binds one register to a display in a row already laid out; the order of the calls below is
    // the order of the reads.
    const auto shown = [&tab](const char* k, const char* name, const Row& row) {
        tab.read(key(k)).display(name, row.at()).focus(Focus::Kept);
    };
    shown("DAC4MASAMPLE", "edDAC4mA", dac4);
    shown("DAC20MASAMPLE", "edDAC20mA", dac20);
    shown("OFFSETU", "edOffsetU", offsetU);
    shown("OFFSETI", "edOffsetI", offsetI);
    shown("UGAIN", "edUGain", gainU);
    shown("IGAIN", "edIGain", gainI);
    shown("PHASECODE", "edPhaseCode", phaseCode);
    // The register holds 0 or 4 for the two channels, not the item's index. Code 0 gives item 0
    // and code 4 item 1; any other code gives -1, which is neither item. The other way, index 1
    // becomes 4 and every other index, -1 included, becomes 0.
    tab.read(key("INPUTCHANNELSELECT"))
        .choice("cbChannel", channel.at(),
                {QStringLiteral("(0 … 100) В и (0 … 1) A"), QStringLiteral("(0 … 500) В и (0 … 5) A")},
                CodeTable([](int code) { return code == 0   ? 0
                                                : code == 4 ? 1
                                                            : -1; },
                          [](int index) { return index == 1 ? 4 : 0; }));
    tab.heading(QStringLiteral("Немасштабируемые"));
    // These two make their own rows from their captions and so land under the heading. They read
    // registers of their own, not the URMS and IRMS of the measured values' tab, but with the same
    // decimals.
    tab.read(key("URMSVALUE")).display("edURMSValue", QStringLiteral("Напряжение действ. зн., В:"), Fixed(1));
    tab.read(key("IRMSVALUE")).display("edIRMSValue", QStringLiteral("Ток действ. зн., А:"), Fixed(3));
}
