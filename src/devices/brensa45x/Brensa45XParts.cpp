#include "devices/brensa45x/Brensa45XParts.h"

#include "core/features/TimeOfDay.h"
#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"
#include "core/registers/prDevReg.h"
#include "core/widgets/Lightchk.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTime>

using namespace page;

namespace brensa45x {

Blocks::Blocks(TabSheet& tab, const QString& head, std::initializer_list<Line> rows, const char* headName)
{
    for (std::size_t b = 0; b < 2; ++b) {
        const Unit left(2 * int(b) + 1);
        const Unit right(left.number() + 1);
        QStringList names;
        if (headName)
            names = {QString::fromLatin1(left.name(headName)), QString::fromLatin1(right.name(headName))};
        const Rows block = tab.rows(QString(), {left.text(head), right.text(head)}, names);
        for (const Line& line : rows)
            line.row->rows_.at(b) = block.row(line.caption);
    }
}

write::Click bitAsShown(const QString& key, int bit, qint64 keep)
{
    return {[key, bit, keep](TDevicePage& p, QWidget& box) {
        const QString cached = p.Cached(key);
        auto& button = static_cast<QAbstractButton&>(box);
        if (cached.isEmpty()) {
            // Nothing is written without a good last read, so the box goes
            // back to grey rather than show a state the module was not given.
            if (auto* check = qobject_cast<QCheckBox*>(&box); check && check->isTristate())
                check->setCheckState(Qt::PartiallyChecked);
        } else {
            platform::BusyCursorGuard busy;
            const qint64 mask = qint64(1) << bit;
            const qint64 rest = numtext::toInt64(cached) & keep & ~mask;
            const QString word = QString::number(button.isChecked() ? (rest | mask) : rest);
            // A second box clicked before the next read builds on this one.
            if (p.Write(key, word))
                p.Reg(key)->Value = word;
        }
        TDevicePage::FocusParent(&box);
    }};
}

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

// A lamp at the end of the current button row, beside the button that
// follows it (a command's state beside its button), grey until a read
// binds it (an IndicatorBinding).
TLightCheck* buttonRowLamp(TabSheet& tab, const ControlName& name)
{
    auto* light = new TLightCheck(tab.layout().buttonRow());
    light->setObjectName(name.text());
    light->SetState(TLightCheck::cbGrayed);
    tab.layout().addButton(light);
    return light;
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
    row.pause = buttonRowLamp(tab, named("lcPidNetControlPause", lampLetter(on), regulator));
    button(kPause);
    row.pauseButton = QString::fromLatin1(named(kPause.stem, letter, regulator));
    tab.newButtonRow();
    row.run = buttonRowLamp(tab, named("lcPidNetControlRun", lampLetter(on), regulator));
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

namespace {

// The ready timer's longest time: the register's 65535 s.
constexpr int kLongestReadyTime = 65535;
constexpr int kEntryLength = 14;
constexpr BitField kReadyCondition{8, 4};
constexpr int kReadyRunsBit = 3;
constexpr BitField kTimeControlField{4, 2};
// DOUTS: regulator n's timer state at bit 27 + n, its ready timer's at 15 + n.
constexpr int kTimerStateBit = 27;
constexpr int kReadyTimerBit = 15;
constexpr int kDiscreteInputs = 4;

} // namespace

Format Duration()
{
    return [](const QString& value) { return timetext::HoursText(numtext::toInt64(value)); };
}

const QStringList& WorkModes()
{
    static const QStringList items = {QStringLiteral("СТОП"), QStringLiteral("АВТОМАТИЧЕСКИЙ"),
                                      QStringLiteral("РУЧНОЙ"), QStringLiteral("АВТОНАСТРОЙКА")};
    return items;
}

const QStringList& TimerStates()
{
    static const QStringList items = {QStringLiteral("ГОТОВНОСТЬ"), QStringLiteral("ИСПОЛНЕНИЕ")};
    return items;
}

IndexMap BitIndex(int bit)
{
    return {[bit](qint64 v) { return int((v >> bit) & 1); }, [](int index) { return qint64(index); }};
}

void ReadyTimerTime(TabSheet& tab, const Unit& regulator, const char* stem, const Cell& cell)
{
    const QString key = regulator.key("PIDNETCONTROLDIRUNHALT");
    // A time of day, as the label says; a text that is no time is refused
    // as one past 18:12:15 is.
    const SecondsParser parse = [](const QString& text, int& seconds) {
        const std::optional<QTime> time = timetext::ParseTimeOfDay(text.trimmed());
        seconds = time ? QTime(0, 0).secsTo(*time) : -1;
        return time && seconds <= kLongestReadyTime;
    };
    tab.read(key)
        .input(regulator.name(stem), cell, RangeSource{}, Duration())
        .writes(WritesSeconds(key, parse))
        .stores(InRange(IntRange(0, kLongestReadyTime)))
        .maxLength(kEntryLength)
        .tag(regulator.number());
}

void ReadyTimerAttributes(ReadBuilder& attrib, const Unit& regulator, const AttributeNames& names,
                          const AttributeCells& cells)
{
    const int n = regulator.number();
    attrib
        .bitField(regulator.name(names.condition), cells.condition,
                  {QStringLiteral("Таймер не запускается"), QStringLiteral("После таймера ВЫДЕРЖКИ или ПРОГРАММЫ"),
                   QStringLiteral("По выходу текущей уставки на оперативную"), QStringLiteral("По СТОП")},
                  kReadyCondition)
        .tag(n);
    attrib.functionBit(regulator.name(names.runs), cells.runs, kReadyRunsBit).tag(n);
    attrib
        .bitField(regulator.name(names.control), cells.control,
                  {QStringLiteral("РЕГУЛЯТОР"), QStringLiteral("РЕГУЛЯТОР и ТАЙМЕР"),
                   QStringLiteral("РЕГУЛЯТОР и ПРОГРАММА")},
                  kTimeControlField)
        .disabled();
    attrib
        .choice(regulator.name(names.algorithm), cells.algorithm,
                {QStringLiteral("ТАЙМЕР"), QStringLiteral("ПРОГРАММА")}, BitIndex(0))
        .disabled();
}

void AddTimerStates(TabSheet& tab, const Unit& regulator, const char* list, const char* lamp, const StateCells& cells)
{
    const int n = regulator.number();
    ReadBuilder outputs = tab.read(QStringLiteral("DOUTS"));
    outputs
        .choice(regulator.name(QByteArray("cbTimerProgState").append(list).constData()), cells.timerState,
                TimerStates(), BitIndex(kTimerStateBit + n))
        .disabled();
    outputs
        .choice(regulator.name(QByteArray("cbReadyTimerState").append(list).constData()), cells.readyTimer,
                TimerStates(), BitIndex(kReadyTimerBit + n))
        .disabled();
    ReadBuilder inputs = tab.read(QStringLiteral("DINPUTS"));
    for (int bit = 0; bit < kDiscreteInputs; ++bit)
        inputs
            .indicator(QByteArray("lcDI") + QByteArray::number(bit + 1) + lamp + QByteArray::number(n), cells.inputs,
                       QStringLiteral("DI%1").arg(bit + 1), BitSet(bit))
            .tag(bit);
}

} // namespace brensa45x
