#pragma once
// What the dialogs read and show on their own, as plans of the read-and-show
// core (ReadPlan.h) that the pages use too: live values in read-only
// displays, each guarded by the dialog's status word or by a switch
// register read before it.

#include "core/dialogs/DialogSteps.h"
#include "core/page/InputStatus.h"
#include "core/page/ReadPlan.h"
#include "core/registers/Globals.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace dlg {

// A register read before a value that may stop its read: its off code shows
// a text instead; after a failed read the display is left as it is, or
// shows "Н/Д".
struct Switch {
    const char* key;
    qint64 off;
    QString text;
    bool failShowsNoData = false;
};

// A value a dialog shows live: read from its register into a read-only
// display with its decimals, unless the dialog's status word or its switch
// register says otherwise.
struct Live {
    const char* key;
    const char* display;
    int decimals = 0;
    // Bits of the dialog's status word that show a text instead, first set
    // bit first; the register is then not read.
    page::StatusRule statusBits = {};
    // What a read does to the display while the operator is in it.
    page::Focus focus = page::Focus::Ignored;
    std::optional<Switch> switched = {};
    // The decimals as they stand when the value shows, where they depend on
    // the dialog; none: decimals.
    std::function<int(const Host&)> decimalsNow = {};
    // The register read in place of key, chosen right before each read (a
    // sub-model read anew); it may set a value of the dialog that
    // decimalsNow then looks at. None: key.
    std::function<QString(Host&)> keyNow = {};
};

// The inputs of a module of several channels as its page's analog-input
// tab shows them (page/InputStatus.h): read in this order, the switches
// (stem + n, each holding offCode while its input is off), the types (each
// also shown in the dialog's list of its number, listStem + n, unless the
// operator is in it), the words of flags side by side, then each input's
// value into displayStem + n, unless the first rule that holds for it shows
// its text instead; the value's form follows the type read on the same tick.
// A switch stem of none reads no switches.
struct InputValues {
    int count = 0;
    const char* switchStem = nullptr;
    qint64 offCode = 0;
    QString offText;
    QColor offColour = clWindowText;
    const char* typeStem = nullptr;
    const char* listStem = nullptr;
    // The types are read once, on opening, into their lists (a type whose
    // read failed shows no item), and never by the tick: the value's form
    // then follows the item its row's list shows, so the operator's choice
    // counts at once, before the instrument has confirmed it. Types kept
    // by the forced registers are not asked for a second time.
    bool typesAtOpening = false;
    QStringList flagKeys;
    // The first this many words of flags are read before the types (a
    // module that answers its sensor breaks first), the others after them;
    // the rule still sees them side by side.
    int flagsBeforeTypes = 0;
    int flagBits = 16;
    std::vector<page::InputRule::Flag> flags;
    const char* valueStem = nullptr;
    const char* displayStem = nullptr;
    std::function<page::Format(const QString* type)> format;
};

// Adds the inputs' reads to the plan, each bound to its control found in
// the host's dialog; a display is widened to hold the longest text that
// may stand for its value, measured with metrics.
void PlanInputs(page::ReadPlan& plan, const Host& host, const InputValues& in, const QFontMetrics& metrics);

// A status word of 32 bits read unsigned: its first rule bit that is set
// shows that bit's text; a failed read, or a text that is no such word,
// hides nothing.
page::Judge UnsignedStatusBits(page::StatusRule rule);

// Adds to the plan the read of the status word (none without a key), then
// the reads of the values in order, each with its display found in the
// host's dialog; returns the word's read, or none.
page::Read* PlanLive(page::ReadPlan& plan, Host& host, const QString& statusKey, const std::vector<Live>& values);

} // namespace dlg
