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
// DOUTS: the state of regulator n's timer or program, and of its ready timer.
constexpr int kTimerStateBit = 27;
constexpr int kReadyTimerBit = 15;
constexpr int kDiscreteInputs = 4;

// The rows, top to bottom; the module is read in another order.
enum Row {
    kInputs,
    kWorkMode,
    kTimerState,
    kReadyTimer,
    kControl,
    kAlgorithm,
    kMeasured,
    kSetPoint,
    kOperativeSetPoint,
    kActiveSetPoint,
    kCurrentSetPoint,
    kDeviation,
    kRamp,
    kCurrentRamp,
    kSignal,
    kManual,
    kReverse,
    kBand,
    kIntegral,
    kDerivative,
    kPwmPeriod,
    kMinPulse,
    kPowerMin,
    kPowerMax,
    kPowerAlarm,
    kTuning,
    kPauseState,
    kPauseValue,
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
        QStringLiteral("Уставка регулятора:"),
        QStringLiteral("Оперативная уставка регулятора:"),
        QStringLiteral("Активная уставка:"),
        QStringLiteral("Текущая уставка:"),
        QStringLiteral("Рассогласование:"),
        QStringLiteral("Скорость перехода на уставку, ед/мин:"),
        QStringLiteral("Скорость перехода, ед/мин:"),
        QStringLiteral("Сигнал управления, %:"),
        QStringLiteral("Сигнал управления в ручном режиме:"),
        QStringLiteral("Характеристика регулирования:"),
        QStringLiteral("Зона пропорциональности:"),
        QStringLiteral("Время интегрирования, с:"),
        QStringLiteral("Время дифференцирования, с:"),
        QStringLiteral("Период ШИМ, с:"),
        QStringLiteral("Мин. длительность импульса ШИМ, с:"),
        QStringLiteral("Минимальный уровень сигнала управления:"),
        QStringLiteral("Максимальный уровень cигнала управления:"),
        QStringLiteral("Аварийный уровень сигнала управления:"),
        QStringLiteral("Смещение уровня автонастройки:"),
        QStringLiteral("Сигнал управления в состоянии ПАУЗА"),
        QStringLiteral("Уровень (смещение) в ПАУЗА, %:"),
    };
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

// A DOUTS bit as the index of a state list.
IndexMap bitOf(int bit)
{
    return {[bit](qint64 v) { return int((v >> bit) & 1); }, [](int index) { return qint64(index); }};
}

} // namespace

void TBrensa45XForm::BuildRegulatorTab(TabSheet& tab, const Unit& u)
{
    const int n = u.number();
    tab.compact();
    tab.scrolls();
    const CommandRow commands = AddCommandRow(tab, u, CommandTab::Regulator);
    const Rows rows = tab.rows(rowCaptions());
    const Format channel = ChannelFormat(n);

    // A value of the module as it stands, in the channel's format.
    const auto live = [&](const char* stem, const ControlName& name, Row row, const Format& format) {
        tab.read(u.key(stem)).display(name, rows.at(row), format).maxLength(kDisplayLength);
    };
    // A set point or a band, within the bounds shown, written as typed.
    const Range shownBounds = DecimalRange(-999.9, 9999.9);
    const auto typed = [&](const char* stem, const ControlName& name, Row row, const Format& format) {
        tab.read(u.key(stem)).input(name, rows.at(row), shownBounds, format).maxLength(kEntryLength);
    };
    // A rate or a level, written as the single-precision value the module keeps.
    const auto single = [&](const char* stem, const ControlName& name, Row row, double high, const Format& format) {
        tab.read(u.key(stem))
            .input(name, rows.at(row), DecimalRange(0, high), format)
            .writes(write::AsSingle{})
            .maxLength(kEntryLength);
    };
    // A time, a period or a manual level, written as its integer.
    const auto whole = [&](const char* stem, const ControlName& name, Row row, int low, int high) {
        tab.read(u.key(stem))
            .input(name, rows.at(row), IntRange(low, high))
            .writes(write::AsInteger{})
            .maxLength(kEntryLength);
    };

    ReadBuilder state = tab.read(u.key("PIDSTATE"));
    ShowCommandState(state, commands);
    // The values of this tab show with the channel's decimal point as read
    // now, and with three decimals while it cannot be read.
    tab.read(u.key("DECIMALPOINT"))
        .publishes(DecimalPoints.at(std::size_t(u.index())), ReadBuilder::Kept::UntilFailure);
    tab.read(u.key("WORKMODE"))
        .choice(u.name("cbWorkModeStateR"), rows.at(kWorkMode), brensa45x::WorkModes())
        .disabled();
    TimeControl(tab, u, rows.at(kControl), rows.at(kAlgorithm));
    typed("SETPOINT", u.name("edPidSPR"), kSetPoint, channel);
    typed("CURSETPOINT", u.name("edPidOpSPR"), kOperativeSetPoint, channel);
    single("RAMP", u.name("edRampR"), kRamp, 9999, channel);
    live("CURRAMPSTATE", u.name("edCurRampR"), kCurrentRamp, channel);
    typed("PBAND", u.name("edPBand"), kBand, Fixed(3));
    whole("INTCOEFF", u.name("edIntCoeff"), kIntegral, 0, 9999);
    whole("DIFFCOEFF", u.name("edDiffCoeff"), kDerivative, 0, 9999);
    tab.read(u.key("PIDREVERSE"))
        .choice(u.name("cbPidReverse"), rows.at(kReverse), {QStringLiteral("Нагрев"), QStringLiteral("Охлаждение")});
    whole("PWMPERIOD", u.name("edPwmPeriod"), kPwmPeriod, 1, 9999);
    single("POWERMAX", u.name("edPowerMax"), kPowerMax, 100, Fixed(0));
    single("POWERMIN", u.name("edPowerMin"), kPowerMin, 100, Fixed(0));
    single("POWERALARM", u.name("edPowerAlarm"), kPowerAlarm, 100, Fixed(0));
    typed("TUNINGCORRECTION", u.name("edTuningCorrection"), kTuning, Fixed(3));
    whole("PIDMANUAL", u.name("edPIDManual"), kManual, 0, 100);
    // The module counts the pulse in hundredths of a second.
    tab.read(u.key("MINPULSE"))
        .stepped(u.name("edMinPulse"), rows.at(kMinPulse), Step{0.01F, 2, DecimalRange(0.009, 2.55)})
        .maxLength(kEntryLength);
    tab.read(u.key("TIMERPAUSEVALUE"))
        .input(u.name("edTimerPauseValue"), rows.at(kPauseValue), DecimalRange(-999, 9999), Fixed(1))
        .maxLength(kEntryLength)
        .tag(n);
    tab.read(u.key("TIMERPAUSECONTROL"))
        .bitField(u.name("cbTimerPauseState"), rows.at(kPauseState),
                  {QStringLiteral("Сохранять текущий уровень сигнала управления"),
                   QStringLiteral("Фиксированный уровень сигнала управления"),
                   QStringLiteral("Текущий уровень сигнала управления со смещением")},
                  kPauseSignal)
        .tag(n);
    live("PIDEOUT", u.name("edEoutPIDR"), kSignal, Fixed(1));
    live("PIDDIFFSTATE", u.name("edPidDiffStateR"), kDeviation, channel);
    live("CURENDSPSTATE", u.name("edPidActSPR"), kActiveSetPoint, channel);
    live("PIDCURSP", u.name("edPidCurSPR"), kCurrentSetPoint, channel);
    live("INPUTFUNCVALUE", u.name("edInputFuncValueR"), kMeasured, channel);
    // The module's outputs word holds every regulator's timer states.
    ReadBuilder outputs = tab.read(QStringLiteral("DOUTS"));
    outputs
        .choice(u.name("cbTimerProgStateR"), rows.at(kTimerState), brensa45x::TimerStates(), bitOf(kTimerStateBit + n))
        .disabled();
    outputs
        .choice(u.name("cbReadyTimerStateR"), rows.at(kReadyTimer), brensa45x::TimerStates(), bitOf(kReadyTimerBit + n))
        .disabled();
    ReadBuilder inputs = tab.read(QStringLiteral("DINPUTS"));
    for (int bit = 0; bit < kDiscreteInputs; ++bit)
        inputs
            .indicator(QByteArray("lcDI") + QByteArray::number(bit + 1) + "R" + QByteArray::number(n), rows.at(kInputs),
                       QStringLiteral("DI%1").arg(bit + 1), BitSet(bit))
            .tag(bit);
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
