#pragma once
// How a page's button opens a dialog whose class, whether it opens at all,
// or its caption depend on the instrument: registers read when the button
// is pressed, in order, each of which may choose another class, refuse with
// a message, or give the dialog its caption. A family declares the reads;
// the page runs them and opens the dialog with its polling stopped.
//
// A read is retried as a parameter read is (TprModel::Retried); one that still
// fails refuses with a box, so that an instrument that did not answer never
// gets the dialog of another model (the one with the fewest features,
// which a failed read used to leave chosen).

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TDevicePage;

namespace page {

// What one read of a pick makes of its register's value.
struct Picked {
    // Shown in an error box instead of the dialog; no read after it is made.
    std::optional<QString> refusal;
    // The form class of the dialog, in place of the one chosen so far.
    std::optional<QString> formClass;
    // The caption the dialog gets before it shows.
    std::optional<QString> caption;

    static Picked Open() { return {}; }
    static Picked Refused(const QString& text) { return {text, std::nullopt, std::nullopt}; }
    static Picked Dialog(const QString& formClass) { return {std::nullopt, formClass, std::nullopt}; }
    static Picked Captioned(const QString& text) { return {std::nullopt, std::nullopt, text}; }
};

struct PickRead {
    QString key;
    // Judges the value text of a good read. A judge that throws
    // EConvertError takes the text for a failed read.
    std::function<Picked(const QString& value)> judge;
    // The refusal shown when the read still fails after its retries; empty:
    // UnknownVariant(key).
    QString unread = {};
    // A read that only names the caption: when it fails, the dialog opens
    // with the caption it has.
    bool captionOnly = false;
    // Made only when this says so (none: always), from what the reads
    // before it learnt.
    std::function<bool()> when = {};
};

struct DialogPick {
    // The dialog unless a read chooses another.
    QString formClass;
    std::vector<PickRead> reads;
};

// The refusal of a pick whose read of the key failed.
QString UnknownVariant(const QString& key);

// Makes the reads of the pick, each retried, then opens the dialog chosen
// as the page opens any (a class no family registered says so), or shows
// the refusal and opens nothing.
void OpenPicked(TDevicePage& page, const DialogPick& pick);

} // namespace page
