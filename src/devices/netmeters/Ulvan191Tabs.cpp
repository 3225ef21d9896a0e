// The measurement tabs of the three-phase meters' page: the interface, the
// measured values, the outputs' state and the inputs' parameters. A row of
// phases is a row of a table whose keys and names join a stem and the
// phase. Each tab's reads are declared in the order the meter's documents
// give; its rows are laid out first and each control goes into its own.

#include "core/page/PageLayout.h"
#include "core/widgets/Lightchk.h"
#include "devices/netmeters/NetMetersParts.h"
#include "devices/netmeters/Ulvan191Parts.h"
#include "devices/netmeters/Ulvan191Unit.h"
#include "devices/netmeters/prUlvan19X.h"

#include <QStyle>

using namespace page;
using namespace netmeters;
using namespace netmeters::three;

namespace {

constexpr int kResetHelp = 224;
// Every energy reset clears every counter.
constexpr int kAllEnergies = 255;
// DEVICEDIAG: frequency out of range; the outputs' faults and the discrete outputs.
constexpr int kFreqBit = 1;
constexpr int kDOutBit = 16;
constexpr int kGlyphButtonWidth = 28;

// A measured quantity: its row's caption, its keys' and displays' stems,
// and the decimals shown (-1: the value text as read).
struct Quantity {
    const char* caption;
    const char* stem;
    const char* name;
    int decimals;
};

// clang-format off
constexpr Quantity kU = {"Напряжение действ. зн., В:", "URMS", "edURMS", 1};
constexpr Quantity kI = {"Ток действ. зн., А:", "IRMS", "edIRMS", 3};
constexpr Quantity kS = {"Полная мощность, В*А:", "FULLPOWER", "edFullPower", 1};
constexpr Quantity kP = {"Активная мощность, Вт:", "ACTIVEPOWER", "edActivePower", 1};
constexpr Quantity kQ = {"Реактивная мощность, вар:", "REACTIVEPOWER", "edReactivePower", 1};
constexpr Quantity kCosPhi = {"Коэффициент мощности:", "COSPHI", "edCosPhi", 3};
constexpr Quantity kPhi = {"Разность фаз U-I, °:", "PHI", "edPhi", 0};
// clang-format on

Format FormatOf(int decimals) { return decimals < 0 ? AsText() : Fixed(decimals); }

QString Caption(const Quantity& q) { return QString::fromUtf8(q.caption); }

// The displays of one phase each in a row of the table, the keys and names
// of the quantity's stems with a suffix ("AVERAGE" and "Average").
void PhaseValues(TabSheet& tab, const Row& row, const Quantity& q, const char* keySuffix = "",
                 const char* nameSuffix = "")
{
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey((QByteArray(q.stem) + keySuffix).constData(), p))
            .display(PhaseName((QByteArray(q.name) + nameSuffix).constData(), p), row.at(p), FormatOf(q.decimals));
}

const QStringList kVoltageRanges = {QStringLiteral("0 … 100 В"), QStringLiteral("0 … 500 В")};
// The first item's A is Latin, the second's Cyrillic, as the meter's documents have them.
const QStringList kCurrentRanges = {QStringLiteral("0 … 1 A"), QStringLiteral("0 … 5 А")};
constexpr int kTransformerBit = 4;
constexpr float kMeanTimeStep = 0.16f;

} // namespace

void TUlvan191Form::BuildInterfaceTab() { InterfaceRows(Tab(tabInterface)); }

namespace {

// The quantities measured by phase, in their rows' order; the powers' sums
// stand beside their phases.
const struct {
    const Quantity& q;
    bool summed;
} kMeasured[] = {{kU, false}, {kI, false}, {kS, true}, {kP, true}, {kQ, true}, {kCosPhi, false}, {kPhi, false}};

// The energies as the meter counts them: their keys' and displays' stems,
// their captions' names, their resets and the resets' tags.
struct Energy {
    const char* stem;
    const char* name;
    const char* label;
    const char* button;
    int tag;
};
constexpr Energy kActiveEnergy = {"ENERGYACTIVE", "edEnergyActive", "lbEnergyActive", "btEnergyActiveReset", 15};
constexpr Energy kReactiveEnergy = {"ENERGYREACTIVE", "edEnergyReactive", "lbEnergyReactive", "btEnergyReactiveReset",
                                    240};

// The lamps of a quantity's limits, a row per phase: the upper alarm limit,
// then the upper and lower warning limits.
struct Limits {
    const char* caption;
    const char* quantity;
    int bits[3];
};
constexpr Limits kLimits[] = {{"Напряжение", "U", {8, 24, 16}}, {"Ток", "I", {11, 27, 19}}};
const struct {
    const char* kind;
    const char* hint;
    Qt::GlobalColor colour;
} kLimitKinds[] = {{"VAG", "Верхняя аварийная граница", Qt::red},
                   {"VPG", "Верхняя предупредительная граница", Qt::blue},
                   {"NPG", "Нижняя предупредительная граница", Qt::blue}};

// The rows of the measured values, top to bottom.
struct MeasuredRows {
    // The column of the phases' sums.
    int sum = 0;
    std::vector<Row> quantities;
    Row activeEnergy, reactiveEnergy, activeKwtch, freq;
};

MeasuredRows MeasuredRowsOf(TabSheet& tab)
{
    ColumnHeads heads;
    for (const char* phase : {"A", "B", "C"})
        heads.add(phase);
    MeasuredRows made;
    made.sum = heads.add("Суммарное");
    const Rows values = tab.rows(QString(), heads.texts());
    for (const auto& m : kMeasured)
        made.quantities.push_back(values.row(Caption(m.q)));
    made.activeEnergy = values.row("Активная энергия, кВт*ч:");
    made.reactiveEnergy = values.row("Реакт. энергия, Мвар*с:");
    made.activeKwtch = values.row("Активная энергия, кВт*ч:");
    made.freq = values.row("Частота, Гц:");
    return made;
}

// The rows of the limits' lamps, by quantity and phase, and the row of the
// line voltages under them.
struct LimitRows {
    std::vector<std::vector<Row>> phases;
    Row lines;
};

LimitRows LimitRowsOf(TabSheet& tab)
{
    LimitRows made;
    const Rows lamps = tab.rows(QStringLiteral("Выход за аварийные и предупредительные границы"),
                                {QStringLiteral("ВАГ"), QStringLiteral("ВПГ"), QStringLiteral("НПГ")});
    for (const Limits& l : kLimits) {
        std::vector<Row>& phases = made.phases.emplace_back();
        for (int p = 0; p < kPhaseCount; ++p)
            phases.push_back(lamps.row(QString::fromUtf8(l.caption) + u' ' + QLatin1Char("ABC"[p]) + u':'));
    }
    made.lines = tab.rows(QString(), {QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("CA")})
                     .row("Линейное напряжение, В:");
    return made;
}

void LimitLamps(ReadBuilder& limits, const LimitRows& rows)
{
    for (std::size_t r = 0; r < std::size(kLimits); ++r)
        for (int p = 0; p < kPhaseCount; ++p)
            for (int k = 0; k < 3; ++k) {
                const int bit = kLimits[r].bits[k] + p;
                const QByteArray name =
                    PhaseName((QByteArray("lc") + kLimits[r].quantity + kLimitKinds[k].kind).constData(), p);
                Colour(limits.indicator(name, rows.phases[r][std::size_t(p)].at(k), BitSet(bit))
                           .tag(bit)
                           .toolTip(QString::fromUtf8(kLimitKinds[k].hint)),
                       kLimitKinds[k].colour);
            }
}

// An energy by phase and its sum, its caption following its unit, its
// reset ending its row.
void EnergyValues(TabSheet& tab, const Row& row, int sumColumn, const Energy& e)
{
    for (int p = 0; p < kPhaseCount; ++p) {
        DisplayDecl value = tab.read(PhaseKey(e.stem, p)).display(PhaseName(e.name, p), row.at(p));
        if (p == 0)
            value.labelName(e.label);
    }
    const QByteArray sum = QByteArray(e.name) + "Summ";
    tab.read(QString::fromLatin1(e.stem) + QStringLiteral("SUMM")).display(sum, row.at(sumColumn));
    tab.buttonBeside(sum.constData(), e.button, QStringLiteral("Сброс"), QStringLiteral("Сброс энергии"),
                     [](TDevicePage& p) { p.Write(QStringLiteral("RESETENERGY"), QString::number(kAllEnergies)); })
        .tag(e.tag)
        .help(kResetHelp)
        .leavesFocus()
        .glyph(QStyle::SP_DialogResetButton, kGlyphButtonWidth);
}

} // namespace

void TUlvan191Form::BuildMeasured1Tab()
{
    TabSheet& tab = Tab(tabMeasured1);
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Измеренные значения"));
    const MeasuredRows values = MeasuredRowsOf(tab);
    // The limits' lamps are read first, the frequency's lamp under the values next.
    ReadBuilder limits = tab.read(QStringLiteral("INPUTDIAG"));
    IndicatorDecl freqErr = tab.read(QStringLiteral("DEVICEDIAG"))
                                .indicator("lcFreqErr", QStringLiteral("Частота вне диапазона"), BitSet(kFreqBit))
                                .tag(kFreqBit)
                                .toolTip(QStringLiteral("Частота вне диапазона"));
    Colour(freqErr, Qt::red);
    const LimitRows limitRows = LimitRowsOf(tab);
    LimitLamps(limits, limitRows);

    tab.read(QStringLiteral("FREQ")).display("edFreq", values.freq.at(), Fixed(2));
    for (std::size_t r = 0; r < std::size(kMeasured); ++r) {
        const Quantity& q = kMeasured[r].q;
        PhaseValues(tab, values.quantities[r], q);
        if (kMeasured[r].summed)
            tab.read(QString::fromLatin1(q.stem) + QStringLiteral("SUMM"))
                .display(QByteArray(q.name) + "Summ", values.quantities[r].at(values.sum), FormatOf(q.decimals));
    }
    EnergyValues(tab, values.activeEnergy, values.sum, kActiveEnergy);
    EnergyValues(tab, values.reactiveEnergy, values.sum, kReactiveEnergy);
    tab.read(QStringLiteral("ENERGYACTIVEKWTCHSUMM"))
        .display("edEnergyActiveKwtchSumm", values.activeKwtch.at(values.sum), Fixed(3));
    tab.read(QStringLiteral("ENERGYUNITSACTIVE"))
        .captions({QStringLiteral("lbEnergyActive")},
                  EnergyCaption(QStringLiteral("Активная энергия:"), QStringLiteral("Активная энергия, "),
                                ActiveEnergyUnits()));
    tab.read(QStringLiteral("ENERGYUNITSREACTIVE"))
        .captions({QStringLiteral("lbEnergyReactive")},
                  EnergyCaption(QStringLiteral("Реактивная энергия:"), QStringLiteral("Реактивная энергия, "),
                                ReactiveEnergyUnits()));
    const char* pairs[] = {"AB", "BC", "CA"};
    for (int l = 0; l < 3; ++l)
        tab.read(QStringLiteral("URMS") + QLatin1String(pairs[l]))
            .display(QByteArray("edURMS") + pairs[l], limitRows.lines.at(l), Fixed(1));
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(), [this](TDevicePage&) { OpenCalibration(); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(), [this](TDevicePage&) { OpenCheck(); });
    tab.narrowColumns(kValueWidth, kValueSpacing);
}

namespace {

// The rows of a quantity in the averages' and the extremes' tables.
struct QuantityRows {
    Row average, minimum, maximum;
};

// The rows of the averaged values and the extremes, by quantity.
struct AveragedRows {
    // The column of the phases' means.
    int mean = 0;
    QuantityRows u, i, s, p, q;
    Row cosPhi, phi, line;
};

AveragedRows AveragedRowsOf(TabSheet& tab)
{
    AveragedRows made;
    const std::pair<QuantityRows*, const Quantity*> extremal[] = {
        {&made.u, &kU}, {&made.i, &kI}, {&made.s, &kS}, {&made.p, &kP}, {&made.q, &kQ}};
    const QStringList phases = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    ColumnHeads heads;
    for (const QString& phase : phases)
        heads.add(phase);
    made.mean = heads.add("Среднее");
    const Rows averages = tab.rows(QStringLiteral("Усредненные значения"), heads.texts());
    for (const auto& [rows, q] : extremal)
        rows->average = averages.row(Caption(*q));
    made.cosPhi = averages.row(Caption(kCosPhi));
    made.phi = averages.row(Caption(kPhi));
    made.line = averages.row("Линейное напряжение, В:");
    const Rows minima = tab.rows(QStringLiteral("Минимумы"), phases);
    for (const auto& [rows, q] : extremal)
        rows->minimum = minima.row(Caption(*q));
    const Rows maxima = tab.rows(QStringLiteral("Максимумы"), phases);
    for (const auto& [rows, q] : extremal)
        rows->maximum = maxima.row(Caption(*q));
    return made;
}

void Averaged(TabSheet& tab, const Row& row, const Quantity& q) { PhaseValues(tab, row, q, "AVERAGE", "Average"); }

// The mean of the phases, under its own head.
void Mean(TabSheet& tab, const AveragedRows& rows, const Row& row, const char* key, const char* name, int decimals)
{
    tab.read(QString::fromLatin1(key)).display(name, row.at(rows.mean), FormatOf(decimals));
}

// The extremes of a quantity, its reset at the end of its minimum row.
void Extremes(TabSheet& tab, const QuantityRows& rows, const Quantity& q, const char* reset, int bits)
{
    for (int p = 0; p < kPhaseCount; ++p) {
        // The documents spell one of them with a small letter.
        QByteArray control = PhaseName((QByteArray(q.name) + "Min").constData(), p);
        if (control == "edActivePowerMinA")
            control = "edActivePowerMina";
        tab.read(PhaseKey((QByteArray(q.stem) + "MIN").constData(), p))
            .display(control, rows.minimum.at(p), FormatOf(q.decimals));
    }
    PhaseValues(tab, rows.maximum, q, "MAX", "Max");
    tab.buttonBeside(PhaseName((QByteArray(q.name) + "Min").constData(), 2).constData(), reset, QString(),
                     QStringLiteral("Сброс минимума-максимума"),
                     [bits](TDevicePage& p) { p.Write(QStringLiteral("RESETMINMAX"), QString::number(bits)); })
        .tag(bits)
        .help(kResetHelp)
        .leavesFocus()
        .glyph(QStyle::SP_DialogResetButton, kGlyphButtonWidth);
}

} // namespace

void TUlvan191Form::BuildMeasured2Tab()
{
    TabSheet& tab = Tab(tabMeasured2);
    tab.compact();
    tab.scrolls();
    const AveragedRows rows = AveragedRowsOf(tab);
    // The meter's own order: each quantity's averages, mean and extremes,
    // the mean first for some.
    Averaged(tab, rows.u.average, kU);
    Mean(tab, rows, rows.u.average, "UPHASEMEAN", "edUPhaseMean", 1);
    Mean(tab, rows, rows.line, "ULINEMEAN", "edULineMean", 1);
    Extremes(tab, rows.u, kU, "btUReset", 7);
    Mean(tab, rows, rows.i.average, "IPHASEMEAN", "edIPhaseMean", 3);
    Averaged(tab, rows.i.average, kI);
    Extremes(tab, rows.i, kI, "btIReset", 448);
    Averaged(tab, rows.s.average, kS);
    Mean(tab, rows, rows.s.average, "FULLPOWERMEAN", "edFullPowerMean", 1);
    Extremes(tab, rows.s, kS, "btSReset", 229376);
    Averaged(tab, rows.p.average, kP);
    Mean(tab, rows, rows.p.average, "ACTIVEPOWERMEAN", "edActivePowerMean", 1);
    Extremes(tab, rows.p, kP, "btQReset1", 3584);
    Mean(tab, rows, rows.q.average, "REACTIVEPOWERMEAN", "edReactivePowerMean", 1);
    Averaged(tab, rows.q.average, kQ);
    Extremes(tab, rows.q, kQ, "btSReset1", 28672);
    Averaged(tab, rows.cosPhi, kCosPhi);
    Mean(tab, rows, rows.cosPhi, "COSPHIMEAN", "edCosPhiMean", 3);
    Averaged(tab, rows.phi, kPhi);
    tab.narrowColumns(kValueWidth, kValueSpacing);
}

void TUlvan191Form::BuildOutputsTab()
{
    TabSheet& tab = Tab(tabOutputs);
    // The current outputs' values are read before the state of every
    // output; the discrete outputs' lamps stand first, then each current
    // output's value with its lamps.
    ReadBuilder values[] = {tab.read(QStringLiteral("AOUTVALUE1")), tab.read(QStringLiteral("AOUTVALUE2"))};
    ReadBuilder diag = tab.read(QStringLiteral("DEVICEDIAG"));
    for (const Unit& u : repeat(2))
        diag.indicator(u.name("lcDOut"), u.text(QStringLiteral("Дискретный выход %1:")), BitSet(kDOutBit + u.index()))
            .tag(kDOutBit + u.index());
    for (const Unit& u : repeat(2)) {
        const int faults = 4 + 2 * u.index();
        values[u.index()].display(u.name("edAOut"),
                                  u.text(QStringLiteral("Расчетное значение токового выхода %1, мА:")), Fixed(3));
        diag.indicator(u.name("lcBorderErr"),
                       u.text(QStringLiteral("Ошибка установки границ преобразования выхода %1:")), BitSet(faults))
            .tag(faults);
        diag.indicator(u.name("lcOutBreaks"), u.text(QStringLiteral("Обрыв токового выхода %1:")), BitSet(faults + 1))
            .tag(faults + 1);
    }
}

namespace {

// The rows of the inputs' parameters, top to bottom, a cell per phase.
struct InputRows {
    Row uRange, uLow, uHigh, iRange, iLow, iHigh, transformers, uCoeff, iCoeff, phaseCorr, meanTime;
};

InputRows InputRowsOf(const Rows& rows)
{
    return {.uRange = rows.row("Диапазон измерения напряжения:"),
            .uLow = rows.row("Нижняя предупредительная граница напряжения:"),
            .uHigh = rows.row("Верхняя предупредительная граница напряжения:"),
            .iRange = rows.row("Диапазон измерения тока:"),
            .iLow = rows.row("Нижняя предупредительная граница тока:"),
            .iHigh = rows.row("Верхняя предупредительная граница  тока:"),
            .transformers = rows.row("Используются измерительные трансформаторы:"),
            .uCoeff = rows.row("Коэффициент трансформации напряжения:"),
            .iCoeff = rows.row("Коэффициент трансформации тока:"),
            .phaseCorr = rows.row("Корректор фазового сдвига:"),
            .meanTime = rows.row("Интервал времени усреднения, c:")};
}

// A row of entries, one per phase.
void PhaseEntries(TabSheet& tab, const Row& row, const char* stem, const char* name, double low, double high,
                  int decimals)
{
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey(stem, p)).input(PhaseName(name, p), row.at(p), DecimalRange(low, high), Fixed(decimals));
}

void PhaseChoices(TabSheet& tab, const Row& row, const char* stem, const char* name, const QStringList& items)
{
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey(stem, p)).choice(PhaseName(name, p), row.at(p), items);
}

} // namespace

void TUlvan191Form::BuildInputsTab()
{
    TabSheet& tab = Tab(tabInputs);
    tab.compact();
    tab.scrolls();
    tab.plainRowsAcrossColumns();
    const InputRows rows =
        InputRowsOf(tab.rows(QString(), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    PhaseChoices(tab, rows.uRange, "URANGE", "cbURange", kVoltageRanges);
    PhaseChoices(tab, rows.iRange, "IRANGE", "cbIRange", kCurrentRanges);
    PhaseEntries(tab, rows.uLow, "ULOWRANGE", "edULowRange", 0, 1e6, 1);
    PhaseEntries(tab, rows.uHigh, "UHIGHRANGE", "edUHighRange", 0, 1e6, 1);
    PhaseEntries(tab, rows.iLow, "ILOWRANGE", "edILowRange", 0, 1e6, 3);
    PhaseEntries(tab, rows.iHigh, "IHIGHRANGE", "edIHighRange", 0, 1e6, 3);
    PhaseEntries(tab, rows.uCoeff, "UCOEFF", "edUCoeff", -1e6, 1e6, 3);
    PhaseEntries(tab, rows.iCoeff, "ICOEFF", "edICoeff", -1e6, 1e6, 3);
    // The meter takes each phase's new setting over after its write.
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey("PHASECORR", p))
            .input(PhaseName("edPhaseCorr", p), rows.phaseCorr.at(p), IntRange(-127, 127))
            .followedBy(TakeOver(kPhaseTakeOver + std::uint32_t(p)));
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey("MEANTIME", p))
            .stepped(PhaseName("edMeanTime", p), rows.meanTime.at(p), Step{kMeanTimeStep, 2, DecimalRange(0.16, 16)});
    tab.read(QStringLiteral("ENERGYMEASURETIME"))
        .input("edEnergyMeasureTime", QStringLiteral("Интервал времени подсчета энергии, мин:"), IntRange(0, 15));
    tab.read(QStringLiteral("ENERGYUNITSACTIVE"))
        .choice("cbEnergyUnitsActive", QStringLiteral("Единица измерения активной энергии:"), ActiveEnergyUnits());
    tab.read(QStringLiteral("ENERGYUNITSREACTIVE"))
        .choice("cbEnergyUnitsReactive", QStringLiteral("Единица измерения реактивной энергии:"),
                ReactiveEnergyUnits());
    // One read of the function bits feeds the three boxes.
    ReadBuilder bits = tab.read(QStringLiteral("DEVICEFUNC"));
    for (int p = 0; p < kPhaseCount; ++p)
        bits.functionBit(PhaseName("chbTrans", p), rows.transformers.at(p), kTransformerBit + p)
            .tag(kTransformerBit + p)
            .followedBy(TakeOver(kPhaseTakeOver + std::uint32_t(p)));
    tab.read(QStringLiteral("MEASURECIRCUIT"))
        .choice("cbMeasureCircuit", QStringLiteral("Схема измерения:"),
                {QStringLiteral("Звезда"), QStringLiteral("Треугольник - схема Арона (Uab, Ubc, Ia, Ic)"),
                 QStringLiteral("Треугольник - схема Арона (Uca, Uab, Ic, Ib)"),
                 QStringLiteral("Треугольник - схема Арона (Ubc, Uca, Ib, Ia)")})
        .narrow(kListWidth);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}
