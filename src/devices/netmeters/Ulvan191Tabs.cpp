// The measurement tabs of the three-phase meters' page: the interface, the
// measured values, the outputs' state and the inputs' parameters. A row of
// phases is a row of a table whose keys and names join a stem and the
// phase. Each tab's reads are declared in the order the meter's documents
// give; its rows are laid out first and each control goes into its own.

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
void PhaseValues(TabSheet& tab, const Rows& rows, int row, const Quantity& q, const char* keySuffix = "",
                 const char* nameSuffix = "")
{
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey((QByteArray(q.stem) + keySuffix).constData(), p))
            .display(PhaseName((QByteArray(q.name) + nameSuffix).constData(), p), rows.at(row, p),
                     FormatOf(q.decimals));
}

const QStringList kVoltageRanges = {QStringLiteral("0 … 100 В"), QStringLiteral("0 … 500 В")};
// The first item's A is Latin, the second's Cyrillic, as the meter's documents have them.
const QStringList kCurrentRanges = {QStringLiteral("0 … 1 A"), QStringLiteral("0 … 5 А")};
constexpr int kTransformerBit = 4;
constexpr float kMeanTimeStep = 0.16f;

} // namespace

void TUlvan191Form::BuildInterfaceTab() { InterfaceRows(Tab(tabInterface)); }

void TUlvan191Form::BuildMeasured1Tab()
{
    TabSheet& tab = Tab(tabMeasured1);
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Измеренные значения"));
    enum Row { kURow, kIRow, kSRow, kPRow, kQRow, kCosPhiRow, kPhiRow, kActiveRow, kReactiveRow, kKwtchRow, kFreqRow };
    const QString activeEnergy = QStringLiteral("Активная энергия, кВт*ч:");
    const Rows values = tab.rows(
        QString(), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Суммарное")},
        {Caption(kU), Caption(kI), Caption(kS), Caption(kP), Caption(kQ), Caption(kCosPhi), Caption(kPhi), activeEnergy,
         QStringLiteral("Реакт. энергия, Мвар*с:"), activeEnergy, QStringLiteral("Частота, Гц:")});
    // The limits' lamps are read first, the frequency's lamp under the values next.
    ReadBuilder limits = tab.read(QStringLiteral("INPUTDIAG"));
    IndicatorDecl freqErr = tab.read(QStringLiteral("DEVICEDIAG"))
                                .indicator("lcFreqErr", QStringLiteral("Частота вне диапазона"), BitSet(kFreqBit))
                                .tag(kFreqBit)
                                .toolTip(QStringLiteral("Частота вне диапазона"));
    Colour(freqErr, Qt::red);

    // The upper alarm limit, then the upper and lower warning limits, one
    // row per quantity and phase.
    const struct {
        const char* caption;
        const char* quantity;
        int bits[3];
    } limitRows[] = {{"Напряжение", "U", {8, 24, 16}}, {"Ток", "I", {11, 27, 19}}};
    const struct {
        const char* kind;
        const char* hint;
        QColor colour;
    } kinds[] = {{"VAG", "Верхняя аварийная граница", Qt::red},
                 {"VPG", "Верхняя предупредительная граница", Qt::blue},
                 {"NPG", "Нижняя предупредительная граница", Qt::blue}};
    QStringList limitCaptions;
    for (const auto& r : limitRows)
        for (int p = 0; p < kPhaseCount; ++p)
            limitCaptions << QString::fromUtf8(r.caption) + u' ' + QLatin1Char("ABC"[p]) + u':';
    const Rows lamps = tab.rows(QStringLiteral("Выход за аварийные и предупредительные границы"),
                                {QStringLiteral("ВАГ"), QStringLiteral("ВПГ"), QStringLiteral("НПГ")}, limitCaptions);
    const Rows lines = tab.rows(QString(), {QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("CA")},
                                {QStringLiteral("Линейное напряжение, В:")});
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < kPhaseCount; ++p)
            for (int k = 0; k < 3; ++k) {
                const int bit = limitRows[r].bits[k] + p;
                const QByteArray name =
                    PhaseName((QByteArray("lc") + limitRows[r].quantity + kinds[k].kind).constData(), p);
                Colour(limits.indicator(name, lamps.at(r * kPhaseCount + p, k), BitSet(bit))
                           .tag(bit)
                           .toolTip(QString::fromUtf8(kinds[k].hint)),
                       kinds[k].colour);
            }

    tab.read(QStringLiteral("FREQ")).display("edFreq", values.at(kFreqRow, 0), Fixed(2));
    PhaseValues(tab, values, kURow, kU);
    PhaseValues(tab, values, kIRow, kI);
    const Quantity powers[] = {kS, kP, kQ};
    for (int r = kSRow; r <= kQRow; ++r) {
        const Quantity& q = powers[r - kSRow];
        PhaseValues(tab, values, r, q);
        tab.read(QString::fromLatin1(q.stem) + QStringLiteral("SUMM"))
            .display(QByteArray(q.name) + "Summ", values.at(r, kPhaseCount), FormatOf(q.decimals));
    }
    PhaseValues(tab, values, kCosPhiRow, kCosPhi);
    PhaseValues(tab, values, kPhiRow, kPhi);
    // The energies as the meter counts them, their captions following the
    // units, their resets ending their rows.
    const struct {
        const char* stem;
        const char* name;
        const char* caption;
        const char* button;
        int tag;
    } energies[] = {{"ENERGYACTIVE", "edEnergyActive", "lbEnergyActive", "btEnergyActiveReset", 15},
                    {"ENERGYREACTIVE", "edEnergyReactive", "lbEnergyReactive", "btEnergyReactiveReset", 240}};
    for (int r = kActiveRow; r <= kReactiveRow; ++r) {
        const auto& e = energies[r - kActiveRow];
        for (int p = 0; p < kPhaseCount; ++p) {
            DisplayDecl value = tab.read(PhaseKey(e.stem, p)).display(PhaseName(e.name, p), values.at(r, p));
            if (p == 0)
                value.labelName(e.caption);
        }
        const QByteArray sum = QByteArray(e.name) + "Summ";
        tab.read(QString::fromLatin1(e.stem) + QStringLiteral("SUMM")).display(sum, values.at(r, kPhaseCount));
        tab.buttonBeside(sum.constData(), e.button, QStringLiteral("Сброс"), QStringLiteral("Сброс энергии"),
                         [](TDevicePage& p) { p.Write(QStringLiteral("RESETENERGY"), QString::number(kAllEnergies)); })
            .tag(e.tag)
            .help(kResetHelp)
            .leavesFocus()
            .glyph(QStyle::SP_DialogResetButton, kGlyphButtonWidth);
    }
    tab.read(QStringLiteral("ENERGYACTIVEKWTCHSUMM"))
        .display("edEnergyActiveKwtchSumm", values.at(kKwtchRow, kPhaseCount), Fixed(3));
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
            .display(QByteArray("edURMS") + pairs[l], lines.at(0, l), Fixed(1));
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(), [this](TDevicePage&) { OpenCalibration(); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(), [this](TDevicePage&) { OpenCheck(); });
    tab.narrowColumns(kValueWidth, kValueSpacing);
}

void TUlvan191Form::BuildMeasured2Tab()
{
    TabSheet& tab = Tab(tabMeasured2);
    tab.compact();
    tab.scrolls();
    const QStringList phases = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const Rows averages =
        tab.rows(QStringLiteral("Усредненные значения"), phases + QStringList{QStringLiteral("Среднее")},
                 {Caption(kU), Caption(kI), Caption(kS), Caption(kP), Caption(kQ), Caption(kCosPhi), Caption(kPhi),
                  QStringLiteral("Линейное напряжение, В:")});
    const QStringList extremeRows = {Caption(kU), Caption(kI), Caption(kS), Caption(kP), Caption(kQ)};
    const Rows minima = tab.rows(QStringLiteral("Минимумы"), phases, extremeRows);
    const Rows maxima = tab.rows(QStringLiteral("Максимумы"), phases, extremeRows);
    constexpr int kLineRow = 7;

    const auto averaged = [&tab, &averages](int row, const Quantity& q) {
        PhaseValues(tab, averages, row, q, "AVERAGE", "Average");
    };
    const auto mean = [&tab, &averages](int row, const char* key, const char* name, int decimals) {
        tab.read(QString::fromLatin1(key)).display(name, averages.at(row, kPhaseCount), FormatOf(decimals));
    };
    // The extremes of a quantity, its reset at the end of its minimum row.
    const auto extremes = [&tab, &minima, &maxima](int row, const Quantity& q, const char* reset, int bits) {
        for (int p = 0; p < kPhaseCount; ++p) {
            // The documents spell one of them with a small letter.
            QByteArray control = PhaseName((QByteArray(q.name) + "Min").constData(), p);
            if (control == "edActivePowerMinA")
                control = "edActivePowerMina";
            tab.read(PhaseKey((QByteArray(q.stem) + "MIN").constData(), p))
                .display(control, minima.at(row, p), FormatOf(q.decimals));
        }
        PhaseValues(tab, maxima, row, q, "MAX", "Max");
        tab.buttonBeside(PhaseName((QByteArray(q.name) + "Min").constData(), 2).constData(), reset, QString(),
                         QStringLiteral("Сброс минимума-максимума"),
                         [bits](TDevicePage& p) { p.Write(QStringLiteral("RESETMINMAX"), QString::number(bits)); })
            .tag(bits)
            .help(kResetHelp)
            .leavesFocus()
            .glyph(QStyle::SP_DialogResetButton, kGlyphButtonWidth);
    };
    // The meter's own order: each quantity's averages, mean and extremes,
    // the mean first for some.
    averaged(0, kU);
    mean(0, "UPHASEMEAN", "edUPhaseMean", 1);
    mean(kLineRow, "ULINEMEAN", "edULineMean", 1);
    extremes(0, kU, "btUReset", 7);
    mean(1, "IPHASEMEAN", "edIPhaseMean", 3);
    averaged(1, kI);
    extremes(1, kI, "btIReset", 448);
    averaged(2, kS);
    mean(2, "FULLPOWERMEAN", "edFullPowerMean", 1);
    extremes(2, kS, "btSReset", 229376);
    averaged(3, kP);
    mean(3, "ACTIVEPOWERMEAN", "edActivePowerMean", 1);
    extremes(3, kP, "btQReset1", 3584);
    mean(4, "REACTIVEPOWERMEAN", "edReactivePowerMean", 1);
    averaged(4, kQ);
    extremes(4, kQ, "btSReset1", 28672);
    averaged(5, kCosPhi);
    mean(5, "COSPHIMEAN", "edCosPhiMean", 3);
    averaged(6, kPhi);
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

void TUlvan191Form::BuildInputsTab()
{
    TabSheet& tab = Tab(tabInputs);
    tab.compact();
    tab.scrolls();
    tab.plainRowsAcrossColumns();
    enum Row { kURange, kULow, kUHigh, kIRange, kILow, kIHigh, kTransformers, kUCoeff, kICoeff, kPhaseCorr, kMeanTime };
    const Rows rows = tab.rows(
        QString(), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
        {QStringLiteral("Диапазон измерения напряжения:"),
         QStringLiteral("Нижняя предупредительная граница напряжения:"),
         QStringLiteral("Верхняя предупредительная граница напряжения:"), QStringLiteral("Диапазон измерения тока:"),
         QStringLiteral("Нижняя предупредительная граница тока:"),
         QStringLiteral("Верхняя предупредительная граница  тока:"),
         QStringLiteral("Используются измерительные трансформаторы:"),
         QStringLiteral("Коэффициент трансформации напряжения:"), QStringLiteral("Коэффициент трансформации тока:"),
         QStringLiteral("Корректор фазового сдвига:"), QStringLiteral("Интервал времени усреднения, c:")});
    // A row of entries, one per phase.
    const auto entries = [&tab, &rows](int row, const char* stem, const char* name, double low, double high,
                                       int decimals) {
        for (int p = 0; p < kPhaseCount; ++p)
            tab.read(PhaseKey(stem, p))
                .input(PhaseName(name, p), rows.at(row, p), DecimalRange(low, high), Fixed(decimals));
    };
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey("URANGE", p)).choice(PhaseName("cbURange", p), rows.at(kURange, p), kVoltageRanges);
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey("IRANGE", p)).choice(PhaseName("cbIRange", p), rows.at(kIRange, p), kCurrentRanges);
    entries(kULow, "ULOWRANGE", "edULowRange", 0, 1e6, 1);
    entries(kUHigh, "UHIGHRANGE", "edUHighRange", 0, 1e6, 1);
    entries(kILow, "ILOWRANGE", "edILowRange", 0, 1e6, 3);
    entries(kIHigh, "IHIGHRANGE", "edIHighRange", 0, 1e6, 3);
    entries(kUCoeff, "UCOEFF", "edUCoeff", -1e6, 1e6, 3);
    entries(kICoeff, "ICOEFF", "edICoeff", -1e6, 1e6, 3);
    // The meter takes each phase's new setting over after its write.
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey("PHASECORR", p))
            .input(PhaseName("edPhaseCorr", p), rows.at(kPhaseCorr, p), IntRange(-127, 127))
            .followedBy(TakeOver(kPhaseTakeOver + std::uint32_t(p)));
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey("MEANTIME", p))
            .stepped(PhaseName("edMeanTime", p), rows.at(kMeanTime, p), Step{kMeanTimeStep, 2, DecimalRange(0.16, 16)});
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
        bits.functionBit(PhaseName("chbTrans", p), rows.at(kTransformers, p), kTransformerBit + p)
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
