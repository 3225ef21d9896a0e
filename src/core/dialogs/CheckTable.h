#pragma once
// What a check dialog declares: the set-up it forces on opening, the live
// values its tick shows (each with the status bits that replace it), the
// lists the operator may change and the buttons below them. The check
// engine (CheckDialog.h) runs such a table.

#include "core/dialogs/ControlRef.h"
#include "core/dialogs/DialogReads.h"
#include "core/dialogs/DialogSteps.h"
#include "core/page/InputStatus.h"
#include "core/widgets/PageControls.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class QGridLayout;
class QVBoxLayout;
class QWidget;
class TCheckDialog;

namespace check {

using dlg::Live;
using dlg::Step;
using dlg::Steps;

using dlg::Act;
using dlg::ClearBits;
using dlg::Command;
using dlg::Enable;
using dlg::Number;
using dlg::Put;
using dlg::PutText;

// Set while the factory settings that the defaults button wrote are what
// the instrument keeps: closing then gives back only a register of the
// check's set-up whose factory setting the instrument did not confirm, and
// the button waits until they are changed.
inline constexpr dlg::Value<bool> kDefaultsKept{"defaultsKept"};
Step KeepDefaults(bool kept);

// A live value with the label of its display; the values beside it (the
// phases of a meter) share its row, a column each, and are read right
// after it. A display alone in its row spans the columns.
struct Display {
    QString label;
    Live live;
    std::vector<Live> beside = {};
};

// A list whose position is a register value (or a field of its bits). The
// tick sets it unless the operator is in it; the operator's choice runs the
// steps `chosen` gives for its position.
struct Choice {
    // None: the table has no such list.
    const char* name = nullptr;
    QString label;
    QStringList items;
    const char* key = nullptr;
    std::optional<page::BitField> field;
    bool disabled = false;
    // Set by the tick only when the value differs, and names the sub-ranges.
    bool namesSubranges = false;
    std::function<Steps(int index)> chosen;
    // The list position of a register value, where the two differ.
    std::function<int(qint64 value)> toIndex = {};
    // Read on every tick but never shown: a sensor type that only names
    // the sub-range list's items.
    bool hidden = false;
    // What its choice writes is the operator's: closing no longer gives
    // back a register kept on opening that those steps wrote (a scale the
    // new sensor type needs).
    bool operatorsChoice = false;
};

// Who named the sub-range list's items: the tick that saw the sensor type
// change, or the operator's choice of one.
enum class NamedBy { Tick, Operator };

// A check box that switches a register between 0 and 1; ticked is 1. The
// operator's click writes it; a mirrored box follows the register on every
// tick and is grayed when the read fails.
struct Toggle {
    const char* name;
    QString caption;
    const char* key;
    bool initial;
    bool mirrored;
};
// Writes the toggle's register and sets its box to match, whatever the
// write's result (the next tick of a mirrored box shows the instrument's).
Step SetToggle(const Toggle& toggle, bool on);

// A box that shows one bit of a register and is never the operator's: ticked
// while the bit is set, grayed after a failed read or a value that is no
// integer.
struct BitShow {
    const char* name;
    QString caption;
    const char* key;
    int bit;
};

// A button below the values: its steps run under the busy cursor, every
// result ignored (a write the instrument did not confirm is told, in one
// box, before anything else); then the dialog closes, where the button says
// so. What
// it writes is the operator's choice: closing no longer gives back a
// setting kept on opening that it wrote once the instrument confirmed the
// write, unless the button keeps that account itself (the factory settings,
// kept only until a sensor is chosen). A setting whose write was not
// confirmed stays kept, either way: the box names it with the value the
// check set there, and closing gives it back.
struct Button {
    const char* name;
    QString caption;
    Steps steps;
    bool closes = false;
    bool operatorsChoice = true;
    // Run first: their first failure is shown, with what of the check's
    // set-up a write of theirs that was not confirmed may have left, and
    // ends the click, so that nothing after it is written and the dialog
    // stays open.
    Steps required = {};
    // Asked before anything is written; the operator's No writes nothing.
    std::function<QString(const dlg::Host&)> question = {};
    // What it writes is what the instrument keeps (kDefaultsKept): first the
    // check's own set-up that its steps do not write is given back (the
    // registers kept on opening, the states switched), so that none of it
    // stays behind the defaults; what the instrument refuses is named in
    // one box and nothing of the button's is written.
    bool keepsDefaults = false;
    // Its steps give back what the check found (the button that ends a
    // check): they and the closing after them are one give-back
    // (TGivingBack), so a line found silent in either is silent for both.
    bool givesBack = false;
};

// A module of several channels shows them side by side in a frame (pInOut):
// rows of cells, a column per channel, and a tick that reads its registers
// in an order of its own (CheckGrid.cpp).
enum class CellKind { Display, Entry, Choice, Lamp, Box };

struct Cell {
    CellKind kind = CellKind::Display;
    const char* name = nullptr; // none: the cell stays empty
    int tag = 0;
    int helpContext = 0;
    // A box ticked while its bit is clear.
    bool tickedWhenClear = false;
    // Disabled until a step of the dialog enables it.
    bool disabled = false;
};

struct GridRow {
    QString label;
    std::vector<Cell> cells;
    // A heading row: the label, then these heads over the columns.
    QStringList heads = {};
    // A single box across the columns, the label its text.
    bool across = false;
    // A heading row whose columns are its own: it and the rows after it
    // form a block that shares no column with the rows before it (its
    // columns spread evenly over the width), but the labels' column.
    bool ownColumns = false;
    // A row that opens a group of its own under no heads (an output of its
    // own after numbered ones): the heads before it end at it, and the
    // cells of the rows after it are named by its caption in their place.
    bool group = false;
};

// One read of a grid's tick and the controls it feeds; the engine makes a
// read of its plan of it.
struct GridRead {
    enum class Shows {
        // A status word (unsigned): its bits replace the values of the reads
        // after it that name statusBits; 0 when unreadable.
        StatusBits,
        // A number in a display or an entry, with decimals.
        Value,
        // A list's position; no item when unreadable, whatever the focus.
        Position,
        // Lamps and boxes, each its Tag bit; grayed when unreadable,
        // whatever the focus. A box the operator is in is left alone.
        Bits,
    };
    QString key;
    Shows shows = Shows::Value;
    std::vector<const char*> controls;
    int decimals = 3;
    // Value: the bits of the last word that replace it, first set bit first.
    std::optional<page::StatusRule> statusBits = {};
    // Value: what a read does to the display the operator is in.
    page::Focus focus = page::Focus::Ignored;
    // Bits: these controls are enabled exactly while the bit is set, and
    // left as they are after a failed read.
    int enablingBit = -1;
    std::vector<const char*> enabled = {};
};

// A box that gives one of two service commands, each right after the
// unlock value, by a bit of a status word as the last tick read it. It does
// nothing while that read has failed.
struct CommandBox {
    const char* box;
    const char* statusKey;
    int bit;
    quint32 unlock;
    int whenSet;
    int whenClear;
    // The box switches a setting of the instrument for the check, which
    // closing switches back: the family names that state as the box of
    // what closing could not give back says it, and may relock the
    // instrument after it (SwitchedState); none: by its word and bit.
    std::function<void(dlg::SwitchedState&)> named = {};
};
// The state a command box switches: on is the bit set.
dlg::SwitchedState StateOf(const CommandBox& box);

// Boxes that command their Tag bit of a register, written from its value as
// the last tick read it: the bit flipped, or set as the box now shows. They
// do nothing while that read has failed. Boxes over a word the instrument
// changes itself read it afresh instead and set the bit as the box shows;
// a read that fails writes nothing and is shown.
struct BitBoxes {
    const char* key;
    std::vector<const char*> boxes;
    bool flips = true;
    bool freshRead = false;
};

// The inputs as the page's analog-input tab shows them, the types also in
// the grid's lists (dlg::InputValues).
using InputValues = dlg::InputValues;

struct Grid {
    std::vector<GridRow> rows;
    // Read before the grid's reads.
    std::optional<InputValues> inputs;
    std::vector<GridRead> reads;
    // The items of the grid's lists and how many of them drop down.
    QStringList items;
    int visibleItems = 16;
    // The lists are as wide as the first this many items (0: all of them).
    int itemsInFull = 0;
    // What the operator's choice in a list runs (its Tag, the position).
    std::function<Steps(int tag, int index)> chosen;
    // The lists' items as the instrument gives them, once on opening
    // before the set-up; none: the lists stay empty and disabled, as no
    // sensor of theirs is known.
    std::function<std::optional<QStringList>(dlg::Host&)> itemsAtOpening;
    // What the operator's click on a box runs: its command, its bit, or
    // else clicked (its name, its Tag).
    std::vector<CommandBox> commandBoxes;
    std::optional<BitBoxes> bitBoxes;
    std::function<Steps(const QString& box, int tag)> clicked;
    // An entry confirmed with Enter within low..high (bounds included, as
    // typed) is written as typed to the register entryRegister names for
    // its Tag (ByTag: a prefix and the Tag).
    double entryLow = 0;
    double entryHigh = 0;
    std::function<QString(int tag)> entryRegister;
};

// Registers set to a value for the check and written back on every way of
// closing (unless the factory settings were kept, kDefaultsKept). Each is
// read by key (with its retries) after the set-up; one that cannot be read
// is neither set nor written back, and notice() names them in a message
// (by their keys; the dialog's Opener().names names them as the page does).
struct Forced {
    std::vector<QString> keys;
    QString value;
    std::function<QString(const dlg::Host&, const QStringList& unread)> notice;
    // The value of each register, where they differ; none for a register
    // that is only kept and given back (one the operator may change in the
    // check). Unset: value for all.
    std::function<std::optional<QString>(const QString& key)> valueOf = {};
};

// The output the instrument should give for a reference input the operator
// types, worked out on every tick: the input's place between the conversion
// bounds as this tick read them, carried onto the span of the output type
// chosen. The input is the dialog's own and never reaches the instrument.
struct Expected {
    // The bounds' registers, shown as the instrument gives them (in
    // edScaleLow and edScaleHigh); their labels follow the sensor type (-1:
    // none chosen): set by the tick when the list's position changes, and at
    // once by the operator's choice. Every instrument with such a check
    // keeps its bounds under the names below; only the engine's own tests,
    // on an instrument of theirs, name others.
    const char* lowKey = "SCALELOW";
    const char* highKey = "SCALEHIGH";
    std::function<QString(const dlg::Host&, int sensor, bool high)> boundLabel;
    // Set: the bounds are entries too. Enter writes the text as typed to
    // the bound's register when it lies within 0..boundLimit(sensor) and
    // refuses it otherwise (red, a beep, nothing written); while no limit
    // is known (no sensor type shown) it only leaves the entry. The tick
    // shows the register in an entry the operator is not in, and "Н/Д"
    // after a failed read in any case.
    std::function<std::optional<double>(const dlg::Host&, int sensor)> boundLimit;
    // The reference input, its lowest value 0 and its highest by the sensor
    // and sub-range positions as they stand (-1: no item); none while it
    // cannot be told (no sensor type shown): Enter then only leaves the
    // entry and the input stays as it was. Left without an accepted Enter,
    // the entry shows again the text of the input the output is worked out
    // from. It opens at 0 and stays as typed whatever the operator chooses,
    // unless a panel of the table's own opens it at another value or starts
    // it over. None: the dialog shows the bounds alone, with no input and no
    // output worked out.
    const char* entry = "edInput";
    QString entryLabel;
    std::function<std::optional<double>(dlg::Host&, int sensor, int subrange)> limit;
    // The result, in the decimals given.
    const char* display = "edOutput";
    QString displayLabel;
    int decimals = 3;
    // The output's low and high end by the output-type list's position; a
    // position without one gives "Ошибка".
    std::vector<std::pair<double, double>> spans;
};

// The output for x (the input in the bounds' unit; none where it cannot be
// told) between the bounds' texts, onto the span, worked out in extended
// precision: "Н/Д" while a bound is unknown (empty), "Ошибка" for a bound
// that is no number, equal bounds, no span or no x; not limited to the
// span.
QString ExpectedOutput(std::optional<long double> x, const QString& low, const QString& high,
                       const std::optional<std::pair<double, double>>& span, int decimals, bool singleBounds = false);

// The dialog's moments.
struct Moments {
    // After the saved registers are read: the test set-up; a failure stops
    // it and is shown once the forced registers are set too.
    Steps opening;
    // First thing on closing, before anything is given back.
    Steps closing;
};

// How the sub-range list's items are named after a sensor type: numbered
// captions of each sub-range, or the items as the model words them itself.
struct NumberedRanges {
    // The caption of a sub-range of a sensor type.
    std::function<QString(int sensor, int subrange)> text;
    // The sub-ranges of a sensor type, where their count depends on it: the
    // list gets that many items whenever it is named (none: its items).
    std::function<int(const dlg::Host&, int sensor)> count = {};
};
struct WordedRanges {
    // The items of a sensor type and by who named them: the list is rebuilt
    // with them whenever the sensor type is named (none: emptied).
    std::function<std::optional<QStringList>(const dlg::Host&, int sensor, NamedBy by)> items;
};
using SubrangeNames = std::variant<std::monostate, NumberedRanges, WordedRanges>;

// The panels a check is made of. The dialog lays each kind out in its own
// place (the lists on top, the values below them, their boxes after them,
// the buttons at the bottom); the tick reads the panels in the order the
// table lists them, each panel its registers in the order it declares them.

// Lists the operator may change, read in this order: the sensor type, its
// sub-range, the output type, then the model's own lists. The dialog lays
// the lists of every panel out in that order too, the expected output's
// bounds after the sub-range.
struct Lists {
    std::optional<Choice> sensor;
    std::optional<Choice> subrange;
    // How the sub-range list is named whenever the sensor type is (none:
    // its items stay as declared).
    SubrangeNames subrangeNames = {};
    std::optional<Choice> outType;
    std::vector<Choice> own = {};
};

// Live values, each with the label of its display, below the lists: the
// status word first (its bits replace the inputs' values; empty: none),
// then the inputs and the output, in the order the tick fills them.
struct Values {
    QString statusKey = QStringLiteral("DIAGNOSTICS");
    std::vector<Display> inputs;
    std::optional<Display> output = std::nullopt;
    // "Вход:" above the inputs and "Выход:" above the output.
    bool groupLabels = true;
};

// A box after the values that gives one of two service commands by a bit
// of the status word (statusKey, as the tick read it last), as a grid's
// boxes do: ticked while the bit is set (or clear, as the flag says),
// grayed after a failed read. Its bit rides on the status word's read where
// a panel before it reads that word.
struct ServiceBox {
    CommandBox command;
    QString caption;
    bool tickedWhenClear = false;
};

// The buttons below everything else.
struct Buttons {
    std::vector<Button> buttons;
    // The buttons stretch across the dialog.
    bool wide = false;
};

// Where the dialog lets a panel of its own lay itself out: among the lists
// (after the sub-range, beside the expected output's bounds), among the
// values' inputs where the table lists the panel, or below a grid's rows.
enum class Slot { Lists, Values, Grid };
struct Place {
    Slot slot;
    // The frame the controls go in.
    QWidget* frame;
    // Lists and Values: the rows, the next free one (the panel moves it
    // past what it adds) and the columns of values beside the labels.
    QGridLayout* rows = nullptr;
    int* row = nullptr;
    int columns = 1;
    // Grid: the blocks of rows, one below the other.
    QVBoxLayout* blocks = nullptr;
};

// A panel of a family's or a kit's own: what only one family wants of a
// check lives there and not in the core panels. The engine makes one for
// each dialog (make) and runs it at its moments, in the table's order.
class OwnPanel {
public:
    virtual ~OwnPanel() = default;
    // As the dialog is laid out, once in each slot: the panel adds its
    // controls there, or sets those of the core's it stands beside.
    virtual void layingOut(TCheckDialog&, Place&) {}
    // Its reads added to the tick's plan (TCheckDialog::TickPlan), with the
    // bindings that show what they read, where the table lists the panel.
    virtual void planning(TCheckDialog&) {}
    // On opening, after the opening moment and the forced registers.
    virtual void settingUp(TCheckDialog&) {}
    // On closing, after the closing moment and the forced registers given
    // back, before the saved ones; whether the factory settings are what
    // the instrument keeps. The lines of what it could not give back.
    virtual Unrestored givingBack(TCheckDialog&, bool /*defaultsKept*/) { return {}; }
    // Whether closing has something of the panel's to give back.
    virtual bool givesBack() const { return false; }
    // The saved registers in the order the instrument wants them back,
    // where the panel says one; given back so before defaults too.
    virtual QStringList backOrder() const { return {}; }
    // Whether it kept the register on opening to give it back.
    virtual bool keeps(const QString&) const { return false; }
    // A write of the dialog's went out with the text, its echo come back
    // or not.
    virtual void written(const QString& /*key*/, const QString& /*text*/) {}
    // Its echo confirmed it.
    virtual void landed(const QString& /*key*/, const QString& /*text*/) {}
    // The operator used a list or a button of the table (its name), once
    // what it runs has run: a change the panel may react to.
    virtual void used(TCheckDialog&, const QString& /*control*/) {}
    // The dialog has worked out and shown the expected output (on every
    // tick after its reads, and whenever the input starts over): the panel
    // may work it out in its own way in its place.
    virtual void workedOut(TCheckDialog&) {}
};
struct Own {
    std::function<std::unique_ptr<OwnPanel>()> make;
};

// A toggle (Toggle) after the values is read where its panel stands only
// while it mirrors its register; a bit shown (BitShow) sits after the lists.
using Panel = std::variant<Lists, Values, Toggle, BitShow, ServiceBox, Expected, Grid, Forced, Buttons, Own>;

struct Table {
    QString caption;
    // The time between the end of a tick and the next.
    int intervalMs = 100;
    // Asked as the dialog opens, before the opening moment: its caption
    // (none: caption).
    std::function<QString(dlg::Host&)> captionAtShow;
    Moments moments;
    // The check's panels, in the order the tick reads them.
    std::vector<Panel> panels;
    // Read on opening before anything is written, written back on closing
    // unless the factory settings were kept (kDefaultsKept).
    std::vector<const char*> saved;
    // The guards the check's service commands open (the enable value that
    // unlocks them): read on opening and written back as found on every way
    // of closing, after every state the check switched is back, whatever
    // the operator switched and whether or not the factory settings were
    // kept. A guard whose read failed is never written, so nothing behind
    // it is commanded.
    std::vector<const char*> guards = {};
    // Registers the dialog writes that neither the page nor the dialog's
    // own controls show, with the words the operator knows them by: a
    // question or a box names them so, the dialog's caption standing for
    // the page's tab.
    std::vector<std::pair<const char*, QString>> names = {};
    // The controls the table's steps and own panels reach, bound as the
    // dialog is built.
    dlg::ControlRefs controls;
};

// The table's first panel of a kind, for a table made in steps; none
// without one.
template <class Kind>
Kind* PanelOf(Table& table)
{
    for (Panel& panel : table.panels)
        if (auto* kind = std::get_if<Kind>(&panel))
            return kind;
    return nullptr;
}

// A service command that closing gives back: the unlock value, then the
// command, each written with the retries of a parameter write, the command
// sent whatever became of the unlock value. One that still fails is named in the
// one error box of what closing could not give back, with the registers
// restored after it: by the caption of what the command gives back
// ("<caption> (<commandKey>) = <command>"), or else as the page names the
// command register.
Step CommandGivenBack(const char* enableKey, qint64 unlock, const char* commandKey, int command,
                      const QString& caption = {});

// A service state (compensation, network control) the opening switches by
// a command: the status word that tells it, read before anything is
// written and kept under slot (empty when the read failed or the text is no
// word), and on closing the command that puts it back, sent only where the
// kept word's bit stood as wasSet says, as CommandGivenBack sends it.
// Nothing is sent when the word was never read.
Step KeepStatusWord(const char* key, const dlg::Value<QString>& slot);
Step CommandGivenBackIf(const dlg::Value<QString>& slot, int bit, bool wasSet, const char* enableKey, qint64 unlock,
                        const char* commandKey, int command, const QString& caption = {});

// The saved registers' texts written back now, each with the retries of a
// parameter write, and kept, so that every way of closing gives them back
// again; one whose read failed on opening was never changed and is passed
// over. What the instrument still refuses is named in one error box, and
// the step fails.
Step GiveBackNow(const std::vector<const char*>& keys);

// A check dialog's caption: "Поверка " and the model's name as the tree
// shows it (without what follows " - "), so that a dialog shared by
// several models names the one it checks.
QString CheckCaption(const TprModel& model);

// The standard lists: the sensor type (names the sub-ranges), the sub-range
// with its count of items, each writing the position as chosen.
Choice SensorChoice(const QStringList& items);
Choice SubrangeChoice(int count);
// A button that writes its steps in order, ignoring every result, once the
// operator has said yes to a question naming what it writes.
Button DefaultsButton(Steps steps);
// That question: every write of the steps, as dlg::WritesOf says them.
std::function<QString(const dlg::Host&)> DefaultsQuestion(const Steps& steps);
// A button that writes the factory settings, ignoring every result, once
// the check's own set-up they do not cover is given back (keepsDefaults);
// the dialog then keeps them on closing, until the sensor type is chosen
// again, after which closing gives back every setting found on opening.
Button FactoryButton(Steps steps);
// The register of a grid's entry named by the prefix and the entry's Tag.
std::function<QString(int tag)> ByTag(const char* prefix);
// The steps of a click on a command box or on a bit box.
Steps CommandBoxSteps(const CommandBox& box);
Steps BitBoxSteps(const BitBoxes& boxes, const QString& box, int bit);
// The controls the table's moments and buttons reach by name, for the
// dialog to check as it is built.
std::vector<dlg::NamedControl> ControlsOf(const Table& table);

} // namespace check
