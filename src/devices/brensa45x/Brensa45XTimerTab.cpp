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

// The length limit of the entries this file builds itself; the live values take kDisplayLength
// instead.
constexpr int kEntryLength = 14;
constexpr int kDisplayLength = 16;
// TIMERSPn holds minutes in 16 bits: 1092:15 at most.
constexpr int kLongestHold = 65535;
// First bit, then width: this field is bits 0 to 3 and kAfterTimer bits 4 to 7 of the same
// register. A register of 0x12 thus holds 2 here and 1 there.
constexpr BitField kStartField{0, 4};
constexpr BitField kAfterTimer{4, 4};
// The same bits as kStartField but in another register, TIMERPAUSECONTROL, so the two never meet.
constexpr BitField kInPause{0, 4};

// The tab's rows, top to bottom.
struct TimerRows {
    // The order of the members is the order on screen: RowsOf initialises them by name, which C++
    // allows only in declaration order, and a braced list is evaluated from left to right. To move
    // a row, move it both here and in RowsOf.
    Row inputs, workMode, timerState, readyTimer, control, algorithm, measured, activeSetPoint, currentSetPoint,
        deviation, signal, ramp, holdTime, preset, presetRamp, readyRuns, readyTime, countUp, countDown, readyCondition,
        startCondition, startZone, after, stopTime, pauseMode;
};

TimerRows RowsOf(const Rows& rows)
{
    // Every row is made here, before any register is bound to a cell, so the reads that follow can
    // come in whatever order they need without moving anything on the tab.
    return {.inputs = rows.row(QStringLiteral("Внешнее управление:")),
            .workMode = rows.row(QStringLiteral("Режим регулятора:")),
            .timerState = rows.row(QStringLiteral("Режим ТАЙМЕРА/ПРОГРАММЫ:")),
            .readyTimer = rows.row(QStringLiteral("Таймер ГОТОВНОСТИ:")),
            .control = rows.row(QStringLiteral("Управление по времени:")),
            .algorithm = rows.row(QStringLiteral("Временной алгоритм:")),
            .measured = rows.row(QStringLiteral("Измеренное значение FI:")),
            .activeSetPoint = rows.row(QStringLiteral("Активная уставка ПИД:")),
            .currentSetPoint = rows.row(QStringLiteral("Текущая уставка ПИД:")),
            .deviation = rows.row(QStringLiteral("Рассогласование ПИД:")),
            .signal = rows.row(QStringLiteral("Сигнал управления ПИД, %:")),
            .ramp = rows.row(QStringLiteral("Скорость перехода, ед/мин:")),
            .holdTime = rows.row(QStringLiteral("Время таймера ВЫДЕРЖКИ, чч:мм:")),
            .preset = rows.row(QStringLiteral("Предуставка:")),
            .presetRamp = rows.row(QStringLiteral("Скорость перехода на предуставку, ед/мин:")),
            .readyRuns = rows.row(QStringLiteral("Таймер ГОТОВНОСТИ считает до ПУСК:")),
            .readyTime = rows.row(QStringLiteral("Время таймера ГОТОВНОСТИ, чч:мм:сс:")),
            .countUp = rows.row(QStringLiteral("Прямой отсчет активного таймера:")),
            .countDown = rows.row(QStringLiteral("Обратный отсчет активного таймера:")),
            .readyCondition = rows.row(QStringLiteral("Условие запуска таймера ГОТОВНОСТИ:")),
            .startCondition = rows.row(QStringLiteral("Условие запуска таймера ВЫДЕРЖКИ:")),
            .startZone = rows.row(QStringLiteral("Зона старта таймера ВЫДЕРЖКИ:")),
            .after = rows.row(QStringLiteral("Работа регулятора после таймера ВЫДЕРЖКИ/ПРОГРАММЫ:")),
            .stopTime = rows.row(QStringLiteral("Время перехода в режим СТОП, с:")),
            .pauseMode = rows.row(QStringLiteral("Работа таймера ВЫДЕРЖКИ/ПРОГРАММЫ в состоянии ПАУЗА:"))};
}

// The hold timer's time, its start condition, the work after it and the
// pause's.
void AddHoldTimer(TabSheet& tab, const Unit& u, const TimerRows& r)
{
    const QString hold = u.key("TIMERSP");
    // The entry itself gets an empty range; the limit is given to the write and to the stored
    // value. The message names the same limit in days: 45 days are 64800 minutes and 12:15 is 735
    // more, 65535 together.
    tab.read(hold)
        .input(u.name("edCurTimerSP"), r.holdTime.at(), RangeSource{}, MinutesAsHours())
        .writes(WritesMinutes(hold, kLongestHold, QStringLiteral("Время должно быть меньше 45 дней 12:15:00.")))
        .stores(InRange(IntRange(0, kLongestHold)))
        .maxLength(kEntryLength)
        .tag(u.number());
    // The start condition and the work after the timer share a register:
    // left alone together while the user is in either.
    ReadBuilder control = tab.read(u.key("TIMERPROGRAMCONTROL"));
    control.together();
    // The items stand in the order of the field's values, from 0 for a timer that does not start
    // to 3 for the pre-set point, so they must not be reordered.
    control
        .bitField(u.name("cbStartTimerCond"), r.startCondition.at(),
                  {QStringLiteral("Таймер не запускается"), QStringLiteral("Запускается внешним сигналом"),
                   QStringLiteral("Внешним сигналом при попадании измеренного значения в зону старта"),
                   QStringLiteral("Внешним сигналом при достижении текущей уставкой предуставки")},
                  kStartField)
        .tag(u.number());
    // Added to the same builder, so both lists are served by one read of the register.
    control
        .bitField(u.name("cbStopTimerCond"), r.after.at(),
                  {QStringLiteral("Продолжает работать с оперативной уставкой"),
                   QStringLiteral("Линейный переход на СТОП за интервал уменьшения сигнала управления")},
                  kAfterTimer)
        .tag(u.number());
    // Up to 32768 s, as the module takes it.
    tab.read(u.key("TIMEROUT"))
        .input(u.name("edTimerOut"), r.stopTime.at(), IntRange(0, 32768))
        .maxLength(kEntryLength)
        .tag(u.number());
    // This register carries a single list here, so the read is not marked as together.
    tab.read(u.key("TIMERPAUSECONTROL"))
        .bitField(u.name("cbTimerPauseMode"), r.pauseMode.at(),
                  {QStringLiteral("Продолжает счёт"), QStringLiteral("Приостанавливает счёт")}, kInPause)
        .tag(u.number());
}

} // namespace

// Lays out the command row and all the rows first, then declares the reads. Their order differs
// from the rows' on purpose in one place at least: the decimal point has to be read before the
// values formatted by it.
void TBrensa45XForm::BuildTimerTab(TabSheet& tab, const Unit& u)
{
    const int n = u.number();
    tab.compact();
    tab.scrolls();
    const CommandRow commands = AddCommandRow(tab, u, CommandTab::Timer);
    const TimerRows r = RowsOf(tab.rows());
    // Timer n shows its values in the decimals of input channel n. The format looks them up each
    // time a value is shown, so it can be made here, before the decimal point has been read.
    const Format channel = ChannelFormat(n);
    // This helper and the two below capture by reference, which holds only because they are called
    // within this function; none may be stored for later.
    const auto live = [&](const char* stem, const char* name, const Row& row, const Format& format) {
        tab.read(u.key(stem)).display(u.name(name), row.at(), format).maxLength(kDisplayLength);
    };
    const auto count = [&](const char* stem, const char* name, const Row& row) {
        tab.read(u.key(stem))
            .display(u.name(name), row.at(), Duration())
            .maxLength(kDisplayLength)
            .focus(Focus::Kept)
            .disabled();
    };
    // A set point written as typed within the bounds shown.
    const auto typed = [&](const char* stem, const char* name, const Row& row) {
        // Three decimals whatever the channel's decimal point says, unlike the live values.
        tab.read(u.key(stem))
            .input(u.name(name), row.at(), DecimalRange(-999, 9999), Fixed(3))
            .maxLength(kEntryLength)
            .tag(n);
    };

    ReadBuilder state = tab.read(u.key("PIDSTATE"));
    ShowCommandState(state, commands);
    // Publishes channel n's decimal point at index n - 1 for the format above. With a point of 1,
    // a value of 12.34 shows as 12.3; once a read fails the point is dropped and the same value
    // shows with the initial three decimals, 12.340. Keep this ahead of the values that use the
    // channel's format.
    tab.read(u.key("DECIMALPOINT"))
        .publishes(DecimalPoints.at(std::size_t(u.index())), ReadBuilder::Kept::UntilFailure);
    ReadyTimerTime(tab, u, "edTimerSP", r.readyTime.at());
    AddHoldTimer(tab, u, r);
    typed("TIMERENDSP", "edTimerEndSP", r.preset);
    typed("STARTTIMERZONE", "edStartTimerZone", r.startZone);
    // Disabled, so the regulator's mode is only shown by this list; the user cannot pick another
    // here.
    tab.read(u.key("WORKMODE"))
        .choice(u.name("cbWorkModeStateInd"), r.workMode.at(), brensa45x::WorkModes())
        .disabled();
    count("TIMERCOUNTDOWNSTATE", "edTimerCountDownState", r.countDown);
    count("TIMERCOUNTUPSTATE", "edTimerCountUpState", r.countUp);
    live("CURRAMPSTATE", "edCurRampT", r.ramp, channel);
    live("CURENDSPSTATE", "edPidActSPT", r.activeSetPoint, channel);
    live("PIDCURSP", "edPidCurSPT", r.currentSetPoint, channel);
    // The rate towards the pre-set point, as the single-precision value the module keeps.
    tab.read(u.key("CONVALARM"))
        .input(u.name("edPSPRampT"), r.presetRamp.at(), DecimalRange(0, 9999), channel)
        .writes(write::AsSingle{})
        .maxLength(kEntryLength);
    live("PIDDIFFSTATE", "edPidDiffStateT", r.deviation, channel);
    // A percentage, not a value of the input channel, so it keeps one decimal wherever the
    // channel's point stands.
    live("PIDEOUT", "edEoutPIDT", r.signal, Fixed(1));
    live("INPUTFUNCVALUE", "edInputFuncValueT", r.measured, channel);
    ReadBuilder attrib = tab.read(u.key("PIDATTRIB"));
    // Four controls share this register, so they are marked to be treated as one, like the two
    // lists of the hold timer's control register.
    attrib.together();
    // Names and cells are matched by position: the first name goes with the ready timer's start
    // condition, the last with the time algorithm. Change both lists in step.
    ReadyTimerAttributes(attrib, u, {"cbReadyTimerCond", "chbReadyTimerRun", "cbControlStateT", "cbProgramTimerT"},
                         {r.readyCondition.at(), r.readyRuns.at(), r.control.at(), r.algorithm.at()});
    // The cells go by position too: the timer's state, the ready timer's, then the external
    // control inputs. They are declared last although they lie among the tab's top four rows.
    AddTimerStates(tab, u, "", "T", {r.timerState.at(), r.readyTimer.at(), r.inputs.at()});
}
