#pragma once
// What the tabs of one regulator share on the Brensa-45X page: the row of
// its network commands, which stands alike on the regulator's, the timer's
// and the program's tab of that number, and the state the row shows.

#include "core/page/PageDeclaration.h"
#include "kits/controller/ControllerParts.h"

#include <array>
#include <initializer_list>

class TLightCheck;

namespace brensa45x {

using controller::Items;

// A row of both blocks (Blocks): the cell of each unit.
class BlockRow {
public:
    page::Cell at(const page::Unit& u) const { return rows_.at(std::size_t(u.index() / 2)).at(u.index() % 2); }

private:
    friend class Blocks;
    std::array<page::Row, 2> rows_;
};

// Two blocks of rows, units 1 and 2 side by side at the top, 3 and 4 below,
// each column headed by head with the unit's number; with headName, each
// head is a label of that stem and the unit's number (a caption the tab
// sets from a read). The rows are given top to bottom, each its handle and
// its caption, and stand in both blocks.
class Blocks {
public:
    struct Line {
        BlockRow* row;
        const char* caption;
    };
    Blocks(page::TabSheet& tab, const QString& head, std::initializer_list<Line> rows, const char* headName = nullptr);
    static bool onTop(const page::Unit& u) { return u.index() < 2; }
};

// A box that sets its bit of the word to what it now shows, within the last
// read, the other bits of keep kept as read; nothing without a good last
// read. The focus leaves it either way, so the refresh takes it over again.
page::write::Click bitAsShown(const QString& key, int bit, qint64 keep);

// The module's 44 sensor types, by their code in SENSORTYPEn.
const QStringList& SensorTypes();

// Which tab of regulator n carries the row: the names of its buttons and
// lamps end in the tab's letter and n, and only the timer's lacks the
// step reset.
enum class CommandTab { Regulator, Timer, Program };

struct CommandRow {
    TLightCheck* pause = nullptr;
    TLightCheck* run = nullptr;
    QString pauseButton;
};

// The row of regulator n in button rows of its own: stop, auto, manual and
// autotuning, then pause and run each after its lamp, reset and the step
// reset. A button writes its code to PIDNETCONTROLCMDn, whatever
// the regulator's state, and leaves the focus; its Tag is n.
CommandRow AddCommandRow(page::TabSheet& tab, const page::Unit& regulator, CommandTab on);

// The row's state from PIDSTATEn: the pause lamp and the pause button's
// caption by bit 2, the run lamp by bit 3; grey lamps and the caption of
// both directions after a failed read.
void ShowCommandState(page::ReadBuilder& state, const CommandRow& row);

// The ready timer's time of regulator n (PIDNETCONTROLDIRUNHALTn), shown
// as hours, minutes and seconds, the hours not wrapped, and typed as a time
// of day up to 18:12:15: the timer and program tabs share it.
void ReadyTimerTime(page::TabSheet& tab, const page::Unit& regulator, const char* stem, const page::Cell& cell);

// The names of the PIDATTRIBn controls a timer or program tab shows.
struct AttributeNames {
    const char* condition; // bits 8-11: the ready timer's start
    const char* runs;      // bit 3: the ready timer counts until START
    const char* control;   // bits 4-5: the time control, shown only
    const char* algorithm; // bit 0: the time algorithm, shown only
};
struct AttributeCells {
    page::Cell condition;
    page::Cell runs;
    page::Cell control;
    page::Cell algorithm;
};
// Declares those controls on attrib (a read of PIDATTRIBn left alone as a
// group): the user's choices keep the register's other bits as last read
// and write nothing without a good last read.
void ReadyTimerAttributes(page::ReadBuilder& attrib, const page::Unit& regulator, const AttributeNames& names,
                          const AttributeCells& cells);

// A span of whole seconds as hours, minutes and seconds, the hours not wrapped.
page::Format Duration();

// A regulator's work modes by their code in WORKMODEn.
const QStringList& WorkModes();

// The two states of the timers in DOUTS.
const QStringList& TimerStates();
// A bit of a register as the index of a two-item list.
page::IndexMap BitIndex(int bit);

// The end of a regulator's timer, program or regulator tab: its timer's
// and its ready timer's states from DOUTS, shown only, then the discrete
// inputs' lamps from DINPUTS, each lamp its input's bit as its Tag. The
// lists are named cbTimerProgState<list>n and cbReadyTimerState<list>n, the
// lamps lcDI<k><lamp>n.
struct StateCells {
    page::Cell timerState;
    page::Cell readyTimer;
    page::Cell inputs;
};
void AddTimerStates(page::TabSheet& tab, const page::Unit& regulator, const char* list, const char* lamp,
                    const StateCells& cells);

} // namespace brensa45x
