// The eight tabs of the single-phase meters' page, each in the order the
// meter's registers are laid out, read in the order the meter's documents
// give (readOrder where the two differ).

#include "core/page/TimeOfDay.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "devices/netmeters/NetMetersParts.h"
#include "devices/netmeters/Ulvan181Unit.h"
#include "devices/netmeters/prUlvan18X.h"
#include "kits/status/StatusWords.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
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

QStringList keys(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* k : list)
        out << key(k);
    return out;
}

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
    tab.columns(QString(), {QStringLiteral("Измеренное"), QStringLiteral("Усредненное")});
    const struct {
        const char* caption;
        const char* stem;
        const char* edit;
        const char* reset;
        int bit;
        int decimals;
    } rows[] = {
        {"Напряжение действ. зн., В:", "URMS", "edURMS", "btUReset", 0, 1},
        {"Ток действ. зн., А:", "IRMS", "edIRMS", "btIReset", 1, 3},
        {"Полная мощность, В*А:", "FULLPOWER", "edFullPower", "btSReset", 4, 1},
        {"Активная мощность, Вт:", "ACTIVEPOWER", "edActivePower", "btPReset", 2, 1},
        {"Реактивная мощность, вар:", "REACTIVEPOWER", "edReactivePower", "btQReset", 3, 1},
    };
    for (const auto& r : rows) {
        const QString stem = key(r.stem);
        tab.read(stem).display(r.edit, QString::fromUtf8(r.caption), Fixed(r.decimals));
        tab.read(stem + QStringLiteral("AVERAGE"))
            .display((key(r.edit) + QStringLiteral("Average")).toLatin1().constData(), Place(), Fixed(r.decimals));
    }
    tab.read(key("COSPHI")).display("edCosPhi", QStringLiteral("Коэффициент мощности:"), Fixed(3));
    tab.read(key("COSPHIAVERAGE")).display("edCosPhiAverage", Place(), Fixed(3));
    tab.read(key("PHI")).display("edPhi", QStringLiteral("Разность фаз U-I, °:"), Fixed(0));
    tab.read(key("PHIAVERAGE")).display("edPhiAverage", Place(), Fixed(0));
    tab.read(key("FREQ")).display("edFreq", QStringLiteral("Частота, Гц:"), Fixed(2));
    tab.endColumns();
    tab.columns(QString(), {QStringLiteral("Минимум"), QStringLiteral("Максимум")});
    for (const auto& r : rows) {
        const QString stem = key(r.stem);
        const QString edit = key(r.edit);
        tab.read(stem + QStringLiteral("MIN"))
            .display((edit + QStringLiteral("Min")).toLatin1().constData(), QString::fromUtf8(r.caption),
                     Fixed(r.decimals));
        tab.read(stem + QStringLiteral("MAX"))
            .display((edit + QStringLiteral("Max")).toLatin1().constData(), Place(), Fixed(r.decimals));
        const int bit = r.bit;
        ButtonDecl reset = tab.buttonBeside((edit + QStringLiteral("Max")).toLatin1().constData(), r.reset, QString(),
                                            QStringLiteral("Сброс минимума-максимума"), [bit](TDevicePage& p) {
                                                p.Write(QStringLiteral("RESETMINMAX"), QString::number(1 << bit));
                                            });
        reset->setProperty("Tag", bit);
        reset.help(kResetHelp).leavesFocus();
    }
    tab.endColumns();
    IndicatorDecl freqErr = tab.read(key("DEVICEDIAG"))
                                .indicator("lcFreqErr", QStringLiteral("Частота вне диапазона"), BitSet(1))
                                .tag(1)
                                .toolTip(QStringLiteral("Частота вне диапазона"));
    Colour(freqErr, Qt::red);

    tab.read(key("ENERGYACTIVEKWTCH"))
        .display("edEnergyActiveKwtch", QStringLiteral("Активная энергия, кВт*ч:"), Fixed(3));
    tab.read(key("ENERGYACTIVE"))
        .display("edEnergyActive", QStringLiteral("Активная энергия:"))
        .labelName("lbEnergyActive");
    tab.buttonBeside("edEnergyActive", "btEnergyActiveReset", QStringLiteral("Сброс"), QStringLiteral("Сброс энергии"),
                     [](TDevicePage& p) { p.Write(QStringLiteral("RESETENERGY"), QString::number(kBothEnergies)); })
        .help(kResetHelp)
        .leavesFocus()
        ->setProperty("Tag", 0);
    tab.read(key("ENERGYREACTIVE"))
        .display("edEnergyReactive", QStringLiteral("Реактивная энергия:"))
        .labelName("lbEnergyReactive");
    tab.buttonBeside("edEnergyReactive", "btEnergyReactiveReset", QStringLiteral("Сброс"),
                     QStringLiteral("Сброс энергии"),
                     [](TDevicePage& p) { p.Write(QStringLiteral("RESETENERGY"), QString::number(kBothEnergies)); })
        .help(kResetHelp)
        .leavesFocus()
        ->setProperty("Tag", 4);
    tab.read(key("ENERGYUNITSACTIVE"))
        .captions({QStringLiteral("lbEnergyActive")},
                  EnergyCaption(QStringLiteral("Активная энергия:"), QStringLiteral("Активная энергия, "),
                                ActiveEnergyUnits()));
    tab.read(key("ENERGYUNITSREACTIVE"))
        .captions({QStringLiteral("lbEnergyReactive")},
                  EnergyCaption(QStringLiteral("Реактивная энергия:"), QStringLiteral("Реактивная энергия, "),
                                ReactiveEnergyUnits()));
    tab.read(key("URANGE"))
        .choice("cbURangeInd", QStringLiteral("Диапазон измерения напряжения:"), kURanges)
        .narrow(kRangeWidth)
        .disabled()
        .toolTip(kFromInputs);
    tab.read(key("IRANGE"))
        .choice("cbIRangeInd", QStringLiteral("Диапазон измерения тока:"), kIRanges)
        .narrow(kRangeWidth)
        .disabled()
        .toolTip(kFromInputs);

    tab.columns(QStringLiteral("Выход за аварийные и предупредительные границы"),
                {QStringLiteral("ВАГ"), QStringLiteral("ВПГ"), QStringLiteral("НПГ")});
    ReadBuilder limits = tab.read(key("INPUTDIAG"));
    const struct {
        const char* name;
        const char* caption;
        int bit;
        bool alarm;
    } lamps[] = {
        {"lcUVAG", "Напряжение:", 8, true}, {"lcUVPG", "", 24, false}, {"lcUNPG", "", 16, false},
        {"lcIVAG", "Ток:", 11, true},       {"lcIVPG", "", 27, false}, {"lcINPG", "", 19, false},
    };
    for (const auto& l : lamps)
        Colour(limits.indicator(l.name, QString::fromUtf8(l.caption), BitSet(l.bit)).tag(l.bit),
               l.alarm ? QColor(Qt::red) : QColor(Qt::blue));
    tab.endColumns();
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(), [this](TDevicePage&) { OpenCalibration(); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(), [this](TDevicePage&) { OpenCheck(); });

    tab.readOrder(keys({"INPUTDIAG",
                        "DEVICEDIAG",
                        "FREQ",
                        "URMS",
                        "URMSAVERAGE",
                        "URMSMIN",
                        "URMSMAX",
                        "IRMS",
                        "IRMSAVERAGE",
                        "IRMSMIN",
                        "IRMSMAX",
                        "FULLPOWER",
                        "FULLPOWERAVERAGE",
                        "FULLPOWERMIN",
                        "FULLPOWERMAX",
                        "ACTIVEPOWER",
                        "ACTIVEPOWERAVERAGE",
                        "ACTIVEPOWERMIN",
                        "ACTIVEPOWERMAX",
                        "REACTIVEPOWER",
                        "REACTIVEPOWERAVERAGE",
                        "REACTIVEPOWERMIN",
                        "REACTIVEPOWERMAX",
                        "COSPHI",
                        "COSPHIAVERAGE",
                        "PHI",
                        "PHIAVERAGE",
                        "ENERGYACTIVE",
                        "ENERGYREACTIVE",
                        "ENERGYACTIVEKWTCH",
                        "ENERGYUNITSACTIVE",
                        "ENERGYUNITSREACTIVE",
                        "URANGE",
                        "IRANGE"}));
    tab.narrowColumns(kCellWidth, kCellSpacing);
    // Two values and a reset beside each caption in the smallest window:
    // the resets are glyph buttons, their hint says what they do.
    for (TEdit* edit : tab.sheet()->findChildren<TEdit*>())
        edit->setMaximumWidth(kCellWidth);
    for (QComboBox* list : tab.sheet()->findChildren<QComboBox*>())
        list->setMinimumWidth(kRangeListWidth);
    for (const char* name : {"btUReset", "btIReset", "btSReset", "btPReset", "btQReset"}) {
        auto* reset = tab.sheet()->findChild<QPushButton*>(key(name));
        reset->setText(QString());
        reset->setIcon(reset->style()->standardIcon(QStyle::SP_DialogResetButton));
        reset->setFixedWidth(kGlyphButtonWidth);
    }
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
    tab.read(key("URANGE")).choice("cbURange", QStringLiteral("Диапазон измерения напряжения:"), kURanges);
    tab.read(key("ULOWRANGE"))
        .input("edULowRange", QStringLiteral("Нижняя предупредительная граница напряжения:"), DecimalRange(0, 1000000),
               Fixed(1));
    tab.read(key("UHIGHRANGE"))
        .input("edUHighRange", QStringLiteral("Верхняя предупредительная граница напряжения:"),
               DecimalRange(0, 1000000), Fixed(1));
    tab.read(key("IRANGE")).choice("cbIRange", QStringLiteral("Диапазон измерения тока:"), kIRanges);
    tab.read(key("ILOWRANGE"))
        .input("edILowRange", QStringLiteral("Нижняя предупредительная граница тока:"), DecimalRange(0, 1000000),
               Fixed(3));
    tab.read(key("IHIGHRANGE"))
        .input("edIHighRange", QStringLiteral("Верхняя предупредительная граница  тока:"), DecimalRange(0, 1000000),
               Fixed(3));
    BareBox(tab, [&] {
        tab.read(key("DEVICEFUNC"))
            .functionBit("chbTrans", QStringLiteral("Используются измерительные трансформаторы тока и напряжения:"), 4)
            .followedBy(TakeOver(kPhaseTakeOver));
    });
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
    tab.readOrder(
        keys({"URANGE", "IRANGE", "ULOWRANGE", "UHIGHRANGE", "ILOWRANGE", "IHIGHRANGE", "UCOEFF", "ICOEFF", "PHASECORR",
              "MEANTIME", "ENERGYMEASURETIME", "ENERGYUNITSACTIVE", "ENERGYUNITSREACTIVE", "DEVICEFUNC"}));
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
    ReadBuilder params = tab.read(key("OUTPARAMS"));
    BareBox(tab, [&] {
        params.functionBit("chbAverageSource",
                           QStringLiteral("Для функций трансляции использовать источники с усреднением:"), 3);
    });
    tab.read(key("HOSTAOUTVALUE"))
        .input("edAOutHost", QStringLiteral("Значение выхода по сети:"), DecimalRange(-2.5, 110), Fixed(3))
        .labelName("lbAOutHost");
    function.captionsFollow({QStringLiteral("lbAOutHost")}, HostValueCaption).captionsKeptOnFailure();
    BareBox(tab, [&] {
        tab.read(key("DEVICEFUNC"))
            .functionBit("chbANetAlarm",
                         QStringLiteral("При срабатывании сетевого сторожевого таймера вместо текущего "
                                        "значения установить аварийное значение токового выхода "),
                         3)
            .followedBy(TakeOver(kPhaseTakeOver));
    });
    tab.readOf(key("OUTPARAMS"))
        .bitField("cbAHiAlarm", QStringLiteral("Состояние выхода при срабатывании аварийной сигнализации:"),
                  {QStringLiteral("Низкий"), QStringLiteral("Высокий")}, BitField{0, 1, 0})
        .tag(0);
    Situations(tab, "AOUTALARMMASK", QStringLiteral("Не переводить выход в аварийное состояние в следующих ситуациях:"),
               {{"chbFreqA", "Частота вне диапазона (45 ... 55) Гц:", 1},
                {"chbPGA", "Нарушение предупредительных границ тока или напряжения: ", 9},
                {"chbAGA", "Выход за аварийные границы тока или напряжения: ", 8},
                {"chbNetWDTA", "Нет связи по RS-485 за время \"Таймаута\":", 15}});
    tab.readOrder(keys({"AOUTFUNC", "AOUTSOURCE", "AOUTLOW", "AOUTHIGH", "HOSTAOUTVALUE", "DEVICEFUNC", "OUTPARAMS",
                        "AOUTALARMMASK"}));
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
    BareBox(tab, [&] {
        tab.read(key("OUTPARAMS"))
            .functionBit("chbDelayedAlarm",
                         QStringLiteral("Использовать отложенную сигнализацию для функций компаратора:"), 2);
    });
    tab.read(key("DOUTPWM"))
        .stepped("edDOutPWM", QStringLiteral("Период ШИМ, с:"), Step{0.01f, 2, DecimalRange(0, 10000)});
    tab.read(key("HOSTDOUTPWM"))
        .input("edDOutPWMHost", QStringLiteral("Коэфф. заполнения ШИМ, %:"), DecimalRange(0, 100), Fixed(1));
    // The delay's unit is the function's: hundredths of a second for a
    // return to a state, tenths for a switching delay, none otherwise.
    tab.read(key("DOUTDELAY"))
        .stepped("edDOutDelay", QStringLiteral("Задержка:"), StepFollows(*this, key("DOUTFUNC"), DelayStep))
        .labelName("lbDOutDelay");
    function.captionsFollow({QStringLiteral("lbDOutDelay")}, DelayCaption).captionsKeptOnFailure();
    BareBox(tab, [&] {
        tab.read(key("HOSTDOUTVALUE"))
            .switchBox("chbDoutHost", QStringLiteral("Включить выход (доступно для функций 1-3):"), 1, 0)
            .tickedAboveZero();
    });
    tab.readOf(key("OUTPARAMS"))
        .bitField("cbDHiAlarm", QStringLiteral("Состояние выхода при срабатывании аварийной сигнализации:"),
                  {QStringLiteral("Выкл"), QStringLiteral("Вкл")}, BitField{1, 1, 0})
        .tag(1);
    Situations(tab, "DOUTALARMMASK", QStringLiteral("Не включать аварийную сигнализацию в следующих ситуациях:"),
               {{"chbFreqD", "Частота вне диапазона (45 ... 55) Гц:", 1},
                {"chbOutBorderD", "Ошибка установки границ преобразования:", 4},
                {"chbOutOpenD", "Обрыв токового выхода:", 5},
                {"chbPGD", "Выход за предупредительные границы тока или напряжения: ", 9},
                {"chbAGD", "Выход за аварийные границы тока или напряжения: ", 8},
                {"chbNetWDTD", "Нет связи по RS-485 за время \"Таймаута\":", 15}});
    tab.readOrder(keys({"DOUTFUNC", "DOUTSOURCE", "DOUTSS", "DOUTS", "DOUTHYST", "DOUTDELAY", "DOUTPWM", "OUTPARAMS",
                        "HOSTDOUTPWM", "HOSTDOUTVALUE", "DOUTALARMMASK"}));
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
    const auto shown = [&tab](const char* k, const char* name, const char* caption, Format format = AsText()) {
        tab.read(key(k)).display(name, QString::fromUtf8(caption), std::move(format)).focus(Focus::Kept);
    };
    shown("DAC4MASAMPLE", "edDAC4mA", "Код ЦАП 4 мА:");
    shown("DAC20MASAMPLE", "edDAC20mA", "Код ЦАП 20 мА:");
    tab.read(key("INPUTCHANNELSELECT"))
        .choice("cbChannel", QStringLiteral("Выбор канала:"),
                {QStringLiteral("(0 … 100) В и (0 … 1) A"), QStringLiteral("(0 … 500) В и (0 … 5) A")},
                CodeTable([](int code) { return code == 0   ? 0
                                                : code == 4 ? 1
                                                            : -1; },
                          [](int index) { return index == 1 ? 4 : 0; }));
    shown("OFFSETU", "edOffsetU", "Смещение U:");
    shown("OFFSETI", "edOffsetI", "Смещение I:");
    shown("UGAIN", "edUGain", "К. усиления U:");
    shown("IGAIN", "edIGain", "К. усиления I:");
    shown("PHASECODE", "edPhaseCode", "Код фазы:");
    tab.heading(QStringLiteral("Немасштабируемые"));
    tab.read(key("URMSVALUE")).display("edURMSValue", QStringLiteral("Напряжение действ. зн., В:"), Fixed(1));
    tab.read(key("IRMSVALUE")).display("edIRMSValue", QStringLiteral("Ток действ. зн., А:"), Fixed(3));
    tab.readOrder(keys({"DAC4MASAMPLE", "DAC20MASAMPLE", "OFFSETU", "OFFSETI", "UGAIN", "IGAIN", "PHASECODE",
                        "INPUTCHANNELSELECT", "URMSVALUE", "IRMSVALUE"}));
}
