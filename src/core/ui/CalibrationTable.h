#pragma once
// What a calibration dialog declares, point by point: what choosing a point
// writes, which controls it arms, which commands trim, store or take it and
// which LED tells that it is done; what the dialog writes on opening and
// which values its refresh shows. The dialog engine runs such a table.

#include "core/ui/DevicePage.h"

#include <QString>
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

// An accepted range, compared in single precision, both bounds included.
struct Range {
    float low;
    float high;
    bool contains(const QString& text) const;
};

enum class Kind { Output, Input };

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
};
struct Reading {
    const char* key;
    const char* display;
    int decimals;
    page::StatusRule gate = {};
    bool keepWhileFocused = false;
};

// How a handler leaves its bracket: DTR lowered and a pause; the cursor
// restored first and DTR lowered with no pause after it; or DTR left raised
// (the close, after which the line stays as the page wants it).
enum class BracketEnd { LowerThenPause, CursorThenLower, KeepRaised };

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
};

} // namespace calib
