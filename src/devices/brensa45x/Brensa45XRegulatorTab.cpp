// A regulator's tab of the Brensa-45X page: its live state (measured value,
// set points, deviation, control signal, work mode, run and pause, its
// timer's or program's state, the discrete inputs), its settings, its time
// control and its command row. The four tabs are one declaration; values
// take the decimal point of the regulator's own input channel.

#include "devices/brensa45x/Brensa45XUnit.h"

#include "core/nodes/prModel.h"
#include "core/registers/NumberText.h"
#include "devices/brensa45x/Brensa45XParts.h"

#include <QComboBox>
#include <QPointer>

using namespace page;
using namespace brensa45x;

namespace {

constexpr int kEntryLength = 14;
constexpr int kDisplayLength = 16;

// PIDATTRIBn: bit 0 picks the time algorithm (timer or program), bits 4-5
// the time control; under control 1 the algorithm is the timer, under 2
// the program.
constexpr BitField kTimeControl{4, 2};
constexpr qint64 kAlgorithmBit = 1;
// TIMERPAUSECONTROLn bits 4-7: the control signal in the pause; the low
// nibble is the timer tab's.
constexpr BitField kPauseSignal{4, 4};

// The rows, top to bottom; the module is read in another order.
struct RegulatorRows {
    Row inputs, workMode, timerState, readyTimer, control, algorithm, measured, setPoint, operativeSetPoint,
        activeSetPoint, currentSetPoint, deviation, ramp, currentRamp, signal, manual, reverse, band, integral,
        derivative, pwmPeriod, minPulse, powerMin, powerMax, powerAlarm, tuning, pauseState, pauseValue;
};

RegulatorRows RowsOf(const Rows& rows)
{
    return {.inputs = rows.row(QStringLiteral("Внешнее управление:")),
            .workMode = rows.row(QStringLiteral("Режим регулятора:")),
            .timerState = rows.row(QStringLiteral("Режим ТАЙМЕРА/ПРОГРАММЫ:")),
            .readyTimer = rows.row(QStringLiteral("Таймер ГОТОВНОСТИ:")),
            .control = rows.row(QStringLiteral("Управление по времени:")),
            .algorithm = rows.row(QStringLiteral("Временной алгоритм:")),
            .measured = rows.row(QStringLiteral("Измеренное значение FI:")),
            .setPoint = rows.row(QStringLiteral("Уставка регулятора:")),
            .operativeSetPoint = rows.row(QStringLiteral("Оперативная уставка регулятора:")),
            .activeSetPoint = rows.row(QStringLiteral("Активная уставка:")),
            .currentSetPoint = rows.row(QStringLiteral("Текущая уставка:")),
            .deviation = rows.row(QStringLiteral("Рассогласование:")),
            .ramp = rows.row(QStringLiteral("Скорость перехода на уставку, ед/мин:")),
            .currentRamp = rows.row(QStringLiteral("Скорость перехода, ед/мин:")),
            .signal = rows.row(QStringLiteral("Сигнал управления, %:")),
            .manual = rows.row(QStringLiteral("Сигнал управления в ручном режиме:")),
            .reverse = rows.row(QStringLiteral("Характеристика регулирования:")),
            .band = rows.row(QStringLiteral("Зона пропорциональности:")),
            .integral = rows.row(QStringLiteral("Время интегрирования, с:")),
            .derivative = rows.row(QStringLiteral("Время дифференцирования, с:")),
            .pwmPeriod = rows.row(QStringLiteral("Период ШИМ, с:")),
            .minPulse = rows.row(QStringLiteral("Мин. длительность импульса ШИМ, с:")),
            .powerMin = rows.row(QStringLiteral("Минимальный уровень сигнала управления:")),
            .powerMax = rows.row(QStringLiteral("Максимальный уровень cигнала управления:")),
            .powerAlarm = rows.row(QStringLiteral("Аварийный уровень сигнала управления:")),
            .tuning = rows.row(QStringLiteral("Смещение уровня автонастройки:")),
            .pauseState = rows.row(QStringLiteral("Сигнал управления в состоянии ПАУЗА")),
            .pauseValue = rows.row(QStringLiteral("Уровень (смещение) в ПАУЗА, %:"))};
}

// The time control of a PIDATTRIB value.
int timeControl(qint64 attrib) { return int((attrib >> kTimeControl.position) & kTimeControl.mask()); }

// The algorithm a time control fixes (timer under 1, program under 2);
// none under 0, where the user picks it, nor under 3, which has no item.
std::optional<int> fixedAlgorithm(int control)
{
    return control == 1 || control == 2 ? std::optional<int>(control - 1) : std::nullopt;
}

// What the algorithm list shows of a PIDATTRIB value: bit 0 under time
// control 0, the fixed algorithm under 1 and 2, nothing under 3.
int algorithmShown(qint64 attrib)
{
    const int control = timeControl(attrib);
    if (control == 0)
        return int(attrib & kAlgorithmBit);
    return fixedAlgorithm(control).value_or(-1);
}

// A value of the module as it stands, in the channel's format.
void Live(TabSheet& tab, const Unit& u, const char* stem, const ControlName& name, const Row& row, const Format& format)
{
    tab.read(u.key(stem)).display(name, row.at(), format).maxLength(kDisplayLength);
}

// The regulator's settings, from its set points to its work in the pause,
// with its ramp as it stands.
void AddSettings(TabSheet& tab, const Unit& u, const RegulatorRows& r, const Format& channel)
{
    // A set point or a band, within the bounds shown, written as typed.
    const Range shownBounds = DecimalRange(-999.9, 9999.9);
    const auto typed = [&](const char* stem, const ControlName& name, const Row& row, const Format& format) {
        tab.read(u.key(stem)).input(name, row.at(), shownBounds, format).maxLength(kEntryLength);
    };
    // A rate or a level, written as the single-precision value the module keeps.
    const auto single = [&](const char* stem, const ControlName& name, const Row& row, double high,
                            const Format& format) {
        tab.read(u.key(stem))
            .input(name, row.at(), DecimalRange(0, high), format)
            .writes(write::AsSingle{})
            .maxLength(kEntryLength);
    };
    // A time, a period or a manual level, written as its integer.
    const auto whole = [&](const char* stem, const ControlName& name, const Row& row, int low, int high) {
        tab.read(u.key(stem))
            .input(name, row.at(), IntRange(low, high))
            .writes(write::AsInteger{})
            .maxLength(kEntryLength);
    };

    typed("SETPOINT", u.name("edPidSPR"), r.setPoint, channel);
    typed("CURSETPOINT", u.name("edPidOpSPR"), r.operativeSetPoint, channel);
    single("RAMP", u.name("edRampR"), r.ramp, 9999, channel);
    Live(tab, u, "CURRAMPSTATE", u.name("edCurRampR"), r.currentRamp, channel);
    typed("PBAND", u.name("edPBand"), r.band, Fixed(3));
    whole("INTCOEFF", u.name("edIntCoeff"), r.integral, 0, 9999);
    whole("DIFFCOEFF", u.name("edDiffCoeff"), r.derivative, 0, 9999);
    tab.read(u.key("PIDREVERSE"))
        .choice(u.name("cbPidReverse"), r.reverse.at(), {QStringLiteral("Нагрев"), QStringLiteral("Охлаждение")});
    whole("PWMPERIOD", u.name("edPwmPeriod"), r.pwmPeriod, 1, 9999);
    single("POWERMAX", u.name("edPowerMax"), r.powerMax, 100, Fixed(0));
    single("POWERMIN", u.name("edPowerMin"), r.powerMin, 100, Fixed(0));
    single("POWERALARM", u.name("edPowerAlarm"), r.powerAlarm, 100, Fixed(0));
    typed("TUNINGCORRECTION", u.name("edTuningCorrection"), r.tuning, Fixed(3));
    whole("PIDMANUAL", u.name("edPIDManual"), r.manual, 0, 100);
    // The module counts the pulse in hundredths of a second.
    tab.read(u.key("MINPULSE"))
        .stepped(u.name("edMinPulse"), r.minPulse.at(), Step{0.01F, 2, DecimalRange(0.009, 2.55)})
        .maxLength(kEntryLength);
    tab.read(u.key("TIMERPAUSEVALUE"))
        .input(u.name("edTimerPauseValue"), r.pauseValue.at(), DecimalRange(-999, 9999), Fixed(1))
        .maxLength(kEntryLength)
        .tag(u.number());
    tab.read(u.key("TIMERPAUSECONTROL"))
        .bitField(u.name("cbTimerPauseState"), r.pauseState.at(),
                  {QStringLiteral("Сохранять текущий уровень сигнала управления"),
                   QStringLiteral("Фиксированный уровень сигнала управления"),
                   QStringLiteral("Текущий уровень сигнала управления со смещением")},
                  kPauseSignal)
        .tag(u.number());
}

} // namespace

void TBrensa45XForm::BuildRegulatorTab(TabSheet& tab, const Unit& u)
{
    const int n = u.number();
    tab.compact();
    tab.scrolls();
    const CommandRow commands = AddCommandRow(tab, u, CommandTab::Regulator);
    const RegulatorRows r = RowsOf(tab.rows());
    const Format channel = ChannelFormat(n);

    ReadBuilder state = tab.read(u.key("PIDSTATE"));
    ShowCommandState(state, commands);
    // The values of this tab show with the channel's decimal point as read
    // now, and with three decimals while it cannot be read.
    tab.read(u.key("DECIMALPOINT"))
        .publishes(DecimalPoints.at(std::size_t(u.index())), ReadBuilder::Kept::UntilFailure);
    tab.read(u.key("WORKMODE")).choice(u.name("cbWorkModeStateR"), r.workMode.at(), brensa45x::WorkModes()).disabled();
    TimeControl(tab, u, r.control.at(), r.algorithm.at());
    AddSettings(tab, u, r, channel);
    Live(tab, u, "PIDEOUT", u.name("edEoutPIDR"), r.signal, Fixed(1));
    Live(tab, u, "PIDDIFFSTATE", u.name("edPidDiffStateR"), r.deviation, channel);
    Live(tab, u, "CURENDSPSTATE", u.name("edPidActSPR"), r.activeSetPoint, channel);
    Live(tab, u, "PIDCURSP", u.name("edPidCurSPR"), r.currentSetPoint, channel);
    Live(tab, u, "INPUTFUNCVALUE", u.name("edInputFuncValueR"), r.measured, channel);
    // The module's outputs word holds every regulator's timer states.
    brensa45x::AddTimerStates(tab, u, "R", "R", {r.timerState.at(), r.readyTimer.at(), r.inputs.at()});
}

// The time control and the algorithm it allows: one group, left alone
// while the user is in either list. Under control 1 or 2 the algorithm is
// fixed, its list disabled, and a module whose bit 0 the list does not show
// gets it written once; under 0 the user picks it.
void TBrensa45XForm::TimeControl(TabSheet& tab, const Unit& u, const Cell& controlCell, const Cell& algorithmCell)
{
    const QString key = u.key("PIDATTRIB");
    const QString algorithmName = QString::fromLatin1(u.name("cbProgramTimerR"));
    auto algorithmList = std::make_shared<QPointer<QComboBox>>();
    ReadBuilder word = tab.read(key);
    word.together();
    word.bitField(u.name("cbControlStateR"), controlCell,
                  {QStringLiteral("РЕГУЛЯТОР"), QStringLiteral("РЕГУЛЯТОР и ТАЙМЕР"),
                   QStringLiteral("РЕГУЛЯТОР и ПРОГРАММА")},
                  kTimeControl)
        // The chosen control with the algorithm it fixes, from the last
        // read; nothing without one (the list's own rule).
        .writes(write::Action{[key, algorithmList](TDevicePage& page, const QString& composed) {
            qint64 attrib = numtext::toInt64(composed);
            const int control = timeControl(attrib);
            if (const std::optional<int> fixed = fixedAlgorithm(control))
                attrib = (attrib & ~kAlgorithmBit) | *fixed;
            if (*algorithmList && control <= 2)
                (*algorithmList)->setEnabled(control == 0);
            return page.Write(key, QString::number(attrib));
        }});
    ChoiceDecl algorithm =
        word.choice(u.name("cbProgramTimerR"), algorithmCell, {QStringLiteral("ТАЙМЕР"), QStringLiteral("ПРОГРАММА")},
                    IndexMap{algorithmShown, [](int index) { return qint64(index); }})
            // Bit 0 into the last read, the other bits kept; nothing without one.
            .writes(write::Action{[key](TDevicePage& page, const QString& index) {
                const QString cached = page.Cached(key);
                if (cached.isEmpty())
                    return false;
                const QString attrib =
                    QString::number((numtext::toInt64(cached) & ~kAlgorithmBit) | numtext::toInt64(index));
                const bool written = page.Write(key, attrib);
                if (written)
                    page.Reg(key)->Value = attrib;
                return written;
            }})
            // The time control's list speaks for the whole word.
            .stores([](const QString& value) { static_cast<void>(numtext::toInt64(value)); });
    *algorithmList = static_cast<QComboBox*>(algorithm.control());
    word.enables({algorithmName}, [](qint64 value) -> std::optional<bool> {
        const int control = timeControl(value);
        return control == 3 ? std::nullopt : std::optional<bool>(control == 0);
    });
    // The module is brought in line with what the algorithm list is about
    // to show: compared with what it shows now, so the first read after the
    // page shows, or after the control changed, writes once.
    word.writesBack([algorithmList](const QString& value) -> std::optional<QString> {
        const qint64 attrib = numtext::toInt64(value);
        const std::optional<int> fixed = fixedAlgorithm(timeControl(attrib));
        if (!fixed || !*algorithmList || (*algorithmList)->currentIndex() == *fixed)
            return std::nullopt;
        return QString::number((attrib & ~kAlgorithmBit) | *fixed);
    });
}
