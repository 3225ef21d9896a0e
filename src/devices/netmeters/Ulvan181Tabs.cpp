// The eight tabs of the single-phase meters' page. Each tab's reads are
// declared in the order the meter's documents give; where that differs from
// the order of its rows, the rows are laid out first and each control goes
// into its own.

#include "core/features/TimeOfDay.h"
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

QString key(const char* k) { return QString::fromLatin1(k); }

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

const QStringList kURanges = {QStringLiteral("Напряжение 0 … 100 В"), QStringLiteral("Напряжение 0 … 500 В")};
const QStringList kIRanges = {QStringLiteral("Ток 0 … 1 A"), QStringLiteral("Ток 0 … 5 А")};
const QString kFromInputs = QStringLiteral("Устанавливается на вкладке Параметры входов");

} // namespace

void TUlvan181Form::BuildInterfaceTab() { InterfaceRows(Tab(tabInterface)); }

void TUlvan181Form::BuildMeasuredTab()
{
    TabSheet& tab = Tab(tabMeasured);
    tab.compact();
    tab.scrolls();
    // The measured and averaged values of every quantity, then the extremes
    // of those that keep them, with their resets: two tables, so that each
    // fits the smallest window.
    const struct {
        const char* caption;
        const char* stem;
        const char* edit;
        const char* reset;
        int bit;
        int decimals;
    } quantities[] = {
        {"Напряжение действ. зн., В:", "URMS", "edURMS", "btUReset", 0, 1},
        {"Ток действ. зн., А:", "IRMS", "edIRMS", "btIReset", 1, 3},
        {"Полная мощность, В*А:", "FULLPOWER", "edFullPower", "btSReset", 4, 1},
        {"Активная мощность, Вт:", "ACTIVEPOWER", "edActivePower", "btPReset", 2, 1},
        {"Реактивная мощность, вар:", "REACTIVEPOWER", "edReactivePower", "btQReset", 3, 1},
    };
    QStringList extremeRows;
    for (const auto& q : quantities)
        extremeRows << QString::fromUtf8(q.caption);
    const QString cosPhi = QStringLiteral("Коэффициент мощности:");
    const QString phi = QStringLiteral("Разность фаз U-I, °:");
    const QString freq = QStringLiteral("Частота, Гц:");
    const Rows values = tab.rows(QString(), {QStringLiteral("Измеренное"), QStringLiteral("Усредненное")},
                                 extremeRows + QStringList{cosPhi, phi, freq});
    const Rows extremes = tab.rows(QString(), {QStringLiteral("Минимум"), QStringLiteral("Максимум")}, extremeRows);
    // The limits' lamps are read first, the frequency's lamp under the values next.
    ReadBuilder limits = tab.read(key("INPUTDIAG"));
    IndicatorDecl freqErr = tab.read(key("DEVICEDIAG"))
                                .indicator("lcFreqErr", QStringLiteral("Частота вне диапазона"), BitSet(1))
                                .tag(1)
                                .toolTip(QStringLiteral("Частота вне диапазона"));
    Colour(freqErr, Qt::red);
    const QString activeEnergy = QStringLiteral("Активная энергия:");
    const QString reactiveEnergy = QStringLiteral("Реактивная энергия:");
    const QString uRange = QStringLiteral("Диапазон измерения напряжения:");
    const QString iRange = QStringLiteral("Диапазон измерения тока:");
    const Rows energies =
        tab.rows({QStringLiteral("Активная энергия, кВт*ч:"), activeEnergy, reactiveEnergy, uRange, iRange});
    const Rows lamps = tab.rows(QStringLiteral("Выход за аварийные и предупредительные границы"),
                                {QStringLiteral("ВАГ"), QStringLiteral("ВПГ"), QStringLiteral("НПГ")},
                                {QStringLiteral("Напряжение:"), QStringLiteral("Ток:")});

    // The upper alarm limit, then the upper and lower warning limits.
    const struct {
        const char* quantity;
        int bits[3];
    } limitRows[] = {{"U", {8, 24, 16}}, {"I", {11, 27, 19}}};
    const char* kinds[] = {"VAG", "VPG", "NPG"};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k) {
            const int bit = limitRows[r].bits[k];
            Colour(limits.indicator(QByteArray("lc") + limitRows[r].quantity + kinds[k], lamps.at(r, k), BitSet(bit))
                       .tag(bit),
                   k == 0 ? QColor(Qt::red) : QColor(Qt::blue));
        }
    // Two values and a reset beside each caption in the smallest window:
    // the resets are glyph buttons, their hint says what they do.
    tab.read(key("FREQ")).display("edFreq", values.at(freq), Fixed(2)).maximumWidth(kCellWidth);
    for (int r = 0; r < int(std::size(quantities)); ++r) {
        const auto& q = quantities[r];
        const QString stem = key(q.stem);
        const QByteArray edit(q.edit);
        tab.read(stem).display(edit, values.at(r, 0), Fixed(q.decimals)).maximumWidth(kCellWidth);
        tab.read(stem + QStringLiteral("AVERAGE"))
            .display(edit + "Average", values.at(r, 1), Fixed(q.decimals))
            .maximumWidth(kCellWidth);
        tab.read(stem + QStringLiteral("MIN"))
            .display(edit + "Min", extremes.at(r, 0), Fixed(q.decimals))
            .maximumWidth(kCellWidth);
        tab.read(stem + QStringLiteral("MAX"))
            .display(edit + "Max", extremes.at(r, 1), Fixed(q.decimals))
            .maximumWidth(kCellWidth);
        const int bit = q.bit;
        tab.buttonBeside((edit + "Max").constData(), q.reset, QString(), QStringLiteral("Сброс минимума-максимума"),
                         [bit](TDevicePage& p) { p.Write(QStringLiteral("RESETMINMAX"), QString::number(1 << bit)); })
            .tag(bit)
            .help(kResetHelp)
            .leavesFocus()
            .glyph(QStyle::SP_DialogResetButton, kGlyphButtonWidth);
    }
    tab.read(key("COSPHI")).display("edCosPhi", values.at(cosPhi, 0), Fixed(3)).maximumWidth(kCellWidth);
    tab.read(key("COSPHIAVERAGE")).display("edCosPhiAverage", values.at(cosPhi, 1), Fixed(3)).maximumWidth(kCellWidth);
    tab.read(key("PHI")).display("edPhi", values.at(phi, 0), Fixed(0)).maximumWidth(kCellWidth);
    tab.read(key("PHIAVERAGE")).display("edPhiAverage", values.at(phi, 1), Fixed(0)).maximumWidth(kCellWidth);

    tab.read(key("ENERGYACTIVE"))
        .display("edEnergyActive", energies.at(activeEnergy))
        .labelName("lbEnergyActive")
        .maximumWidth(kCellWidth);
    tab.buttonBeside("edEnergyActive", "btEnergyActiveReset", QStringLiteral("Сброс"), QStringLiteral("Сброс энергии"),
                     [](TDevicePage& p) { p.Write(QStringLiteral("RESETENERGY"), QString::number(kBothEnergies)); })
        .help(kResetHelp)
        .leavesFocus()
        .tag(0);
    tab.read(key("ENERGYREACTIVE"))
        .display("edEnergyReactive", energies.at(reactiveEnergy))
        .labelName("lbEnergyReactive")
        .maximumWidth(kCellWidth);
    tab.buttonBeside("edEnergyReactive", "btEnergyReactiveReset", QStringLiteral("Сброс"),
                     QStringLiteral("Сброс энергии"),
                     [](TDevicePage& p) { p.Write(QStringLiteral("RESETENERGY"), QString::number(kBothEnergies)); })
        .help(kResetHelp)
        .leavesFocus()
        .tag(4);
    tab.read(key("ENERGYACTIVEKWTCH"))
        .display("edEnergyActiveKwtch", energies.at(0), Fixed(3))
        .maximumWidth(kCellWidth);
    tab.read(key("ENERGYUNITSACTIVE"))
        .captions({QStringLiteral("lbEnergyActive")},
                  EnergyCaption(activeEnergy, QStringLiteral("Активная энергия, "), ActiveEnergyUnits()));
    tab.read(key("ENERGYUNITSREACTIVE"))
        .captions({QStringLiteral("lbEnergyReactive")},
                  EnergyCaption(reactiveEnergy, QStringLiteral("Реактивная энергия, "), ReactiveEnergyUnits()));
    // The ranges shown beside the values, their items dropping down in full.
    tab.read(key("URANGE"))
        .choice("cbURangeInd", energies.at(uRange), kURanges)
        .narrow(kRangeWidth)
        .disabled()
        .toolTip(kFromInputs)
        .minimumWidth(kRangeListWidth);
    tab.read(key("IRANGE"))
        .choice("cbIRangeInd", energies.at(iRange), kIRanges)
        .narrow(kRangeWidth)
        .disabled()
        .toolTip(kFromInputs)
        .minimumWidth(kRangeListWidth);
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(), [this](TDevicePage&) { OpenCalibration(); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(), [this](TDevicePage&) { OpenCheck(); });
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

void TUlvan181Form::BuildOutputsTab()
{
    TabSheet& tab = Tab(tabOutputs);
    tab.read(key("AOUTVALUE")).display("edAOut", QStringLiteral("Расчетное значение токового выхода, мА:"), Fixed(3));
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
    const Rows limits =
        tab.rows({QStringLiteral("Диапазон измерения напряжения:"),
                  QStringLiteral("Нижняя предупредительная граница напряжения:"),
                  QStringLiteral("Верхняя предупредительная граница напряжения:"),
                  QStringLiteral("Диапазон измерения тока:"), QStringLiteral("Нижняя предупредительная граница тока:"),
                  QStringLiteral("Верхняя предупредительная граница  тока:")});
    const Rows transformers =
        BareRow(tab, QStringLiteral("Используются измерительные трансформаторы тока и напряжения:"));
    tab.read(key("URANGE")).choice("cbURange", limits.at(0), kURanges);
    tab.read(key("IRANGE")).choice("cbIRange", limits.at(3), kIRanges);
    tab.read(key("ULOWRANGE")).input("edULowRange", limits.at(1), DecimalRange(0, 1000000), Fixed(1));
    tab.read(key("UHIGHRANGE")).input("edUHighRange", limits.at(2), DecimalRange(0, 1000000), Fixed(1));
    tab.read(key("ILOWRANGE")).input("edILowRange", limits.at(4), DecimalRange(0, 1000000), Fixed(3));
    tab.read(key("IHIGHRANGE")).input("edIHighRange", limits.at(5), DecimalRange(0, 1000000), Fixed(3));
    tab.read(key("UCOEFF"))
        .input("edUCoeff", QStringLiteral("Коэффициент трансформации напряжения:"), DecimalRange(-1000000, 1000000),
               Fixed(3));
    tab.read(key("ICOEFF"))
        .input("edICoeff", QStringLiteral("Коэффициент трансформации тока:"), DecimalRange(-1000000, 1000000),
               Fixed(3));
    tab.read(key("PHASECORR"))
        .input("edPhaseCorr", QStringLiteral("Корректор фазового сдвига:"), IntRange(-127, 127))
        .followedBy(TakeOver(kPhaseTakeOver));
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
    tab.read(key("DEVICEFUNC")).functionBit("chbTrans", transformers.at(0), 4).followedBy(TakeOver(kPhaseTakeOver));
}

void TUlvan181Form::BuildAOutTab()
{
    TabSheet& tab = Tab(tabAOut);
    tab.compact();
    tab.scrolls();
    ChoiceDecl function = tab.read(key("AOUTFUNC"))
                              .choice("cbAOutFunc", QStringLiteral("Функция выхода:"), AOutFunctionItems(), Offset(1))
                              .narrow(kListWidth);
    tab.read(key("AOUTSOURCE"))
        .choice("cbAOutSource", QStringLiteral("Источник сигнала:"), SourceItems(false))
        .narrow(kListWidth);
    tab.read(key("AOUTLOW"))
        .input("edAOutLow", QStringLiteral("Нижняя граница преобразования:"), DecimalRange(-1e9, 1e9), Fixed(3));
    tab.read(key("AOUTHIGH"))
        .input("edAOutHigh", QStringLiteral("Верхняя граница преобразования:"), DecimalRange(-1e9, 1e9), Fixed(3));
    // The output's parameters are read after the value set over the network.
    const Rows averaged = BareRow(tab, QStringLiteral("Для функций трансляции использовать источники с усреднением:"));
    tab.read(key("HOSTAOUTVALUE"))
        .input("edAOutHost", QStringLiteral("Значение выхода по сети:"), DecimalRange(-2.5, 110), Fixed(3))
        .labelName("lbAOutHost");
    function.captionsFollow({QStringLiteral("lbAOutHost")}, HostValueCaption).captionsKeptOnFailure();
    const Rows netAlarm = BareRow(tab, QStringLiteral("При срабатывании сетевого сторожевого таймера вместо текущего "
                                                      "значения установить аварийное значение токового выхода "));
    tab.read(key("DEVICEFUNC")).functionBit("chbANetAlarm", netAlarm.at(0), 3).followedBy(TakeOver(kPhaseTakeOver));
    ReadBuilder params = tab.read(key("OUTPARAMS"));
    params.functionBit("chbAverageSource", averaged.at(0), 3);
    params
        .bitField("cbAHiAlarm", QStringLiteral("Состояние выхода при срабатывании аварийной сигнализации:"),
                  {QStringLiteral("Низкий"), QStringLiteral("Высокий")}, BitField{0, 1, 0})
        .tag(0);
    Situations(tab, "AOUTALARMMASK", QStringLiteral("Не переводить выход в аварийное состояние в следующих ситуациях:"),
               {{"chbFreqA", "Частота вне диапазона (45 ... 55) Гц:", 1},
                {"chbPGA", "Нарушение предупредительных границ тока или напряжения: ", 9},
                {"chbAGA", "Выход за аварийные границы тока или напряжения: ", 8},
                {"chbNetWDTA", "Нет связи по RS-485 за время \"Таймаута\":", 15}});
}

void TUlvan181Form::BuildDOutTab()
{
    TabSheet& tab = Tab(tabDOut);
    tab.compact();
    tab.scrolls();
    ChoiceDecl function = tab.read(key("DOUTFUNC"))
                              .choice("cbDOutFunc", QStringLiteral("Функция выхода:"), DOutFunctionItems(),
                                      CodeTable(TprUlvan18X::CodeToIndex, TprUlvan18X::IndexToCode))
                              .narrow(kListWidth);
    tab.read(key("DOUTSOURCE"))
        .choice("cbDOutSource", QStringLiteral("Источник сигнала:"), SourceItems(true))
        .narrow(kListWidth);
    tab.read(key("DOUTSS")).input("edDOutSS", QStringLiteral("Уставка S:"), DecimalRange(-1e9, 1e9), Fixed(3));
    tab.read(key("DOUTS")).input("edDOutS", QStringLiteral("Уставка s:"), DecimalRange(-1e9, 1e9), Fixed(3));
    tab.read(key("DOUTHYST")).input("edDOutHyst", QStringLiteral("Гистерезис:"), DecimalRange(0, 10000), Fixed(3));
    // The delay is read before the period, the parameters' register before
    // the fill factor.
    const Rows delayed = BareRow(tab, QStringLiteral("Использовать отложенную сигнализацию для функций компаратора:"));
    const Rows pwm = tab.rows(
        {QStringLiteral("Период ШИМ, с:"), QStringLiteral("Коэфф. заполнения ШИМ, %:"), QStringLiteral("Задержка:")});
    const Rows host = BareRow(tab, QStringLiteral("Включить выход (доступно для функций 1-3):"));
    const Rows alarm = tab.rows({QStringLiteral("Состояние выхода при срабатывании аварийной сигнализации:")});
    // The delay's unit is the function's: hundredths of a second for a
    // return to a state, tenths for a switching delay, none otherwise.
    tab.read(key("DOUTDELAY"))
        .stepped("edDOutDelay", pwm.at(2), StepFollows(*this, key("DOUTFUNC"), DelayStep))
        .labelName("lbDOutDelay");
    function.captionsFollow({QStringLiteral("lbDOutDelay")}, DelayCaption).captionsKeptOnFailure();
    tab.read(key("DOUTPWM")).stepped("edDOutPWM", pwm.at(0), Step{0.01f, 2, DecimalRange(0, 10000)});
    ReadBuilder params = tab.read(key("OUTPARAMS"));
    params.functionBit("chbDelayedAlarm", delayed.at(0), 2);
    params.bitField("cbDHiAlarm", alarm.at(0), {QStringLiteral("Выкл"), QStringLiteral("Вкл")}, BitField{1, 1, 0})
        .tag(1);
    tab.read(key("HOSTDOUTPWM")).input("edDOutPWMHost", pwm.at(1), DecimalRange(0, 100), Fixed(1));
    tab.read(key("HOSTDOUTVALUE")).switchBox("chbDoutHost", host.at(0), 1, 0).tickedAboveZero();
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
    static constexpr Situation indication[] = {
        {"chbFreqInd", "Частота вне диапазона (45 ... 55) Гц:", 1},
        {"chbOutBorderInd", "Ошибка установки границ преобразования:", 4},
        {"chbOutOpenInd", "Обрыв токового выхода:", 5},
        {"chbPGInd", "Выход за предупредительные границы тока или напряжения: ", 9},
        {"chbAGInd", "Выход за аварийные границы тока или напряжения: ", 8},
        {"chbNetWDTInd", "Нет связи по RS-485 за время \"Таймаута\":", 15},
    };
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
    const Rows codes =
        tab.rows({QStringLiteral("Код ЦАП 4 мА:"), QStringLiteral("Код ЦАП 20 мА:"), QStringLiteral("Выбор канала:"),
                  QStringLiteral("Смещение U:"), QStringLiteral("Смещение I:"), QStringLiteral("К. усиления U:"),
                  QStringLiteral("К. усиления I:"), QStringLiteral("Код фазы:")});
    const auto shown = [&tab, &codes](const char* k, const char* name, int row) {
        tab.read(key(k)).display(name, codes.at(row)).focus(Focus::Kept);
    };
    shown("DAC4MASAMPLE", "edDAC4mA", 0);
    shown("DAC20MASAMPLE", "edDAC20mA", 1);
    shown("OFFSETU", "edOffsetU", 3);
    shown("OFFSETI", "edOffsetI", 4);
    shown("UGAIN", "edUGain", 5);
    shown("IGAIN", "edIGain", 6);
    shown("PHASECODE", "edPhaseCode", 7);
    tab.read(key("INPUTCHANNELSELECT"))
        .choice("cbChannel", codes.at(2),
                {QStringLiteral("(0 … 100) В и (0 … 1) A"), QStringLiteral("(0 … 500) В и (0 … 5) A")},
                CodeTable([](int code) { return code == 0   ? 0
                                                : code == 4 ? 1
                                                            : -1; },
                          [](int index) { return index == 1 ? 4 : 0; }));
    tab.heading(QStringLiteral("Немасштабируемые"));
    tab.read(key("URMSVALUE")).display("edURMSValue", QStringLiteral("Напряжение действ. зн., В:"), Fixed(1));
    tab.read(key("IRMSVALUE")).display("edIRMSValue", QStringLiteral("Ток действ. зн., А:"), Fixed(3));
}
