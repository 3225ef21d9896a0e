// The measurement tabs of the three-phase meters' page: the interface, the
// measured values, the outputs' state and the inputs' parameters. A row of
// phases is a row of a table whose keys and names join a stem and the phase.

#include "core/widgets/Lightchk.h"
#include "devices/netmeters/NetMetersParts.h"
#include "devices/netmeters/Ulvan191Parts.h"
#include "devices/netmeters/Ulvan191Unit.h"
#include "devices/netmeters/prUlvan19X.h"

#include <QComboBox>
#include <QPushButton>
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

// A row of the measured values: a display per phase and, where the row has
// one, the sum or the mean in the fourth column.
struct ValueRow {
    const char* caption;
    const char* key;
    const char* name;
    int decimals; // -1: the value text as read
    const char* total = nullptr;
    const char* totalName = nullptr;
    // The name of the row's caption, where a read sets its text.
    const char* captionName = nullptr;
};

Format FormatOf(int decimals) { return decimals < 0 ? AsText() : Fixed(decimals); }

// The displays of one row, phase A under the row's caption.
void ValueRows(TabSheet& tab, std::initializer_list<ValueRow> rows)
{
    for (const ValueRow& r : rows) {
        for (int p = 0; p < kPhaseCount; ++p) {
            DisplayDecl value =
                tab.read(PhaseKey(r.key, p))
                    .display(PhaseName(r.name, p).constData(), p == 0 ? Place(QString::fromUtf8(r.caption)) : Place(),
                             FormatOf(r.decimals));
            if (p == 0 && r.captionName)
                value.labelName(r.captionName);
        }
        if (r.total)
            tab.read(QString::fromLatin1(r.total)).display(r.totalName, Place(), FormatOf(r.decimals));
    }
}

// A glyph button at the end of a row, its hint saying what it does.
void Glyph(QPushButton* button)
{
    button->setText(QString());
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogResetButton));
    button->setFixedWidth(kGlyphButtonWidth);
}

// A row of the inputs' parameters: one control per phase.
struct InputRow {
    enum Kind { List, Entry, Integer, Stepped, Bit };
    const char* caption;
    const char* stem;
    const char* name;
    Kind kind;
    double low = 0;
    double high = 0;
    // Decimals shown; for a list, which ranges it offers; for the bit row, phase A's bit.
    int detail = 0;
    // The meter takes the phase's new setting over (TakeOver) after each write.
    bool takenOver = false;
};

const QStringList kVoltageRanges = {QStringLiteral("0 … 100 В"), QStringLiteral("0 … 500 В")};
// The first item's A is Latin, the second's Cyrillic, as the meter's documents have them.
const QStringList kCurrentRanges = {QStringLiteral("0 … 1 A"), QStringLiteral("0 … 5 А")};
constexpr int kTransformerBit = 4;
constexpr float kMeanTimeStep = 0.16f;

// clang-format off
constexpr InputRow kInputRows[] = {
    {"Диапазон измерения напряжения:", "URANGE", "cbURange", InputRow::List, 0, 0, 0},
    {"Нижняя предупредительная граница напряжения:", "ULOWRANGE", "edULowRange", InputRow::Entry, 0, 1e6, 1},
    {"Верхняя предупредительная граница напряжения:", "UHIGHRANGE", "edUHighRange", InputRow::Entry, 0, 1e6, 1},
    {"Диапазон измерения тока:", "IRANGE", "cbIRange", InputRow::List, 0, 0, 1},
    {"Нижняя предупредительная граница тока:", "ILOWRANGE", "edILowRange", InputRow::Entry, 0, 1e6, 3},
    {"Верхняя предупредительная граница  тока:", "IHIGHRANGE", "edIHighRange", InputRow::Entry, 0, 1e6, 3},
    {"Используются измерительные трансформаторы:", "DEVICEFUNC", "chbTrans", InputRow::Bit, 0, 0, kTransformerBit, true},
    {"Коэффициент трансформации напряжения:", "UCOEFF", "edUCoeff", InputRow::Entry, -1e6, 1e6, 3},
    {"Коэффициент трансформации тока:", "ICOEFF", "edICoeff", InputRow::Entry, -1e6, 1e6, 3},
    {"Корректор фазового сдвига:", "PHASECORR", "edPhaseCorr", InputRow::Integer, -127, 127, 0, true},
    {"Интервал времени усреднения, c:", "MEANTIME", "edMeanTime", InputRow::Stepped, 0.16, 16, 2},
};
// clang-format on

// The control of one phase of a row, phase A under the row's caption.
void DeclareInput(TabSheet& tab, const InputRow& r, int phase)
{
    const QByteArray name = PhaseName(r.name, phase);
    const Place place = phase == 0 ? Place(QString::fromUtf8(r.caption)) : Place();
    const FollowUp takeOver = r.takenOver ? TakeOver(kPhaseTakeOver + std::uint32_t(phase)) : FollowUp();
    switch (r.kind) {
    case InputRow::List:
        tab.read(PhaseKey(r.stem, phase))
            .choice(name.constData(), place, r.detail == 0 ? kVoltageRanges : kCurrentRanges);
        break;
    case InputRow::Entry:
        tab.read(PhaseKey(r.stem, phase)).input(name.constData(), place, DecimalRange(r.low, r.high), Fixed(r.detail));
        break;
    case InputRow::Integer:
        tab.read(PhaseKey(r.stem, phase))
            .input(name.constData(), place, IntRange(int(r.low), int(r.high)))
            .followedBy(takeOver);
        break;
    case InputRow::Stepped:
        tab.read(PhaseKey(r.stem, phase))
            .stepped(name.constData(), place, Step{kMeanTimeStep, r.detail, DecimalRange(r.low, r.high)});
        break;
    case InputRow::Bit: {
        // One read of the function bits feeds the three boxes.
        ReadBuilder bits = phase == 0 ? tab.read(QString::fromLatin1(r.stem)) : tab.readOf(QString::fromLatin1(r.stem));
        bits.functionBit(name.constData(), phase == 0 ? QString::fromUtf8(r.caption) : QString(), r.detail + phase)
            .tag(r.detail + phase)
            .followedBy(takeOver);
        break;
    }
    }
}

} // namespace

void TUlvan191Form::BuildInterfaceTab() { InterfaceRows(Tab(tabInterface)); }

void TUlvan191Form::BuildMeasured1Tab()
{
    TabSheet& tab = Tab(tabMeasured1);
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Измеренные значения"));
    tab.columns(QString(),
                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Суммарное")});
    ValueRows(tab,
              {
                  {"Напряжение действ. зн., В:", "URMS", "edURMS", 1},
                  {"Ток действ. зн., А:", "IRMS", "edIRMS", 3},
                  {"Полная мощность, В*А:", "FULLPOWER", "edFullPower", 1, "FULLPOWERSUMM", "edFullPowerSumm"},
                  {"Активная мощность, Вт:", "ACTIVEPOWER", "edActivePower", 1, "ACTIVEPOWERSUMM", "edActivePowerSumm"},
                  {"Реактивная мощность, вар:", "REACTIVEPOWER", "edReactivePower", 1, "REACTIVEPOWERSUMM",
                   "edReactivePowerSumm"},
                  {"Коэффициент мощности:", "COSPHI", "edCosPhi", 3},
                  {"Разность фаз U-I, °:", "PHI", "edPhi", 0},
                  {"Активная энергия, кВт*ч:", "ENERGYACTIVE", "edEnergyActive", -1, "ENERGYACTIVESUMM",
                   "edEnergyActiveSumm", "lbEnergyActive"},
                  {"Реакт. энергия, Мвар*с:", "ENERGYREACTIVE", "edEnergyReactive", -1, "ENERGYREACTIVESUMM",
                   "edEnergyReactiveSumm", "lbEnergyReactive"},
              });
    tab.rowFrom(QStringLiteral("Активная энергия, кВт*ч:"), kPhaseCount);
    tab.read(QStringLiteral("ENERGYACTIVEKWTCHSUMM")).display("edEnergyActiveKwtchSumm", Place(), Fixed(3));
    tab.read(QStringLiteral("FREQ")).display("edFreq", QStringLiteral("Частота, Гц:"), Fixed(2));
    tab.endColumns();
    // The energies' resets end their rows.
    const struct {
        const char* sum;
        const char* button;
        int tag;
    } resets[] = {{"edEnergyActiveSumm", "btEnergyActiveReset", 15},
                  {"edEnergyReactiveSumm", "btEnergyReactiveReset", 240}};
    for (const auto& r : resets) {
        ButtonDecl reset = tab.buttonBeside(
            r.sum, r.button, QStringLiteral("Сброс"), QStringLiteral("Сброс энергии"),
            [](TDevicePage& p) { p.Write(QStringLiteral("RESETENERGY"), QString::number(kAllEnergies)); });
        reset->setProperty("Tag", r.tag);
        reset.help(kResetHelp).leavesFocus();
        Glyph(reset);
    }
    tab.read(QStringLiteral("ENERGYUNITSACTIVE"))
        .captions({QStringLiteral("lbEnergyActive")},
                  EnergyCaption(QStringLiteral("Активная энергия:"), QStringLiteral("Активная энергия, "),
                                ActiveEnergyUnits()));
    tab.read(QStringLiteral("ENERGYUNITSREACTIVE"))
        .captions({QStringLiteral("lbEnergyReactive")},
                  EnergyCaption(QStringLiteral("Реактивная энергия:"), QStringLiteral("Реактивная энергия, "),
                                ReactiveEnergyUnits()));
    IndicatorDecl freqErr = tab.read(QStringLiteral("DEVICEDIAG"))
                                .indicator("lcFreqErr", QStringLiteral("Частота вне диапазона"), BitSet(kFreqBit))
                                .tag(kFreqBit)
                                .toolTip(QStringLiteral("Частота вне диапазона"));
    Colour(freqErr, Qt::red);

    // The upper alarm limit, then the upper and lower warning limits, one
    // row per quantity and phase.
    tab.columns(QStringLiteral("Выход за аварийные и предупредительные границы"),
                {QStringLiteral("ВАГ"), QStringLiteral("ВПГ"), QStringLiteral("НПГ")});
    ReadBuilder limits = tab.read(QStringLiteral("INPUTDIAG"));
    const struct {
        const char* caption;
        const char* quantity;
        int alarmBit;
        int upperBit;
        int lowerBit;
    } limitRows[] = {{"Напряжение", "U", 8, 24, 16}, {"Ток", "I", 11, 27, 19}};
    for (const auto& r : limitRows)
        for (int p = 0; p < kPhaseCount; ++p) {
            const struct {
                const char* kind;
                int bit;
                const char* hint;
                QColor colour;
            } lamps[] = {{"VAG", r.alarmBit + p, "Верхняя аварийная граница", Qt::red},
                         {"VPG", r.upperBit + p, "Верхняя предупредительная граница", Qt::blue},
                         {"NPG", r.lowerBit + p, "Нижняя предупредительная граница", Qt::blue}};
            for (const auto& l : lamps) {
                const QByteArray name = PhaseName((QByteArray("lc") + r.quantity + l.kind).constData(), p);
                const QString caption = QString::fromUtf8(r.caption) + u' ' + QLatin1Char("ABC"[p]) + u':';
                Colour(limits.indicator(name.constData(), l.bit == r.alarmBit + p ? caption : QString(), BitSet(l.bit))
                           .tag(l.bit)
                           .toolTip(QString::fromUtf8(l.hint)),
                       l.colour);
            }
        }
    tab.endColumns();
    tab.columns(QString(), {QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("CA")});
    const char* lines[] = {"AB", "BC", "CA"};
    for (const char* line : lines)
        tab.read(QStringLiteral("URMS") + QLatin1String(line))
            .display((QByteArray("edURMS") + line).constData(),
                     line == lines[0] ? Place(QStringLiteral("Линейное напряжение, В:")) : Place(), Fixed(1));
    tab.endColumns();
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(), [this](TDevicePage&) { OpenCalibration(); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(), [this](TDevicePage&) { OpenCheck(); });

    QStringList order = {QStringLiteral("INPUTDIAG"), QStringLiteral("DEVICEDIAG"), QStringLiteral("FREQ")};
    order << PhaseKeys("URMS") << PhaseKeys("IRMS");
    for (const char* power : {"FULLPOWER", "ACTIVEPOWER", "REACTIVEPOWER"})
        order << PhaseKeys(power) << QLatin1String(power) + QStringLiteral("SUMM");
    order << PhaseKeys("COSPHI") << PhaseKeys("PHI");
    for (const char* energy : {"ENERGYACTIVE", "ENERGYREACTIVE"})
        order << PhaseKeys(energy) << QLatin1String(energy) + QStringLiteral("SUMM");
    order << QStringLiteral("ENERGYACTIVEKWTCHSUMM") << QStringLiteral("ENERGYUNITSACTIVE")
          << QStringLiteral("ENERGYUNITSREACTIVE") << QStringLiteral("URMSAB") << QStringLiteral("URMSBC")
          << QStringLiteral("URMSCA");
    tab.readOrder(order);
    tab.narrowColumns(kValueWidth, kValueSpacing);
}

void TUlvan191Form::BuildMeasured2Tab()
{
    TabSheet& tab = Tab(tabMeasured2);
    tab.compact();
    tab.scrolls();
    tab.columns(QStringLiteral("Усредненные значения"),
                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Среднее")});
    ValueRows(tab, {
                       {"Напряжение действ. зн., В:", "URMSAVERAGE", "edURMSAverage", 1, "UPHASEMEAN", "edUPhaseMean"},
                       {"Ток действ. зн., А:", "IRMSAVERAGE", "edIRMSAverage", 3, "IPHASEMEAN", "edIPhaseMean"},
                       {"Полная мощность, В*А:", "FULLPOWERAVERAGE", "edFullPowerAverage", 1, "FULLPOWERMEAN",
                        "edFullPowerMean"},
                       {"Активная мощность, Вт:", "ACTIVEPOWERAVERAGE", "edActivePowerAverage", 1, "ACTIVEPOWERMEAN",
                        "edActivePowerMean"},
                       {"Реактивная мощность, вар:", "REACTIVEPOWERAVERAGE", "edReactivePowerAverage", 1,
                        "REACTIVEPOWERMEAN", "edReactivePowerMean"},
                       {"Коэффициент мощности:", "COSPHIAVERAGE", "edCosPhiAverage", 3, "COSPHIMEAN", "edCosPhiMean"},
                       {"Разность фаз U-I, °:", "PHIAVERAGE", "edPhiAverage", 0},
                   });
    tab.rowFrom(QStringLiteral("Линейное напряжение, В:"), kPhaseCount);
    tab.read(QStringLiteral("ULINEMEAN")).display("edULineMean", Place(), Fixed(1));
    tab.endColumns();

    // The extremes of each quantity, its reset at the end of its minimum row.
    const struct {
        const char* caption;
        const char* key;
        const char* name;
        int decimals;
        const char* reset;
        int bits;
    } extremes[] = {
        {"Напряжение действ. зн., В:", "URMS", "edURMS", 1, "btUReset", 7},
        {"Ток действ. зн., А:", "IRMS", "edIRMS", 3, "btIReset", 448},
        {"Полная мощность, В*А:", "FULLPOWER", "edFullPower", 1, "btSReset", 229376},
        {"Активная мощность, Вт:", "ACTIVEPOWER", "edActivePower", 1, "btQReset1", 3584},
        {"Реактивная мощность, вар:", "REACTIVEPOWER", "edReactivePower", 1, "btSReset1", 28672},
    };
    for (const char* kind : {"Min", "Max"}) {
        const bool minimum = kind[1] == 'i';
        tab.columns(QString::fromUtf8(minimum ? "Минимумы" : "Максимумы"),
                    {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        for (const auto& e : extremes) {
            const QByteArray key = QByteArray(e.key) + (minimum ? "MIN" : "MAX");
            QByteArray name = QByteArray(e.name) + kind;
            for (int p = 0; p < kPhaseCount; ++p) {
                // The documents spell one of them with a small letter.
                QByteArray control = PhaseName(name.constData(), p);
                if (control == "edActivePowerMinA")
                    control = "edActivePowerMina";
                tab.read(PhaseKey(key.constData(), p))
                    .display(control.constData(), p == 0 ? Place(QString::fromUtf8(e.caption)) : Place(),
                             FormatOf(e.decimals));
            }
            if (!minimum)
                continue;
            const int bits = e.bits;
            ButtonDecl reset = tab.buttonBeside(PhaseName(name.constData(), 2).constData(), e.reset, QString(),
                                                QStringLiteral("Сброс минимума-максимума"), [bits](TDevicePage& p) {
                                                    p.Write(QStringLiteral("RESETMINMAX"), QString::number(bits));
                                                });
            reset->setProperty("Tag", bits);
            reset.help(kResetHelp).leavesFocus();
            Glyph(reset);
        }
        tab.endColumns();
    }

    QStringList order = PhaseKeys("URMSAVERAGE");
    order << QStringLiteral("UPHASEMEAN") << QStringLiteral("ULINEMEAN") << PhaseKeys("URMSMIN") << PhaseKeys("URMSMAX")
          << QStringLiteral("IPHASEMEAN") << PhaseKeys("IRMSAVERAGE") << PhaseKeys("IRMSMIN") << PhaseKeys("IRMSMAX");
    for (const char* power : {"FULLPOWER", "ACTIVEPOWER"})
        order << PhaseKeys((QByteArray(power) + "AVERAGE").constData()) << QLatin1String(power) + QStringLiteral("MEAN")
              << PhaseKeys((QByteArray(power) + "MIN").constData())
              << PhaseKeys((QByteArray(power) + "MAX").constData());
    order << QStringLiteral("REACTIVEPOWERMEAN") << PhaseKeys("REACTIVEPOWERAVERAGE") << PhaseKeys("REACTIVEPOWERMIN")
          << PhaseKeys("REACTIVEPOWERMAX") << PhaseKeys("COSPHIAVERAGE") << QStringLiteral("COSPHIMEAN")
          << PhaseKeys("PHIAVERAGE");
    tab.readOrder(order);
    tab.narrowColumns(kValueWidth, kValueSpacing);
}

void TUlvan191Form::BuildOutputsTab()
{
    TabSheet& tab = Tab(tabOutputs);
    // The discrete outputs, then each current output, as the meter's panels stand.
    ReadBuilder diag = tab.read(QStringLiteral("DEVICEDIAG"));
    for (int n = 1; n <= 2; ++n)
        diag.indicator(OutputName("lcDOut", n).constData(), QStringLiteral("Дискретный выход %1:").arg(n),
                       BitSet(kDOutBit + n - 1))
            .tag(kDOutBit + n - 1);
    for (int n = 1; n <= 2; ++n) {
        const int faults = 4 + 2 * (n - 1);
        tab.read(OutputKey("AOUTVALUE", n))
            .display(OutputName("edAOut", n).constData(),
                     QStringLiteral("Расчетное значение токового выхода %1, мА:").arg(n), Fixed(3));
        tab.readOf(QStringLiteral("DEVICEDIAG"))
            .indicator(OutputName("lcBorderErr", n).constData(),
                       QStringLiteral("Ошибка установки границ преобразования выхода %1:").arg(n), BitSet(faults))
            .tag(faults);
        tab.readOf(QStringLiteral("DEVICEDIAG"))
            .indicator(OutputName("lcOutBreaks", n).constData(), QStringLiteral("Обрыв токового выхода %1:").arg(n),
                       BitSet(faults + 1))
            .tag(faults + 1);
    }
    tab.readOrder({QStringLiteral("AOUTVALUE1"), QStringLiteral("AOUTVALUE2"), QStringLiteral("DEVICEDIAG")});
}

void TUlvan191Form::BuildInputsTab()
{
    TabSheet& tab = Tab(tabInputs);
    tab.compact();
    tab.scrolls();
    tab.plainRowsAcrossColumns();
    tab.columns(QString(), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (const InputRow& r : kInputRows)
        for (int p = 0; p < kPhaseCount; ++p)
            DeclareInput(tab, r, p);
    tab.endColumns();
    tab.read(QStringLiteral("ENERGYMEASURETIME"))
        .input("edEnergyMeasureTime", QStringLiteral("Интервал времени подсчета энергии, мин:"), IntRange(0, 15));
    tab.read(QStringLiteral("ENERGYUNITSACTIVE"))
        .choice("cbEnergyUnitsActive", QStringLiteral("Единица измерения активной энергии:"), ActiveEnergyUnits());
    tab.read(QStringLiteral("ENERGYUNITSREACTIVE"))
        .choice("cbEnergyUnitsReactive", QStringLiteral("Единица измерения реактивной энергии:"),
                ReactiveEnergyUnits());
    tab.read(QStringLiteral("MEASURECIRCUIT"))
        .choice("cbMeasureCircuit", QStringLiteral("Схема измерения:"),
                {QStringLiteral("Звезда"), QStringLiteral("Треугольник - схема Арона (Uab, Ubc, Ia, Ic)"),
                 QStringLiteral("Треугольник - схема Арона (Uca, Uab, Ic, Ib)"),
                 QStringLiteral("Треугольник - схема Арона (Ubc, Uca, Ib, Ia)")})
        .narrow(kListWidth);
    QStringList order;
    for (const char* stem : {"URANGE", "IRANGE", "ULOWRANGE", "UHIGHRANGE", "ILOWRANGE", "IHIGHRANGE", "UCOEFF",
                             "ICOEFF", "PHASECORR", "MEANTIME"})
        order << PhaseKeys(stem);
    order << QStringLiteral("ENERGYMEASURETIME") << QStringLiteral("ENERGYUNITSACTIVE")
          << QStringLiteral("ENERGYUNITSREACTIVE") << QStringLiteral("DEVICEFUNC") << QStringLiteral("MEASURECIRCUIT");
    tab.readOrder(order);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}
