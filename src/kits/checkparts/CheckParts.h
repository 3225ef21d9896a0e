#pragma once
// Panels a check takes from this kit rather than from the engine's core
// (check::Own): a set-up the check forces register by register and gives
// back, an order of the model's own in which closing gives the saved
// registers back, an entry of one register among the lists, heads over the
// values' columns, a box that groups a grid's lists, and how the expected
// output's reference input is taken and started over.

#include "core/dialogs/CheckTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;

namespace check {

// A register of the check's set-up and the value it is set to, made from
// the text it held; none where no value can be made of that text, which
// counts as a failed read.
struct SetUpValue {
    const char* key;
    std::function<std::optional<QString>(const QString& held)> value;
};
// The register set to a text.
SetUpValue SetTo(const char* key, const QString& text);
// The register's value with the bits of mask cleared, as a decimal text.
SetUpValue ClearedBits(const char* key, quint32 mask);

// The set-up forced on opening (after the opening moment), register by
// register in order: each is read once, its text kept and its value
// written at once; the first that cannot be read is named in "Ошибка
// чтения <key>" and it and those after it are left alone. Every way of
// closing writes the kept texts back in the same order, each retried, one
// still refused named with its text.
Own ForcedSetUp(std::vector<SetUpValue> values);

// A place in the order closing gives the saved registers back in: a saved
// register by key, or a step run at that place (a service command given
// back between two registers, CommandGivenBack).
struct GivenBack {
    const char* key = nullptr;
    std::optional<Step> step = std::nullopt;
};
GivenBack Back(const char* key);
GivenBack BackStep(Step step);

// The order closing gives the saved registers back in, where the
// instrument wants one of its own (not the order they are read in): each
// saved register at its place, each retried and one still refused named
// as every restore is, the steps at theirs; a saved register it does not
// name comes back after them. While the factory settings are kept, only
// the registers they did not land in come back, and no step runs.
Own GivenBackOrder(std::vector<GivenBack> order);

// An entry of one register among the lists, where the expected output's
// bounds stand, under a label of its own: the tick shows the register with
// these decimals ("Ошибка" for a text that is no number, "Н/Д" after a
// failed read) unless the operator is in it, and Enter writes the text as
// typed within lowest..highest, both included, and refuses it otherwise
// (red, a beep, nothing written).
struct RegisterEntry {
    // Typed: written as typed. Confirmed: it takes no typing, and Enter
    // writes again the text the tick showed. Shown: a display, never
    // written, which the tick fills whatever the focus.
    enum class Use { Typed, Confirmed, Shown };

    const char* key;
    const char* entry;
    // The label's name and text.
    const char* label;
    QString caption;
    double lowest = 0;
    double highest = 0;
    int decimals = 3;
    // The most characters it takes; 0: no limit of its own.
    int maxLength = 0;
    Use use = Use::Typed;
};
Own EntryOfItsOwn(RegisterEntry entry);

// A box of the dialog's own below a grid that groups its lists (in the
// order of their Tags, from 0): while it is ticked only the first can be
// chosen. It writes nothing itself. Both are handles of the table, the
// box's name the one it is made with.
struct GroupedLists {
    dlg::ControlRef<QCheckBox> box;
    QString caption;
    std::vector<dlg::ControlRef<QWidget>> lists;
};
Own Grouping(GroupedLists grouping);
// What a choice in the list of tag runs (the grid's chosen): each's steps
// for its own Tag, or while the box is ticked for every list's, its own
// first, each list's results ignored.
std::function<Steps(int tag, int index)> Grouped(const GroupedLists& grouping,
                                                 std::function<Steps(int tag, int index)> each);

// Heads over the columns of the values (one over each display of a row
// and the values beside it), laid out where the table lists the panel
// among the values' inputs.
Own ColumnHeads(QStringList heads);

// The lists and buttons whose use starts the expected output's reference
// input over at 0 (a button once its steps have run): what the input means
// follows them. A name of no list or button of the table is refused when
// the dialog is made.
Own InputStartedOverBy(QStringList controls);

// The reference input of the expected output where it is no plain number
// in the bounds' unit, or the bounds are not taken as shown.
struct TakenInput {
    // The input the dialog opens with (its text with one decimal).
    double opening = 0;
    // The input in the bounds' unit is the input times the factor of the
    // sensor type shown; a position without one (none shown) gives
    // "Ошибка". Empty: the input itself, whatever the sensor type.
    std::vector<double> factors = {};
    // The bounds are taken in single precision, as the instrument holds them.
    bool singleBounds = false;
};
Own InputTaken(TakenInput taken);

} // namespace check
