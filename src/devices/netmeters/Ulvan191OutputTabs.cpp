// The output, common and service tabs of the three-phase meters' page. The
// two current outputs' tabs are one declaration for output 1 and 2, as are
// the two discrete outputs'.

#include "core/page/TimeOfDay.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/netmeters/NetMetersParts.h"
#include "devices/netmeters/Ulvan191Parts.h"
#include "devices/netmeters/Ulvan191Unit.h"
#include "devices/netmeters/prUlvan19X.h"

#include <QLabel>

using namespace page;
using namespace netmeters;
using namespace netmeters::three;

namespace {

#define NETMETERS_WATCHDOG "Нет связи по RS-485 за время \"Таймаута\":"
#define NETMETERS_FREQ "Частота вне диапазона (45 ... 55) Гц:"
#define NETMETERS_WARNING "Выход за предупредительные границы тока или напряжения: "
#define NETMETERS_ALARM "Выход за аварийные границы тока или напряжения: "
#define NETMETERS_PHASES "Ошибка чередования фаз:"
#define NETMETERS_BORDER "Ошибка установки границ преобразования токового выхода "
#define NETMETERS_OPEN "Обрыв токового выхода "

// A current output's mask offers no box for its own output's faults.
// clang-format off
constexpr Situation kAOutMask[2][7] = {
    {{"chbFreqA1", NETMETERS_FREQ, 1}, {"chb1OutBorderA2", NETMETERS_BORDER "2:", 6},
     {"chb1OutOpenA2", NETMETERS_OPEN "2:", 7}, {"chbPGA1", NETMETERS_WARNING, 9}, {"chbAGA1", NETMETERS_ALARM, 8},
     {"chbNetWDTA1", NETMETERS_WATCHDOG, 15}, {"chb3PhaseErr", NETMETERS_PHASES, 14}},
    {{"chbFreqA2", NETMETERS_FREQ, 1}, {"chb1OutBorderA1", NETMETERS_BORDER "1:", 4},
     {"chb1OutOpenA1", NETMETERS_OPEN "1:", 5}, {"chbPGA2", NETMETERS_WARNING, 9}, {"chbAGA2", NETMETERS_ALARM, 8},
     {"chbNetWDTA2", NETMETERS_WATCHDOG, 15}, {"chb4PhaseErr", NETMETERS_PHASES, 14}},
};
constexpr Situation kDOutMask[2][9] = {
    {{"chb1FreqD", NETMETERS_FREQ, 1}, {"chb1OutBorderD1", NETMETERS_BORDER "1:", 4},
     {"chb1OutOpenD1", NETMETERS_OPEN "1:", 5}, {"chb1OutBorderD2", NETMETERS_BORDER "2:", 6},
     {"chb1OutOpenD2", NETMETERS_OPEN "2:", 7}, {"chb1PGD", NETMETERS_WARNING, 9}, {"chb1AGD", NETMETERS_ALARM, 8},
     {"chb1NetWDTD", NETMETERS_WATCHDOG, 15}, {"chb1PhaseErr", NETMETERS_PHASES, 14}},
    {{"chb2FreqD", NETMETERS_FREQ, 1}, {"chb2OutBorderD1", NETMETERS_BORDER "1:", 4},
     {"chb2OutOpenD1", NETMETERS_OPEN "1:", 5}, {"chb2OutBorderD2", NETMETERS_BORDER "2:", 6},
     {"chb2OutOpenD2", NETMETERS_OPEN "2:", 7}, {"chb2PGD", NETMETERS_WARNING, 9}, {"chb2AGD", NETMETERS_ALARM, 8},
     {"chb2NetWDTD", NETMETERS_WATCHDOG, 15}, {"chb2PhaseErr", NETMETERS_PHASES, 14}},
};
constexpr Situation kIndicationMask[] = {
    {"chbFreqInd", NETMETERS_FREQ, 1}, {"chbOutBorderInd1", NETMETERS_BORDER "1:", 4},
    {"chbOutOpenInd1", NETMETERS_OPEN "1:", 5}, {"chbOutBorderInd2", NETMETERS_BORDER "2:", 6},
    {"chbOutOpenInd2", NETMETERS_OPEN "2:", 7}, {"chbPGInd", NETMETERS_WARNING, 9}, {"chbAGInd", NETMETERS_ALARM, 8},
    {"chbNetWDTInd", NETMETERS_WATCHDOG, 15}, {"chbPhaseErr", NETMETERS_PHASES, 14},
};
// clang-format on

#undef NETMETERS_WATCHDOG
#undef NETMETERS_FREQ
#undef NETMETERS_WARNING
#undef NETMETERS_ALARM
#undef NETMETERS_PHASES
#undef NETMETERS_BORDER
#undef NETMETERS_OPEN

// DEVICEFUNC: the current outputs take their alarm value when the watchdog trips.
constexpr int kNetAlarmBit = 3;
// OUTPARAMS: the current output's alarm level, the discrete output's alarm
// state, the delayed alarm, the averaged sources.
constexpr int kAOutHighBit = 0;
constexpr int kDOutOnBit = 1;
constexpr int kDelayedBit = 2;
constexpr int kAveragedBit = 3;

} // namespace

void TUlvan191Form::BuildAOutTab(int n)
{
    TabSheet& tab = Tab(n == 1 ? tabAOut1 : tabAOut2);
    tab.compact();
    tab.scrolls();
    const QString host = QString::fromLatin1(OutputName("lbAOutHost", n));
    ChoiceDecl function = tab.read(OutputKey("AOUTFUNC", n))
                              .choice(OutputName("cbAOutFunc", n).constData(), QStringLiteral("Функция выхода:"),
                                      AOutFunctionItems(), Offset(1))
                              .narrow(kListWidth);
    tab.read(OutputKey("AOUTSOURCE", n))
        .choice(OutputName("cbAOutSource", n).constData(), QStringLiteral("Источник сигнала:"), SourceItems(false))
        .narrow(kListWidth);
    tab.read(OutputKey("AOUTLOW", n))
        .input(OutputName("edAOutLow", n).constData(), QStringLiteral("Нижняя граница преобразования:"),
               DecimalRange(-1e9, 1e9), Fixed(3));
    tab.read(OutputKey("AOUTHIGH", n))
        .input(OutputName("edAOutHigh", n).constData(), QStringLiteral("Верхняя граница преобразования:"),
               DecimalRange(-1e9, 1e9), Fixed(3));
    ReadBuilder params = tab.read(OutputKey("OUTPARAMS", n));
    BareBox(tab, [&] {
        params
            .functionBit(OutputName("chbAverageSource", n).constData(),
                         QStringLiteral("Для функций трансляции использовать источники с усреднением:"), kAveragedBit)
            .tag(kAveragedBit);
    });
    tab.read(OutputKey("HOSTAOUTVALUE", n))
        .input(OutputName("edAOutHost", n).constData(), QStringLiteral("Значение выхода по сети:"),
               DecimalRange(-2.5, 110), Fixed(3))
        .labelName(host.toLatin1().constData());
    function.captionsFollow({host}, HostValueCaption).captionsKeptOnFailure();
    BareBox(tab, [&] {
        tab.read(QStringLiteral("DEVICEFUNC"))
            .functionBit(OutputName("chbANetAlarm", n).constData(),
                         QStringLiteral("При срабатывании сетевого сторожевого таймера вместо текущего "
                                        "значения установить аварийное значение токового выхода "),
                         kNetAlarmBit)
            .tag(kNetAlarmBit)
            // The meter's documents leave open whether, and under which
            // value, it takes this bit over; the pair follows as for the
            // transformer bits.
            .followedBy(TakeOver(chosen::kNetMeterWatchdogAlarmEnable));
    });
    tab.readOf(OutputKey("OUTPARAMS", n))
        .bitField(OutputName("cbAHiAlarm", n).constData(),
                  QStringLiteral("Состояние выхода при срабатывании аварийной сигнализации:"),
                  {QStringLiteral("Низкий"), QStringLiteral("Высокий")}, BitField{kAOutHighBit, 1, 0})
        .tag(kAOutHighBit);
    Situations(tab, OutputName("AOUTALARMMASK", n).constData(),
               QStringLiteral("Не переводить выход в аварийное состояние в следующих ситуациях:"), kAOutMask[n - 1]);
    tab.readOrder({OutputKey("AOUTFUNC", n), OutputKey("AOUTSOURCE", n), OutputKey("AOUTLOW", n),
                   OutputKey("AOUTHIGH", n), OutputKey("HOSTAOUTVALUE", n), QStringLiteral("DEVICEFUNC"),
                   OutputKey("OUTPARAMS", n), OutputKey("AOUTALARMMASK", n)});
}

void TUlvan191Form::BuildDOutTab(int n)
{
    TabSheet& tab = Tab(n == 1 ? tabDOut1 : tabDOut2);
    tab.compact();
    tab.scrolls();
    const QString delay = QString::fromLatin1(OutputName("lbDOutDelay", n));
    ChoiceDecl function =
        tab.read(OutputKey("DOUTFUNC", n))
            .choice(OutputName("cbDOutFunc", n).constData(), QStringLiteral("Функция выхода:"), DOutFunctionItems(),
                    CodeTable(TprNetMeter::CodeToIndex, TprNetMeter::IndexToCode))
            .narrow(kListWidth);
    tab.read(OutputKey("DOUTSOURCE", n))
        .choice(OutputName("cbDOutSource", n).constData(), QStringLiteral("Источник сигнала:"), SourceItems(true))
        .narrow(kListWidth);
    const struct {
        const char* stem;
        const char* name;
        const char* caption;
        double low;
    } setPoints[] = {{"DOUTSS", "edDOutSS", "Уставка S:", -1e9}, {"DOUTS", "edDOutS", "Уставка s:", -1e9}};
    for (const auto& s : setPoints)
        tab.read(OutputKey(s.stem, n))
            .input(OutputName(s.name, n).constData(), QString::fromUtf8(s.caption), DecimalRange(s.low, 1e9), Fixed(3));
    tab.read(OutputKey("DOUTHYST", n))
        .input(OutputName("edDOutHyst", n).constData(), QStringLiteral("Гистерезис:"), DecimalRange(0, 10000),
               Fixed(3));
    BareBox(tab, [&] {
        tab.read(OutputKey("OUTPARAMS", n))
            .functionBit(OutputName("chbDelayedAlarm", n).constData(),
                         QStringLiteral("Использовать отложенную сигнализацию для функций компаратора:"), kDelayedBit)
            .tag(kDelayedBit);
    });
    tab.read(OutputKey("DOUTPWM", n))
        .stepped(OutputName("edDOutPWM", n).constData(), QStringLiteral("Период ШИМ, с:"),
                 Step{0.01f, 2, DecimalRange(0, 10000)});
    tab.read(OutputKey("HOSTDOUTPWM", n))
        .input(OutputName("edDOutPWMHost", n).constData(), QStringLiteral("Коэфф. заполнения ШИМ, %:"),
               DecimalRange(0, 100), Fixed(1));
    tab.read(OutputKey("DOUTDELAY", n))
        .stepped(OutputName("edDOutDelay", n).constData(), QStringLiteral("Задержка:"),
                 StepFollows(*this, OutputKey("DOUTFUNC", n), DelayStep))
        .labelName(delay.toLatin1().constData());
    function.captionsFollow({delay}, DelayCaption).captionsKeptOnFailure();
    // Each output's box is its own bit of one register.
    BareBox(tab, [&] {
        tab.read(QStringLiteral("HOSTDOUTVALUE"))
            .functionBit(OutputName("chbDoutHost", n).constData(),
                         QStringLiteral("Включить выход (доступно для функций 1-3):"), n - 1)
            .tag(n - 1);
    });
    tab.readOf(OutputKey("OUTPARAMS", n))
        .bitField(OutputName("cbDHiAlarm", n).constData(),
                  QStringLiteral("Состояние выхода при срабатывании аварийной сигнализации:"),
                  {QStringLiteral("Выкл"), QStringLiteral("Вкл")}, BitField{kDOutOnBit, 1, 0})
        .tag(kDOutOnBit);
    Situations(tab, OutputName("DOUTALARMMASK", n).constData(),
               QStringLiteral("Не включать аварийную сигнализацию в следующих ситуациях:"), kDOutMask[n - 1]);
    tab.readOrder({OutputKey("DOUTFUNC", n), OutputKey("DOUTSOURCE", n), OutputKey("DOUTSS", n), OutputKey("DOUTS", n),
                   OutputKey("DOUTHYST", n), OutputKey("DOUTDELAY", n), OutputKey("DOUTPWM", n),
                   OutputKey("OUTPARAMS", n), OutputKey("HOSTDOUTPWM", n), QStringLiteral("HOSTDOUTVALUE"),
                   OutputKey("DOUTALARMMASK", n)});
}

void TUlvan191Form::BuildCommonTab() { CommonRows(Tab(tabCommon), kIndicationMask, kCellWidth, kCellSpacing); }

void TUlvan191Form::BuildServiceTab()
{
    TabSheet& tab = Tab(tabService);
    tab.compact();
    tab.scrolls();
    tab.plainRowsAcrossColumns();
    const auto shown = [&tab](const QString& key, const QByteArray& name, const QString& caption) {
        tab.read(key).display(name.constData(), caption).focus(Focus::Kept);
    };
    for (int n = 1; n <= 2; ++n) {
        shown(OutputKey("DAC4MASAMPLE", n), OutputName("edDAC4mA", n), QStringLiteral("Код ЦАП 4 мА %1:").arg(n));
        shown(OutputKey("DAC20MASAMPLE", n), OutputName("edDAC20mA", n), QStringLiteral("Код ЦАП 20 мА %1:").arg(n));
    }
    // The channel is the phase, plus 4 for the upper ranges; 3 is none.
    QStringList channels;
    for (const char* ranges : {"(0 … 100) В и (0 … 1) A", "(0 … 500) В и (0 … 5) A"})
        for (const char* phase : {"A", "B", "C"})
            channels << QStringLiteral("Фаза ") + QLatin1String(phase) + u' ' + QString::fromUtf8(ranges);
    tab.read(QStringLiteral("INPUTCHANNELSELECT"))
        .choice(
            "cbChannel", QStringLiteral("Выбор канала:"), channels,
            CodeTable([](int code) { return code >= 0 && code <= 2   ? code
                                            : code >= 4 && code <= 6 ? code - 1
                                                                     : -1; },
                      [](int index) { return index < kPhaseCount ? index : index + 1; }))
        .narrow(kListWidth);
    shown(QStringLiteral("OFFSETU"), "edOffsetU", QStringLiteral("Смещение U:"));
    shown(QStringLiteral("OFFSETI"), "edOffsetI", QStringLiteral("Смещение I:"));
    shown(QStringLiteral("UGAIN"), "edUGain", QStringLiteral("К. усиления U:"));
    shown(QStringLiteral("IGAIN"), "edIGain", QStringLiteral("К. усиления I:"));
    shown(QStringLiteral("PHASECODE"), "edPhaseCode", QStringLiteral("Код фазы:"));
    tab.columns(QStringLiteral("Немасштабированные"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const struct {
        const char* key;
        const char* name;
        const char* caption;
        int decimals;
    } unscaled[] = {{"URMSVALUE", "edURMSValue", "Напряжение действ. зн., В:", 1},
                    {"IRMSVALUE", "edIRMSValue", "Ток действ. зн., А:", 3}};
    for (const auto& u : unscaled)
        for (int p = 0; p < kPhaseCount; ++p)
            tab.read(PhaseKey(u.key, p))
                .display(PhaseName(u.name, p).constData(), p == 0 ? Place(QString::fromUtf8(u.caption)) : Place(),
                         Fixed(u.decimals));
    tab.endColumns();
    QStringList order = {QStringLiteral("DAC4MASAMPLE1"),  QStringLiteral("DAC4MASAMPLE2"),
                         QStringLiteral("DAC20MASAMPLE1"), QStringLiteral("DAC20MASAMPLE2"),
                         QStringLiteral("OFFSETU"),        QStringLiteral("OFFSETI"),
                         QStringLiteral("UGAIN"),          QStringLiteral("IGAIN"),
                         QStringLiteral("PHASECODE"),      QStringLiteral("INPUTCHANNELSELECT")};
    order << PhaseKeys("URMSVALUE") << PhaseKeys("IRMSVALUE");
    tab.readOrder(order);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}
