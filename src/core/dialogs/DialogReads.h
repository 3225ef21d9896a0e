#pragma once
// What the dialogs read and show on their own, as plans of the read-and-show
// core (ReadPlan.h) that the pages use too: live values in read-only
// displays, each guarded by the dialog's status word or by a switch
// register read before it.

#include "core/dialogs/DialogSteps.h"
#include "core/page/ReadPlan.h"

#include <QString>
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

// A status word of 32 bits read unsigned: its first rule bit that is set
// shows that bit's text; a failed read, or a text that is no such word,
// hides nothing.
page::Judge UnsignedStatusBits(page::StatusRule rule);

// Adds to the plan the read of the status word (none without a key), then
// the reads of the values in order, each with its display found in the
// host's dialog; returns the word's read, or none.
page::Read* PlanLive(page::ReadPlan& plan, Host& host, const QString& statusKey, const std::vector<Live>& values);

} // namespace dlg
