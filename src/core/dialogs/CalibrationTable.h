#pragma once
// What a calibration dialog declares: its points, each of one kind (an
// output trimmed and stored, an input taken at a reference by a command, or
// a sequence of its own), what choosing a point writes, the dialog's moments
// as step lists (opening, refresh, after a take or a store, closing), the
// controls it lays out and the values its refresh shows. The dialog engine
// (CalibrationDialog.h) runs such a table.

#include "core/dialogs/ControlRef.h"
#include "core/dialogs/DialogReads.h"
#include "core/dialogs/DialogSteps.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace calib {

using dlg::Live;
using dlg::Step;
using dlg::Steps;
using dlg::Text;
using dlg::Verb;

using dlg::Act;
using dlg::ClearBits;
using dlg::Command;
using dlg::EditText;
using dlg::Enable;
using dlg::Number;
using dlg::Perform;
using dlg::Prompt;
using dlg::Put;
using dlg::PutText;
using dlg::ScaledEdit;
using dlg::Wait;
using dlg::Zero;

// The message of a register write that failed.
QString WriteFailure(const QString& key);

// The chosen input channel (cbChannel): its index and its item; the group
// mode (cbCalType); the chosen output's index from 0, its number in the
// table's outputs less one (0 without a choice).
int ChannelIndex(const dlg::Host& host);
QString ChannelText(const dlg::Host& host);
bool GroupMode(const dlg::Host& host);
int OutputIndex(const dlg::Host& host);

// A mode word of the chosen input: base, plus groupValue in group mode,
// plus the channel's index.
Text ChannelWord(qint64 base, qint64 groupValue);
// The same from the chosen input's number (its item) less one, where the
// inputs offered are not every one in turn ("1", "2", "4").
Text InputWord(qint64 base, qint64 groupValue);
// A mode word of the chosen output: base plus the output's index.
Text OutputWord(qint64 base);
// The chosen input as a set of one: bit (its index) of a mask.
Text ChannelBit();

// The inputs armed where the instrument keeps them in two registers
// rather than a mode word: in group mode the mask register cleared, then
// the reference input's item to the group register; otherwise the group
// register cleared, then the chosen input's bit to the mask register. The
// first failure ends it.
Step SelectInputs(const char* groupKey, const char* maskKey);

// A status word's flag that tells that the instrument refused a command,
// and what a check of it says when the word cannot be read, is no word of
// 32 bits, or holds the flag.
struct Flag {
    const char* key;
    quint32 bit;
    QString unread;
    QString malformed;
    QString set;

    // The same flag, saying which step it refused (a phase and a range).
    Flag saying(QString setText) const;
};
// The instrument's word on the command just carried out: the status word
// read and its flag clear.
Step FlagClear(Flag flag);
// The calibration-error flag (CALE) of DIAGNOSTICS (or of the word key
// names) at the bits of mask, and the texts the converters give when the
// word cannot be read, is no word, or holds the flag.
Flag CaleFlag(quint32 mask, const char* key = "DIAGNOSTICS");
// The instrument's word on a store or a point it was to take: DIAGNOSTICS
// read and its calibration-error flag (bit 13) clear.
Step StatusClear();
// The instrument clears the command once it has taken the point.
Step CommandReset();
// Enable and command set back to 0, a failure stopping the closing.
Steps ResetOnClose();

// The command numbers of the maker's common calibration firmware: an
// input's zero, its reference (the span) and the cold junction; a current
// output's 4 mA and 20 mA points nudged up or down and stored. A model whose
// firmware numbers its commands otherwise keeps its own.
namespace cmd {
inline constexpr int kZero = 2;
inline constexpr int kReference = 3;
inline constexpr int kColdJunction = 4;
inline constexpr int k4mAUp = 5;
inline constexpr int k4mADown = 6;
inline constexpr int k20mAUp = 7;
inline constexpr int k20mADown = 8;
inline constexpr int k4mAStore = 9;
inline constexpr int k20mAStore = 10;
} // namespace cmd

// An accepted range, compared in single precision, both bounds included.
struct Range {
    float low;
    float high;
    bool contains(const QString& text) const;
};

// A reference the operator types for a point, and the range it must lie in.
// Where the table gives no range, the engine holds the
// reference near its point all the same (a reference far from it would
// adjust the input wrong and still light the point): a cold junction's to
// kColdJunctionRange, any other to its nominal value (the edit's initial
// text) ±kNominalShare of it; a nominal of zero, of which a share is
// nothing, ±kNominalShare of the nominal of the nearest point after it (else
// before it) whose reference is not zero.
struct ReferenceEdit {
    const char* edit = nullptr;
    std::optional<Range> range = std::nullopt;
    // The reference is the temperature of the cold junction, in °C.
    bool coldJunction = false;
};
inline constexpr double kNominalShare = 0.2;
inline constexpr Range kColdJunctionRange{0, 60};

// How a trimmed point writes the number of its trim group's step edit to
// CLBU at one moment: as typed, or times a factor in single precision,
// raised to a minimum where there is one, and cut toward zero to a whole
// number where truncated.
struct StepWrite {
    bool truncated = false;
    float factor = 1;
    std::optional<float> minimum = std::nullopt;

    // The text written for the edit's text; throws EConvertError for a
    // text that is no number.
    QString textOf(const QString& text) const;
};
// A trimmed point's step: what its choice writes and what leaving the step
// edit writes while it is chosen.
struct StepRule {
    StepWrite onChoice;
    StepWrite onExit;
};
// The step edit's number written as the rule says; the edit's text as
// typed for a plain write. Throws EConvertError for a text that is no number.
Text StepText(const char* edit, StepWrite how);

// The kinds of point.
// An output trimmed up and down by commands while the operator watches it,
// then stored: the store's steps include the instrument's word on it.
struct Trimmed {
    int up = 0;
    int down = 0;
    Steps store;
    // The trim group whose controls it arms: 0 the table's trim, 1 the
    // second group of the table's addition (Addition::secondTrim).
    int group = 0;
    // Leaving the step edit writes by its onExit unless the group's trim
    // says otherwise (Trim::onExit).
    StepRule step = {};
};
// A point taken by a button, which its choice arms with its reference edit.
struct Taken {
    const char* button = "bbInputCal";
    // What the operator is asked before the point's LEDs go dark and
    // anything is sent (a reference to apply).
    Steps prompt;
    ReferenceEdit reference;
};
// An input taken at its reference by one command after the enable value,
// the instrument's status and the command's reset then read.
struct Commanded : Taken {
    std::uint32_t enable = 0;
    int command = 0;

    // The enable value and its settling time, the command and the time the
    // instrument takes, then its word on the point.
    Steps take() const;
};
// A point whose take is a sequence of its own; its reference, when it has
// one, must hold a number before anything runs.
struct Sequenced : Taken {
    Steps steps;
};

// Which LEDs tell that a point is done: its own, or one per input or output
// channel named by the prefix and the channel's item.
enum class Leds { One, PerInput, PerOutput };

// A label beside a point's item (Addition::noteBeside).
struct Note {
    const char* name;
    QString text;
};

// A point of the adjustment.
struct Point {
    QString item;
    const char* led = nullptr;
    // Written on its choice, in order.
    Steps choice;
    std::variant<Trimmed, Commanded, Sequenced> kind;
    // A heading above the item, where a new group of points starts.
    QString heading;
    Leds leds = Leds::One;
    // Taken one channel at a time: choosing it sets the individual mode and
    // locks it.
    bool individualOnly = false;
    // The input items it is taken on (empty: every one): its take button is
    // armed only on one of them, and in group mode it takes these alone.
    QStringList inputs;

    const Trimmed* trimmed() const { return std::get_if<Trimmed>(&kind); }
    // The commanded and sequenced points; none for a trimmed one.
    const Taken* taken() const;
};

// The output points' store, after their command: the instrument's time to
// carry it out and its status.
Steps StoreSteps(int command);
// A store as an instrument of its own completes it: the command, the time
// it takes, then its word on it.
Steps StoreSteps(int command, int settleMs, const Flag& completion);
// A trimmed point: its enable value and the step, after what the model
// writes before them.
Point OutputPoint(const QString& item, const char* led, std::uint32_t enable, int up, int down, int store,
                  Steps before = {});
// The same with a store of its own.
Point OutputPoint(const QString& item, const char* led, std::uint32_t enable, int up, int down, Steps store,
                  Steps before, StepRule step = {});
// A trimmed point whose choice writes exactly `choice` (its enable value and
// its step among them).
Point TrimmedPoint(const QString& item, const char* led, Steps choice, Trimmed trimmed);
// A commanded point: what it writes on its choice, then the reference (when
// it has an edit) and the enable value.
// No range (std::nullopt): the reference is held near its nominal (ReferenceEdit).
Point InputPoint(const QString& item, const char* led, Steps before, const char* edit, std::optional<Range> range,
                 std::uint32_t enable, int command);
Point InputPoint(const QString& item, const char* led, Steps before, const char* edit, Range range,
                 std::uint32_t enable, int command);
// A sequenced point.
Point SequencePoint(const QString& item, const char* led, Steps steps, const char* button = "bbInputCal");
// A sequenced point at the reference the operator applies when prompted:
// its choice writes `choice`, its take asks `prompt` first, then runs take.
// Without a reference edit (a zero) nothing of an edit is tested.
Point PromptedPoint(const QString& item, const char* led, Steps choice, const QString& prompt, ReferenceEdit reference,
                    Steps take);

struct Edit {
    const char* name;
    QString text;
    QString unit;
};

struct Button {
    const char* name;
    QString caption;
    // Enabled whatever is selected.
    bool always = false;
};

// A group of reference edits with the button that takes their points.
struct Group {
    QString title;
    std::vector<Edit> edits;
    Button button;
};

// The steps a trim takes unless its table says otherwise.
inline constexpr Range kTrimSteps{1, 100};

// A trim group: its step edit, its buttons' hints, the step's range, and
// what leaving the step edit with a good step writes to CLBU (none: the
// text as typed). The output trim is the table's first; a second group
// (Addition::secondTrim) names its own controls and title.
struct Trim {
    Edit stepEdit{"edCLBUdelta", QStringLiteral("1"), QStringLiteral("мкА")};
    QString upHint = QStringLiteral("Увеличить значение тока");
    QString downHint = QStringLiteral("Уменьшить значение тока");
    Range stepRange = kTrimSteps;
    Text onExit;
    const char* up = "bbUp";
    const char* down = "bbDown";
    const char* save = "bbOutputSave";
    QString title = QStringLiteral("Выходной канал:");
};

// The trim of an output of more than one quantity (a current or a voltage, a
// frequency): its step has no unit and its buttons' hints name no quantity.
Trim UnitlessTrim(Range stepRange = kTrimSteps);

// A read-only display of the refresh's values (see readings).
struct Readout {
    const char* name;
    QString label;
    // A heading above it, where a new group of displays starts.
    QString heading = {};
    // The displays after it in its row, under the next column heads (one
    // quantity of each phase, say); the label names the row.
    std::vector<const char*> beside = {};
    // The label's own name, where something finds it (a second output's).
    const char* labelName = nullptr;
};

// A label over a column of displays.
struct ColumnHead {
    const char* name;
    QString text;
};

// A button that runs its steps whatever their outcome (a write of them the
// instrument did not confirm is told, in one box) and closes the
// dialog. What it writes is the operator's choice, which closing leaves as
// it is. Its required steps run first: their first failure is shown and
// ends the click, so nothing after it is written and the dialog stays open.
struct Closer {
    const char* name;
    QString caption;
    QString hint;
    Steps steps;
    Steps required = {};
    // Asked before anything is written; the operator's No writes nothing
    // and the dialog stays open.
    std::function<QString(const dlg::Host&)> question = {};
};

// How a handler leaves its bracket: DTR lowered and a pause; the cursor
// restored first and DTR lowered with no pause after it; or DTR left raised
// (the close, after which the line stays as the page wants it).
enum class BracketEnd { LowerThenPause, CursorThenLower, KeepRaised };

// How the handlers frame their exchanges: DTR raised (or not) before them;
// how they let go of it is the addition's (Addition::handlersEnd).
struct Bracket {
    bool dtr = true;
};

// What a reference or step edit left with a good value does.
enum class EntryExit {
    WritesReference, // writes it to CLBU (the step: as the trim says)
    OnlyChecks,      // only its colour goes back
    // Writes its number to CLBU in the general format (a reference; the
    // step as WritesReference does).
    WritesNumber,
};

// An output the trim may choose: its item in cbOut and its number from 1,
// which its LEDs end in ("H3" is output 3: lc4mAOut3).
struct OutputChannel {
    QString item;
    int number;
};

// Points taken on a chosen input (cbChannel), one at a time or on all
// inputs at once (cbCalType), and output points on a chosen output (cbOut).
// Changing any of the three clears the point selection.
struct Channels {
    QStringList inputs;
    std::vector<OutputChannel> outputs;
};

// The dialog's moments. Those after a take or a store start stopped when it
// failed, so only their steps that always run run then.
struct Moments {
    // After the saved registers are read, before the first refresh.
    Steps opening;
    // Once a take's exchanges are over.
    Steps taken = {Perform(Verb::Refresh)};
    // Once a store's exchanges are over.
    Steps stored = {Perform(Verb::ClearChoice).runsAlways(), Perform(Verb::Refresh)};
    // First thing on closing, each write retried; what still fails is named
    // with the registers given back.
    Steps closing = ResetOnClose();
};

struct Table;

// What one family's dialogs add to the engine where no second family asks
// the same: the family (or a kit) derives its own addition, which holds
// its options and does what they say, and hands it in the table. Each
// hook's default is the engine's own way.
class Addition {
public:
    virtual ~Addition() = default;
    // How the handlers, and the reference and step edits left, end their
    // bracket (the close keeps DTR raised whatever these say).
    virtual BracketEnd handlersEnd() const;
    virtual BracketEnd entriesEnd() const;
    // The client area the dialog starts with; it is larger where its
    // contents need more. None: the contents' size.
    virtual QSize clientSize() const;
    // The mode cbCalType starts on: 0 one input at a time, 1 the group.
    virtual int modeAtStart() const;
    // Over the LEDs' columns of a dialog of channels, as the model's own
    // dialog words it.
    virtual QString lampsHeading() const;
    // The operator changed the mode or a channel: run before the point
    // selection is cleared, which only their success clears (a failure is
    // shown, and the instrument may still hold the former choice). None:
    // the selection is cleared at once.
    virtual Steps channelChanged() const;
    // At the end of every refresh, inside its bracket.
    virtual Steps refreshed() const;
    // The take button pressed with no point chosen; none: the take's own
    // bracket, then `taken` as after a failure.
    virtual Steps idleTake() const;
    // The point's button takes it whatever is chosen.
    virtual bool takenByItsButton(const Point& point) const;
    // A label laid out beside the point's item; none: no label.
    virtual std::optional<Note> noteBeside(const Point& point) const;
    // A second trim group, laid out after the reference groups, for the
    // points of trim group 1; none: no such group.
    virtual const Trim* secondTrim() const;
    // Readings shown again after every press of up or down in the trim
    // group, whatever the press sent: nothing (no point of the group
    // chosen) or a failed write included. Each must be one the refresh
    // shows.
    virtual QStringList rereads(int group) const;
    // Steps by point: leaving a step edit with no point of its trim group
    // chosen writes nothing.
    virtual bool stepNeedsPoint() const;
    // Completes the table when the dialog shows, before the opening
    // moment, from what the model's own reads made once then tell (a
    // sub-model that gives the caption, the points' items, references,
    // ranges and steps). True where it did: the dialog then shows the
    // caption, the items, the edits' texts and units and the displays'
    // labels as the table holds them.
    virtual bool completeAtShow(Table& table, dlg::Host& host) const;
    // True: the closing's writes are tried once and its first failure is
    // shown as an error, ending the closing's own steps and its notice of
    // the points not done; the saved registers are given back all the
    // same. Steps of it that give something back retry and name it
    // themselves (check::CommandGivenBack).
    virtual bool closingFailureShown() const;
};

struct Table {
    QString formClass;
    QString caption;
    std::vector<Point> points;
    // None: no output trim group.
    std::optional<Trim> trim = Trim{};
    std::vector<Group> groups;
    // Reference edits laid out in the row of their point rather than in a group.
    std::vector<Edit> pointEdits;
    std::optional<Channels> channels;
    std::vector<Readout> displays;
    // Heads over the displays' columns, above the first display; a row's
    // first display stands in the first column.
    std::vector<ColumnHead> displayColumns;
    // What the refresh shows in them: first the inputs as the page's
    // analog-input tab shows them, where the model has that rule, then the
    // readings.
    std::optional<dlg::InputValues> inputs;
    std::vector<Live> readings;
    // The word whose status bits the refresh shows instead of the readings;
    // empty: none.
    QString statusKey = QStringLiteral("DIAGNOSTICS");
    // One range for every edit, whatever is selected.
    std::optional<Range> entryRange;
    EntryExit entryExit = EntryExit::WritesReference;
    Bracket bracket;
    // Read on opening before anything is written, written back on closing.
    std::vector<const char*> saved;
    std::optional<Closer> closer;
    Moments moments;
    // The family's own part of the dialog; none: the engine's alone.
    std::shared_ptr<const Addition> addition;
    // Registers the dialog writes that neither the page nor the dialog's
    // own controls show, with the words the operator knows them by: a
    // question or a box names them so, the dialog's caption standing for
    // the page's tab.
    std::vector<std::pair<const char*, QString>> names = {};
    // The controls the table's steps reach, bound as the dialog is built.
    dlg::ControlRefs controls;
};

// The controls the table's steps and the trims' texts reach by name, for
// the dialog to check as it is built (steps an addition makes included).
std::vector<dlg::NamedControl> ControlsOf(const Table& table);

// The cold-junction reference edit (20,0 °C) with the button that
// adjusts the chosen point, enabled whatever is chosen.
Group ColdJunctionGroup();
// The universal input's measured value, voltage, resistance and current:
// their displays and readings, each shown with `decimals`.
void AddUniversalInputs(Table& t, int decimals);

} // namespace calib
