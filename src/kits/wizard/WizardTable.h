#pragma once
// What a calibration wizard declares: its pages in order, each with its
// texts, lists and edits; the values the operator's choices leave in the
// dialog; each page's steps and the page that follows them; a value page's
// test of the typed reference; and the steps of closing. The wizard engine
// (WizardDialog.h) runs such a table on the dialogs' base and step language,
// one page of a stacked widget after the other, moved only by the program.

#include "core/dialogs/CalibrationTable.h"
#include "core/dialogs/ControlRef.h"
#include "core/dialogs/DialogSteps.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace wizard {

using dlg::Step;
using dlg::Steps;

using dlg::Act;
using dlg::Number;
using dlg::Put;
using dlg::PutText;
using dlg::Sequence;
using dlg::Wait;

enum class ItemKind { TextLine, HeadLine, ListLine, EditLine };
// The icon beside a headline.
enum class Icon { None, Success, Failure };

// One line of a page: a text (a label, filled from the dialog's values
// whenever its page shows), a bold headline, a list with its caption, or an
// edit with its unit beside it.
struct Item {
    ItemKind kind = ItemKind::TextLine;
    // The control's name; none for a fixed text.
    const char* name = nullptr;
    // A text's or headline's text; a list's caption; an edit's unit.
    QString text;
    // A list's items (it starts on the first).
    QStringList items = {};
    // A list's caption label or an edit's unit label, by name.
    const char* captionName = nullptr;
    // The text's, the unit's or the edit's text as the page shows, from the
    // dialog's values; none: it stays as it is.
    std::function<QString(const dlg::Host&)> fill = {};
    // An edit's longest text.
    int maxLength = 16;
    // An edit's unit text as the page shows; none: the unit stays.
    std::function<QString(const dlg::Host&)> unitFill = {};
    Icon icon = Icon::None;
    // What the operator's choice in a list does on the page at once.
    std::function<void(dlg::Host&, int index)> chosen = {};
};

Item Text(const QString& text);
Item Headline(const QString& text, Icon icon = Icon::None);
// A label of the page, its text filled whenever the page shows.
Item Label(const char* name, const QString& initial, std::function<QString(const dlg::Host&)> fill = {});
Item List(const char* name, const char* captionName, const QString& caption, const QStringList& items);
// An edit whose text is filled whenever the page shows (none: left as it
// is), with its unit's label beside it (its text filled too, or fixed).
Item Edit(const char* name, std::function<QString(const dlg::Host&)> fill, const char* unitName, const QString& unit,
          std::function<QString(const dlg::Host&)> unitFill = {});

// A dialog value set from a list's position as the operator leaves a page:
// the position plus offset.
struct Capture {
    const char* list;
    dlg::Value<int> value;
    int offset = 0;
};

// The reference a value page tests before its steps: a text that is no
// number, is typed with an exponent or lies beyond single precision, a
// number far from its nominal value (the edit's text as the page showed
// it: within kNominalShare of it) or, without one, outside the span the
// dialog's values give, or a cold junction's outside kColdJunctionRange,
// keeps the page and shows the prompt in a warning box under the dialog's
// caption; nothing is sent.
struct Entry {
    const char* edit;
    QString prompt;
    bool coldJunction = false;
    // Where the value must lie when the page proposed no nominal (none, or
    // zero, of which a share is nothing): an output's type span.
    std::function<std::optional<calib::Range>(const dlg::Host&)> span = {};
};

struct Page {
    const char* name;
    QString title;
    std::vector<Item> items;
    // Set as Forward is pressed, before anything else.
    std::vector<Capture> captures = {};
    std::optional<Entry> entry = std::nullopt;
    // Registers read and kept before the steps, given back on every way of
    // closing (the settings the calibration changes to do its work); one
    // that cannot be read is not changed: a step writing it fails.
    std::function<QStringList(const dlg::Host&)> keeps = {};
    // The page's step, made from the dialog's values as it runs; none: a
    // page without a step, which only moves on. A failure shows the failure
    // page with its text.
    std::function<Steps(const dlg::Host&)> steps = {};
    // The page that follows the steps by name, chosen from the values (the
    // same page again: it shows anew); none: the next page in order.
    std::function<QString(const dlg::Host&)> next = {};
};

struct Table {
    QString caption;
    // In page order; the success and the failure pages among them.
    std::vector<Page> pages;
    const char* successPage = "tsYes";
    const char* failurePage = "tsNo";
    // The failure page's label: "Ошибка: " and the failure's text.
    const char* errorLabel = "lbErr";
    // First thing on closing, whichever way; every failure ignored.
    Steps closing;
    // The controls the table's steps and lists' choices reach, bound as the
    // dialog is built.
    dlg::ControlRefs controls;
};

// The frame's texts of the first page, before the model's lists; the
// success page with the model's reminder; the failure page.
std::vector<Item> Welcome();
Page SuccessPage(const QStringList& reminder);
Page FailurePage();

// A step that fails with the wizard's internal-error text when the node
// lacks a register of these keys.
Step Known(std::function<QStringList(const dlg::Host&)> keys);

// The module's word on the command just carried out, read once, as
// calib::FlagClear reads it, where the flag's bits follow a dialog value
// (value v: v shifted left by shift) in place of flag.bit, so that each
// channel answers in a bit of its own.
Step FlagClearAt(calib::Flag flag, const dlg::Value<int>& value, int shift);

// The frame's failure texts: a register the node lacks, the operator's cancel.
QString InternalError();
QString Cancelled();

} // namespace wizard
