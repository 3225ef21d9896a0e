#pragma once
// How a page's button opens a dialog whose class, whether it opens at all,
// or its caption depend on the instrument: registers read once, in order,
// when the button is pressed, each of which may choose another class,
// refuse with a message, or give the dialog its caption. A family declares
// the reads; the page runs them and opens the dialog with its polling
// stopped.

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
    // Gets the value text of a good read, or none after a failed one. A
    // judge that throws EConvertError for a text is asked again with none.
    std::function<Picked(const QString* value)> judge;
};

struct DialogPick {
    // The dialog unless a read chooses another.
    QString formClass;
    std::vector<PickRead> reads;
};

// Makes the reads of the pick, one attempt each, then opens the dialog
// chosen as the page opens any (a class no family registered says so), or
// shows the refusal and opens nothing.
void OpenPicked(TDevicePage& page, const DialogPick& pick);

} // namespace page
