#include "devices/brensa45x/Brensa45XParts.h"

#include "core/page/DevicePage.h"
#include "core/widgets/Lightchk.h"

using namespace page;

namespace brensa45x {

namespace {

struct Command {
    const char* stem;
    const char* caption;
    const char* code;
};

// clang-format off
constexpr Command kStop{"bbPidNetControlStop", "СТОП", "1"};
constexpr Command kAuto{"bbPidNetControlAuto", "АВТО", "2"};
constexpr Command kManual{"bbPidNetControlManual", "РУЧНОЙ", "3"};
constexpr Command kTune{"bbPidNetControlTune", "АВТОНАСТРОЙКА", "4"};
// One code both ways: the module toggles its pause.
constexpr Command kPause{"bbPidNetControlPauseOnOff", "ПАУЗА ВКЛ/ВЫКЛ", "11"};
constexpr Command kRun{"bbPidNetControlRun", "ПУСК", "7"};
constexpr Command kHalt{"bbPidNetControlHalt", "СБРОС", "8"};
constexpr Command kHaltStep{"bbPidNetControlHaltStep", "СБРОС ШАГА", "9"};
// clang-format on

constexpr int kPauseBit = 2;
constexpr int kRunBit = 3;

// The names' letter of each tab: the buttons', and the lamps' (the timer's
// buttons have none, its lamps a T).
const char* buttonLetter(CommandTab on)
{
    return on == CommandTab::Regulator ? "R" : on == CommandTab::Program ? "P" : "";
}
const char* lampLetter(CommandTab on)
{
    return on == CommandTab::Regulator ? "R" : on == CommandTab::Program ? "P" : "T";
}

QByteArray named(const char* stem, const char* letter, const Unit& u)
{
    return QByteArray(stem) + letter + QByteArray::number(u.number());
}

} // namespace

CommandRow AddCommandRow(TabSheet& tab, const Unit& regulator, CommandTab on)
{
    const QString key = regulator.key("PIDNETCONTROLCMD");
    const char* letter = buttonLetter(on);
    const auto button = [&](const Command& c) {
        const QString code = QString::fromLatin1(c.code);
        // Nothing is asked first, and the write's result is not looked at:
        // the next refresh shows what the module made of the command.
        tab.button(named(c.stem, letter, regulator), QString::fromUtf8(c.caption), QString(),
                   [key, code](TDevicePage& page) { page.Write(key, code); })
            .tag(regulator.number())
            .leavesFocus();
    };
    CommandRow row;
    // Three short rows, so the row fits beside the device tree in the
    // smallest window.
    tab.newButtonRow();
    for (const Command& c : {kStop, kAuto, kManual})
        button(c);
    tab.newButtonRow();
    button(kTune);
    row.pause = tab.buttonRowLamp(named("lcPidNetControlPause", lampLetter(on), regulator));
    button(kPause);
    row.pauseButton = QString::fromLatin1(named(kPause.stem, letter, regulator));
    tab.newButtonRow();
    row.run = tab.buttonRowLamp(named("lcPidNetControlRun", lampLetter(on), regulator));
    button(kRun);
    button(kHalt);
    if (on != CommandTab::Timer)
        button(kHaltStep);
    tab.newButtonRow();
    return row;
}

void ShowCommandState(ReadBuilder& state, const CommandRow& row)
{
    state.bind(std::make_unique<IndicatorBinding>(row.pause, BitSet(kPauseBit)));
    state.bind(std::make_unique<IndicatorBinding>(row.run, BitSet(kRunBit)));
    state.captions({row.pauseButton}, [](std::optional<qint64> code) {
        if (!code)
            return QStringList{QString::fromUtf8(kPause.caption)};
        return QStringList{((*code >> kPauseBit) & 1) != 0 ? QStringLiteral("ПАУЗА ВЫКЛ")
                                                           : QStringLiteral("ПАУЗА ВКЛ")};
    });
}

} // namespace brensa45x
