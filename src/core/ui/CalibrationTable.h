#pragma once
// What a calibration dialog declares, point by point: what choosing a point
// writes, which controls it arms, which commands trim, store or take it and
// which LED tells that it is done; what the dialog writes on opening and
// which values its refresh shows. The dialog engine runs such a table.

#include "core/ui/DevicePage.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TCalibrationDialog;

namespace calib {

// The message of a register write that failed.
QString WriteFailure(const QString& key);

// A text written to a register, known only when the step runs.
using TextSource = std::function<QString(const TCalibrationDialog&)>;
TextSource Number(qint64 value);
// What an edit of the dialog holds, as typed.
TextSource EditText(const char* edit);
// Zero with the given decimals, in the locale's form ("0,0").
TextSource Zero(int decimals);
// A mode word of the chosen input: base, plus groupValue in group mode,
// plus the channel's index.
TextSource ChannelWord(qint64 base, qint64 groupValue);
// A mode word of the chosen output: base plus the output's index, which its
// item in cbOut names from 1.
TextSource OutputWord(qint64 base);
// The number an edit holds, times factor, in the general format; throws
// EConvertError when the text is no number.
TextSource ScaledEdit(const char* edit, double factor);

// One step of a sequence: a register write and the pause after it, or an
// action of the dialog's own that returns the message of its failure.
struct Step {
    QString key;
    TextSource text;
    int pauseMs = 0;
    QString failure; // empty: "Ошибка записи <key>"
    std::function<QString(TCalibrationDialog&)> action;

    Step then(int ms) const;
    Step failing(const QString& message) const;
};

Step Put(const char* key, qint64 value);
Step PutText(const char* key, TextSource text);
// The value CALIBRATIONENABLE must hold before a command of its role.
Step Enable(std::uint8_t value);
Step Act(std::function<QString(TCalibrationDialog&)> action);
// Reads the register and writes it back with the bits of mask cleared.
Step ClearBits(const char* key, quint32 mask);
// An information box the operator answers before the sequence goes on.
Step Prompt(const QString& text);
Step Wait(int ms);
// Enables a control of the dialog, whatever the steps after it do.
Step EnableControl(const char* name);

// Commands that an instrument takes only right after a guard value in its
// enable register, and that it reports done through a per-point state
// register reading kDoneState.
struct Guard {
    const char* enableKey;
    const char* commandKey;
    const char* valueKey;
    std::uint8_t value;
    int pauseMs = 0; // after every write of the guard, whatever its outcome
};
inline constexpr const char* kDoneState = "17";
// A point the instrument could not take.
inline constexpr const char* kFailedState = "19";
// Clears a point that reads done (or cannot be read); fails when it still reads done.
Step Decalibrate(const Guard& guard, const char* state, int command, const QString& failure);
// The guard and the command; fails when either write fails.
Step PreCalibrate(const Guard& guard, int command, const QString& failure);
// The guard and the command, results ignored; fails unless the state then reads done.
Step Calibrate(const Guard& guard, const char* state, int command, const QString& failure);
// The guard and the reference; fails when either write fails.
Step WriteCalValue(const Guard& guard, TextSource text, const QString& failure);
// For instruments that take a point in their own time: the guard, then the
// command, each only after the one before succeeded; then, after firstWaitMs,
// the state is polled a second apart until it reads done (success) or
// failed (failure at once), failing after kStatePolls polls without either.
inline constexpr int kStatePolls = 6;
inline constexpr int kStatePollMs = 1000;
Step PolledCalibrate(const Guard& guard, const char* state, int command, int firstWaitMs, const QString& failure);
// The reference written with no guard before it, then PolledCalibrate.
Step PolledWriteCalValue(const Guard& guard, TextSource text, const char* state, int command, int firstWaitMs,
                         const QString& failure);

// An accepted range, compared in single precision, both bounds included.
struct Range {
    float low;
    float high;
    bool contains(const QString& text) const;
};

// Output points trim and store; input points take a reference with one
// command; sequence points run their own steps behind one button.
enum class Kind { Output, Input, Sequence };

// Which LEDs tell that a point is done: its own, or one per input or output
// channel named by the prefix and the channel's item.
enum class Leds { One, PerInput, PerOutput };

// A point of the adjustment.
struct Point {
    QString item;
    Kind kind = Kind::Output;
    std::vector<Step> setup; // written on selection, in order
    const char* led = nullptr;
    // Output points: the commands of the trim and of the store.
    int up = 0;
    int down = 0;
    int store = 0;
    // Input points: the reference edit armed with its range (none: only the
    // button), the enable value before the command, the command, the button
    // that takes the point.
    const char* edit = nullptr;
    Range range{0, 0};
    std::uint8_t enable = 0;
    int command = 0;
    const char* button = "bbInputCal";
    // The button takes this point whatever is selected.
    bool ownButton = false;
    // A label beside the item.
    const char* noteName = nullptr;
    QString note;
    // Sequence points: what the button runs; the edit, when there is one,
    // must hold a number before anything runs.
    std::vector<Step> take;
    // A heading above the item, where a new group of points starts.
    QString heading;
    Leds leds = Leds::One;
    // Taken one channel at a time: choosing it sets the individual mode and
    // locks it.
    bool individualOnly = false;
    // Run after the point's steps whatever their outcome, leaving the
    // instrument in a known state; its failure is shown too.
    std::vector<Step> always;
};

// An output point: its enable value and the step, after what the model
// writes before them.
Point OutputPoint(const QString& item, const char* led, std::uint8_t enable, int up, int down, int store,
                  std::vector<Step> before = {});
// An input point: what it writes on selection, then the reference (when it
// has an edit) and the enable value.
Point InputPoint(const QString& item, const char* led, std::vector<Step> before, const char* edit, Range range,
                 std::uint8_t enable, int command);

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

// A read-only display, the value it shows and when it shows a status text
// instead (no bits: never).
struct Readout {
    const char* name;
    QString label;
    // A heading above it, where a new group of displays starts.
    QString heading = {};
};
struct Reading {
    const char* key;
    const char* display;
    int decimals;
    page::StatusRule gate = {};
    bool keepWhileFocused = false;
    // A switch register read first: unreadable leaves the display as it is,
    // offValue shows offText and the value is not read.
    const char* switchKey = nullptr;
    qint64 offValue = 0;
    QString offText = {};
    // An unreadable switch register shows "Н/Д" instead.
    bool switchFailShowsNoData = false;
};

// A button that runs its steps whatever their outcome and closes the dialog.
struct Closer {
    const char* name;
    QString caption;
    QString hint;
    std::vector<Step> steps;
};

// How a handler leaves its bracket: DTR lowered and a pause; the cursor
// restored first and DTR lowered with no pause after it; or DTR left raised
// (the close, after which the line stays as the page wants it).
enum class BracketEnd { LowerThenPause, CursorThenLower, KeepRaised };

// Points taken on a chosen input (cbChannel), one at a time or on all
// inputs at once (cbCalType), and output points on a chosen output (cbOut).
// Changing any of the three clears the point selection.
struct Channels {
    QStringList inputs;
    QStringList outputs;
};

struct Table {
    QString formClass;
    QString caption;
    std::vector<Point> points;
    Edit stepEdit{"edCLBUdelta", QStringLiteral("1"), QStringLiteral("мкА")};
    QString upHint = QStringLiteral("Увеличить значение тока");
    QString downHint = QStringLiteral("Уменьшить значение тока");
    std::vector<Group> groups;
    std::vector<Readout> displays;
    std::vector<Reading> readings;
    // The word whose status bits the refresh shows instead of the readings.
    QString refreshStatusKey = QStringLiteral("DIAGNOSTICS");
    std::vector<Step> onShow;
    Range stepRange{1, 100};
    // One range for every edit, whatever is selected.
    std::optional<Range> entryRange;
    // After a store: the selection cleared and the trim disabled.
    bool clearAfterStore = true;
    // The refresh ends by writing the selected point's set-up again.
    bool rearmAfterRefresh = false;
    BracketEnd bracketEnd = BracketEnd::LowerThenPause;
    BracketEnd entryBracketEnd = BracketEnd::LowerThenPause;
    // The handlers raise DTR around their exchanges.
    bool dtrBracket = true;
    // The output trim group with its step edit.
    bool trim = true;
    // Closing writes the enable value and the command back to 0 first.
    bool resetOnClose = true;
    // A reference edit left with a good value writes it to CLBU.
    bool entryWrites = true;
    // The calibrate button with nothing selected refreshes the values.
    bool refreshWithoutPoint = false;
    // Read on opening before anything is written, written back on closing.
    std::vector<const char*> saved;
    std::optional<Closer> closer;
    std::optional<Channels> channels;
    // Reference edits laid out in the row of their point rather than in a group.
    std::vector<Edit> pointEdits;
    // The calibrate button ends, whatever became of the point and also with
    // none selected, with this pause (0: none) and a refresh of the values.
    std::optional<int> takeEndMs;
    // Closing reports a failed write of the enable value or the command.
    bool resetChecked = true;
    // Leaving the step edit writes its number times this factor instead of
    // its text as typed.
    std::optional<double> stepExitFactor;
    // The instrument's word on a store, read right after its command in place
    // of the pause and the status check; returns the failure's message.
    std::function<QString(TCalibrationDialog&)> storeCheck;
    // The save button refreshes the values whatever became of the store,
    // also with no point selected.
    bool storeAlwaysRefreshes = false;
};

} // namespace calib
