// The Brensa-45X external control: which regulators each discrete input
// drives and how, under the live state of the inputs and the regulators.

#include "devices/brensa45x/Brensa45XUnit.h"

#include "core/page/PageLayout.h"

#include "devices/brensa45x/Brensa45XParts.h"
#include "devices/brensa45x/prBrensa45X.h"

#include <QPointer>

using namespace page;
using brensa45x::BitIndex;
using brensa45x::Items;

namespace {

constexpr int kUnits = 4;
// DOUTS: the state of regulator n's timer or program, and of its ready timer.
constexpr int kTimerStateBit = 27;
constexpr int kReadyTimerBit = 15;
// A discrete input's mask: bit k - 1 for channel k.
constexpr qint64 kWholeWord = -1;
// The function list's item of an input that controls nothing.
constexpr int kUnused = 0;
constexpr int kListCharacters = 30;

// The item of a control function and back, by the module's code table.
IndexMap functionCodes()
{
    return CodeTable([](int code) { return TprBrensa45X::CodeToIndex(code); },
                     [](int index) { return TprBrensa45X::IndexToCode(index); });
}

const QStringList& functions()
{
    static const QStringList items = Items({
        "Вход для управления не используется",
        "СТОП (Кнопка)",
        "АВТО (Кнопка)",
        "СТОП/АВТО (Кнопка)",
        "СТОП/АВТО (Тумблер)",
        "ПУСК (Кнопка)",
        "СБРОС (Кнопка)",
        "СБРОС ШАГА (Кнопка)",
        "ПАУЗА ВКЛ/ВЫКЛ (Кнопка)",
        "ПАУЗА ВКЛ/ВЫКЛ (Тумблер)",
    });
    return items;
}

// Each regulator's work mode and its timers' states, shown only.
struct StateRows {
    const brensa45x::BlockRow* workMode;
    const brensa45x::BlockRow* timerState;
    const brensa45x::BlockRow* readyTimer;
};

void AddRegulatorStates(TabSheet& tab, const StateRows& rows)
{
    const std::vector<Unit> units = repeat(kUnits);
    for (const Unit& u : units)
        tab.read(u.key("WORKMODE"))
            .choice(u.name("cbWorkModeStateB"), rows.workMode->at(u), brensa45x::WorkModes())
            .focus(Focus::Ignored)
            .whole()
            .disabled();
    // One word holds every regulator's timer states.
    ReadBuilder outputs = tab.read(QStringLiteral("DOUTS"));
    for (const Unit& u : units)
        outputs
            .choice(u.name("cbTimerProgStateB"), rows.timerState->at(u), brensa45x::TimerStates(),
                    BitIndex(kTimerStateBit + u.number()))
            .whole()
            .disabled();
    for (const Unit& u : units)
        outputs
            .choice(u.name("cbReadyTimerStateB"), rows.readyTimer->at(u), brensa45x::TimerStates(),
                    BitIndex(kReadyTimerBit + u.number()))
            .whole()
            .disabled();
}

// A row per input: the function it has, and the regulators it acts on.
void AddControl(TabSheet& tab, const std::vector<Row>& controlRows)
{
    const std::vector<Unit> units = repeat(kUnits);
    const int functionColumn = 0;
    // A row's mask boxes follow the function its list shows: disabled while
    // the input controls nothing, enabled for any other item or none. They
    // still show the mask as read.
    using Masks = std::array<QPointer<QWidget>, kUnits>;
    std::array<std::shared_ptr<Masks>, kUnits> masks;
    for (const Unit& u : units) {
        auto row = std::make_shared<Masks>();
        masks.at(std::size_t(u.index())) = row;
        const auto enable = [row](bool on) {
            for (const QPointer<QWidget>& box : *row)
                if (box)
                    box->setEnabled(on);
        };
        QStringList names;
        for (const Unit& channel : units)
            names << QStringLiteral("chbChannel%1Mask%2").arg(u.number()).arg(channel.number());
        // Written on the user's choice, whatever the last read gave.
        tab.read(u.key("PIDNETCONTROLDIAUTOSTOP"))
            .choice(u.name("cbRegFunc"), controlRows[std::size_t(u.index())].at(functionColumn), functions(),
                    functionCodes())
            .onChanged([enable](int index) { enable(index != kUnused); })
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number())
            // A read that leaves the list with no item leaves the row enabled.
            .enables(
                names, [](qint64) { return std::nullopt; }, true);
    }
    // The four boxes of a row are left alone together while the user is in
    // one of them; a click sets its channel's bit within the last read.
    for (const Unit& u : units) {
        const QString key = u.key("PIDNETCONTROLDIPAUSEONOFF");
        ReadBuilder mask = tab.read(key);
        mask.together();
        for (const Unit& channel : units) {
            FunctionBitDecl box =
                mask.functionBit(QByteArray("chbChannel") + QByteArray::number(u.number()) + "Mask"
                                     + QByteArray::number(channel.number()),
                                 controlRows[std::size_t(u.index())].at(channel.number()), channel.index());
            box.writes(brensa45x::bitAsShown(key, channel.index(), kWholeWord)).help(361).tag(channel.index());
            masks.at(std::size_t(u.index()))->at(std::size_t(channel.index())) = box.control();
        }
    }
}

} // namespace

void TBrensa45XForm::BuildExternalControlTab(TabSheet& tab)
{
    const std::vector<Unit> units = repeat(kUnits);
    // The inputs' lamps in one row; the regulators' state in two blocks of
    // two, as four columns do not fit the smallest window; the control
    // table in columns of its own.
    tab.compact();
    const Row lamps = tab.rows().row("Дискретные входы:");
    tab.newGrid();
    brensa45x::BlockRow workMode, timerState, readyTimer;
    const brensa45x::Blocks state(tab, QStringLiteral("Канал %1"),
                                  {{&workMode, "Режим регулятора:"},
                                   {&timerState, "Режим ТАЙМЕРА/ПРОГРАММЫ:"},
                                   {&readyTimer, "Таймер ГОТОВНОСТИ:"}});
    tab.newGrid();
    tab.heading(QStringLiteral("Действует на канал"));
    // A row per input: its function, then a box per channel under the
    // channel's number.
    const Rows control =
        tab.rows(QStringLiteral("Дискретные входы"), {QStringLiteral("Функция управления"), QStringLiteral("1"),
                                                      QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    const std::vector<Row> controlRows = rowsOf(control, units, QStringLiteral("DI%1"));

    ReadBuilder inputs = tab.read(QStringLiteral("DINPUTS"));
    for (const Unit& u : units)
        inputs
            .indicator(QByteArray("lcDI") + QByteArray::number(u.number()) + 'B', lamps.at(),
                       QStringLiteral("DI%1").arg(u.number()), BitSet(u.index()))
            .help(365)
            .tag(u.index());
    AddRegulatorStates(tab, {&workMode, &timerState, &readyTimer});
    AddControl(tab, controlRows);
}
