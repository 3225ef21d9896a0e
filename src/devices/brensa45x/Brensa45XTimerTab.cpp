// A timer's tab of the Brensa-45X page: the hold timer's settings (its
// time in hours and minutes, the pre-set point and the rate towards it, the
// start condition and zone, the regulator's work after it and in the
// pause), the ready timer shared with the program tab, the regulator's
// live state and its command row. The four tabs are one declaration.

#include "devices/brensa45x/Brensa45XUnit.h"

#include "core/features/TimeOfDay.h"
#include "devices/brensa45x/Brensa45XParts.h"

using namespace page;
using namespace brensa45x;

namespace {

constexpr int kEntryLength = 14;
constexpr int kDisplayLength = 16;
constexpr int kDiscreteInputs = 4;
constexpr int kTimerStateBit = 27;
constexpr int kReadyTimerBit = 15;
// TIMERSPn holds minutes in 16 bits: 1092:15 at most.
constexpr int kLongestHold = 65535;
constexpr BitField kStartField{0, 4};
constexpr BitField kAfterTimer{4, 4};
constexpr BitField kInPause{0, 4};

enum Row {
    kInputs,
    kWorkMode,
    kTimerState,
    kReadyTimer,
    kControl,
    kAlgorithm,
    kMeasured,
    kActiveSetPoint,
    kCurrentSetPoint,
    kDeviation,
    kSignal,
    kRamp,
    kHoldTime,
    kPreset,
    kPresetRamp,
    kReadyRuns,
    kReadyTime,
    kCountUp,
    kCountDown,
    kReadyCondition,
    kStartCondition,
    kStartZone,
    kAfter,
    kStopTime,
    kPauseMode,
};

QStringList rowCaptions()
{
    return {
        QStringLiteral("Внешнее управление:"),
        QStringLiteral("Режим регулятора:"),
        QStringLiteral("Режим ТАЙМЕРА/ПРОГРАММЫ:"),
        QStringLiteral("Таймер ГОТОВНОСТИ:"),
        QStringLiteral("Управление по времени:"),
        QStringLiteral("Временной алгоритм:"),
        QStringLiteral("Измеренное значение FI:"),
        QStringLiteral("Активная уставка ПИД:"),
        QStringLiteral("Текущая уставка ПИД:"),
        QStringLiteral("Рассогласование ПИД:"),
        QStringLiteral("Сигнал управления ПИД, %:"),
        QStringLiteral("Скорость перехода, ед/мин:"),
        QStringLiteral("Время таймера ВЫДЕРЖКИ, чч:мм:"),
        QStringLiteral("Предуставка:"),
        QStringLiteral("Скорость перехода на предуставку, ед/мин:"),
        QStringLiteral("Таймер ГОТОВНОСТИ считает до ПУСК:"),
        QStringLiteral("Время таймера ГОТОВНОСТИ, чч:мм:сс:"),
        QStringLiteral("Прямой отсчет активного таймера:"),
        QStringLiteral("Обратный отсчет активного таймера:"),
        QStringLiteral("Условие запуска таймера ГОТОВНОСТИ:"),
        QStringLiteral("Условие запуска таймера ВЫДЕРЖКИ:"),
        QStringLiteral("Зона старта таймера ВЫДЕРЖКИ:"),
        QStringLiteral("Работа регулятора после таймера ВЫДЕРЖКИ/ПРОГРАММЫ:"),
        QStringLiteral("Время перехода в режим СТОП, с:"),
        QStringLiteral("Работа таймера ВЫДЕРЖКИ/ПРОГРАММЫ в состоянии ПАУЗА:"),
    };
}

} // namespace

void TBrensa45XForm::BuildTimerTab(TabSheet& tab, const Unit& u)
{
    const int n = u.number();
    tab.compact();
    tab.scrolls();
    const CommandRow commands = AddCommandRow(tab, u, CommandTab::Timer);
    const Rows rows = tab.rows(rowCaptions());
    const Format channel = ChannelFormat(n);
    const auto live = [&](const char* stem, const char* name, Row row, const Format& format) {
        tab.read(u.key(stem)).display(u.name(name), rows.at(row), format).maxLength(kDisplayLength);
    };
    const auto count = [&](const char* stem, const char* name, Row row) {
        tab.read(u.key(stem))
            .display(u.name(name), rows.at(row), Duration())
            .maxLength(kDisplayLength)
            .focus(Focus::Kept)
            .disabled();
    };
    // A set point written as typed within the bounds shown.
    const auto typed = [&](const char* stem, const char* name, Row row) {
        tab.read(u.key(stem))
            .input(u.name(name), rows.at(row), DecimalRange(-999, 9999), Fixed(3))
            .maxLength(kEntryLength)
            .tag(n);
    };

    ReadBuilder state = tab.read(u.key("PIDSTATE"));
    ShowCommandState(state, commands);
    tab.read(u.key("DECIMALPOINT"))
        .publishes(DecimalPoints.at(std::size_t(u.index())), ReadBuilder::Kept::UntilFailure);
    ReadyTimerTime(tab, u, "edTimerSP", rows.at(kReadyTime));
    const QString hold = u.key("TIMERSP");
    tab.read(hold)
        .input(u.name("edCurTimerSP"), rows.at(kHoldTime), RangeSource{}, MinutesAsHours())
        .writes(WritesMinutes(hold, kLongestHold, QStringLiteral("Время должно быть меньше 45 дней 12:15:00.")))
        .stores(InRange(IntRange(0, kLongestHold)))
        .maxLength(kEntryLength)
        .tag(n);
    // The start condition and the work after the timer share a register:
    // left alone together while the user is in either.
    ReadBuilder control = tab.read(u.key("TIMERPROGRAMCONTROL"));
    control.together();
    control
        .bitField(u.name("cbStartTimerCond"), rows.at(kStartCondition),
                  {QStringLiteral("Таймер не запускается"), QStringLiteral("Запускается внешним сигналом"),
                   QStringLiteral("Внешним сигналом при попадании измеренного значения в зону старта"),
                   QStringLiteral("Внешним сигналом при достижении текущей уставкой предуставки")},
                  kStartField)
        .tag(n);
    control
        .bitField(u.name("cbStopTimerCond"), rows.at(kAfter),
                  {QStringLiteral("Продолжает работать с оперативной уставкой"),
                   QStringLiteral("Линейный переход на СТОП за интервал уменьшения сигнала управления")},
                  kAfterTimer)
        .tag(n);
    // Up to 32768 s, as the module takes it.
    tab.read(u.key("TIMEROUT"))
        .input(u.name("edTimerOut"), rows.at(kStopTime), IntRange(0, 32768))
        .maxLength(kEntryLength)
        .tag(n);
    tab.read(u.key("TIMERPAUSECONTROL"))
        .bitField(u.name("cbTimerPauseMode"), rows.at(kPauseMode),
                  {QStringLiteral("Продолжает счёт"), QStringLiteral("Приостанавливает счёт")}, kInPause)
        .tag(n);
    typed("TIMERENDSP", "edTimerEndSP", kPreset);
    typed("STARTTIMERZONE", "edStartTimerZone", kStartZone);
    tab.read(u.key("WORKMODE"))
        .choice(u.name("cbWorkModeStateInd"), rows.at(kWorkMode), brensa45x::WorkModes())
        .disabled();
    count("TIMERCOUNTDOWNSTATE", "edTimerCountDownState", kCountDown);
    count("TIMERCOUNTUPSTATE", "edTimerCountUpState", kCountUp);
    live("CURRAMPSTATE", "edCurRampT", kRamp, channel);
    live("CURENDSPSTATE", "edPidActSPT", kActiveSetPoint, channel);
    live("PIDCURSP", "edPidCurSPT", kCurrentSetPoint, channel);
    // The rate towards the pre-set point, as the single-precision value the module keeps.
    tab.read(u.key("CONVALARM"))
        .input(u.name("edPSPRampT"), rows.at(kPresetRamp), DecimalRange(0, 9999), channel)
        .writes(write::AsSingle{})
        .maxLength(kEntryLength);
    live("PIDDIFFSTATE", "edPidDiffStateT", kDeviation, channel);
    live("PIDEOUT", "edEoutPIDT", kSignal, Fixed(1));
    live("INPUTFUNCVALUE", "edInputFuncValueT", kMeasured, channel);
    ReadBuilder attrib = tab.read(u.key("PIDATTRIB"));
    attrib.together();
    ReadyTimerAttributes(attrib, u, {"cbReadyTimerCond", "chbReadyTimerRun", "cbControlStateT", "cbProgramTimerT"},
                         {rows.at(kReadyCondition), rows.at(kReadyRuns), rows.at(kControl), rows.at(kAlgorithm)});
    ReadBuilder douts = tab.read(QStringLiteral("DOUTS"));
    douts.choice(u.name("cbTimerProgState"), rows.at(kTimerState), TimerStates(), BitIndex(kTimerStateBit + n))
        .disabled();
    douts.choice(u.name("cbReadyTimerState"), rows.at(kReadyTimer), TimerStates(), BitIndex(kReadyTimerBit + n))
        .disabled();
    ReadBuilder inputs = tab.read(QStringLiteral("DINPUTS"));
    for (int bit = 0; bit < kDiscreteInputs; ++bit)
        inputs
            .indicator(QByteArray("lcDI") + QByteArray::number(bit + 1) + "T" + QByteArray::number(n), rows.at(kInputs),
                       QStringLiteral("DI%1").arg(bit + 1), BitSet(bit))
            .tag(bit);
}
