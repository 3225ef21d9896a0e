/*
 * Turns the tables of a dialog's live values and analog inputs into reads of a page::ReadPlan, and
 * sends nothing itself. Reads are added in the order they are to run, so that a status word, a
 * switch or a flag word stands before the values it may hide. Each later read points at the
 * published result of an earlier one through its guard, and puts its own value into a display
 * through a binding. The formats and judges made here run on later ticks, so the plan, the host
 * and the lists they refer to must still exist then.
 */
#include "core/dialogs/DialogReads.h"

#include "core/page/PageBindings.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

#include <algorithm>
#include <limits>

namespace dlg {

page::Judge UnsignedStatusBits(page::StatusRule rule)
{
    // The rule is moved into the judge, which therefore needs nothing of the caller's once it is
    // made.
    return [rule = std::move(rule)](const QString* value) {
        quint32 word = 0;
        if (!value || !numtext::tryStatusWord(*value, word))
            return page::Verdict::ReadOn();
        const auto* hit = page::FirstSetBit(rule, word);
        return hit ? page::Verdict::Shown(hit->second, rule.colour) : page::Verdict::ReadOn();
    };
}

namespace {

// The margins of a display beside its text.
constexpr int kTextAllowance = 12;

// The returned format may hold a reference to the host, so it must not be used after the dialog is
// gone.
page::Format format(const Live& live, const Host& host)
{
    if (!live.decimalsNow)
        return page::Fixed(live.decimals);
    // The decimals are asked for each time a value is formatted, not when the plan is built, so a
    // change that keyNow makes just before the read counts for that same value.
    return [&host, decimals = live.decimalsNow](const QString& v) {
        return numtext::fixed(numtext::toDouble(v), decimals(host));
    };
}

} // namespace

page::Read* PlanLive(page::ReadPlan& plan, Host& host, const QString& statusKey, const std::vector<Live>& values)
{
    // This pointer, and the addresses of published results taken below, are kept while more reads
    // are added, so the plan must not move the reads it already holds.
    page::Read* word = statusKey.isEmpty() ? nullptr : &plan.add({statusKey});
    for (const Live& live : values) {
        std::optional<page::Guard> status;
        if (word && !live.statusBits.bits.empty())
            status = page::Guard{&word->published, page::StatusBits(live.statusBits)};
        // A value behind a switch has one guard only, the switch's. The status word's guard goes
        // to the switch read instead, which is why the switch is added first.
        page::Read* switchRead = nullptr;
        if (live.switched) {
            switchRead = &plan.add({QString::fromLatin1(live.switched->key)});
            switchRead->guard = status;
        }
        page::Read& read = plan.add({QString::fromLatin1(live.key)});
        if (live.keyNow)
            read.keyNow = [&host, choose = live.keyNow](TprModel&) { return choose(host); };
        if (switchRead) {
            const Switch& s = *live.switched;
            read.guard =
                page::Guard{&switchRead->published, page::SwitchedOff(s.off, s.text,
                                                                      s.failShowsNoData ? page::Verdict::Shown(rsNoData)
                                                                                        : page::Verdict::Left())};
        } else {
            read.guard = status;
        }
        // Without such a display the read still stays in the plan, only with no binding.
        auto* edit = qobject_cast<TEdit*>(host.Control(QString::fromLatin1(live.display)));
        if (!edit)
            continue;
        auto binding = std::make_unique<page::DisplayBinding>(edit, format(live, host), false);
        binding->setFocus(live.focus);
        read.bindings.push_back(std::move(binding));
    }
    return word;
}

// Switches, types, flags, then each value unless a rule shows its text
// instead.
namespace {

// An input value's form: by the type read on the tick, or by the item its
// list shows where the types are read on opening only.
page::Format inputForm(const InputValues& in, const page::Published* type, const TComboBox* list)
{
    if (!in.format)
        return page::Fixed(3);
    // The list is looked at whenever a value is formatted, so a new choice changes the form at
    // once. With no item shown the index is -1, and the format is picked with null, as for a type
    // that is not known.
    if (in.typesAtOpening && list)
        return [list, pick = in.format](const QString& text) {
            const int index = list->currentIndex();
            const QString shown = QString::number(index);
            return pick(index >= 0 ? &shown : nullptr)(text);
        };
    // Types read on opening only have no read in the plan, so an input without a list ends here
    // with three decimals.
    return type ? page::FormatByRead(*type, in.format) : page::Fixed(3);
}

// A judge of the flag words read after the types, given the words read
// before them below, as one read of them all would put them side by side;
// a failed read holds none.
page::Judge afterEarlyWords(const page::Published& early, int shift, page::Judge judge)
{
    return [&early, shift, judge = std::move(judge)](const QString* later) {
        const auto word = [](const QString* text) { return text ? text->toULongLong() : 0; };
        // Shifting a 64-bit number by 64 or more is undefined in C++, so the later words are then
        // left out. With one early word of 16 bits holding 5 and a later word holding 1, the judge
        // gets 1 << 16 | 5, that is 65541.
        const quint64 high = shift < 64 ? word(later) << shift : 0;
        const QString both = QString::number(word(early.value()) | high);
        return judge(&both);
    };
}

} // namespace

void PlanInputs(page::ReadPlan& plan, const Host& host, const InputValues& in, const QFontMetrics& metrics)
{
    const auto keyOf = [](const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); };
    const page::Published* switchedOff = nullptr;
    if (in.switchStem) {
        QStringList keys;
        for (int n = 1; n <= in.count; ++n)
            keys << keyOf(in.switchStem, n);
        page::Read& off = plan.add(keys);
        off.reads = page::KeyReads::Each;
        off.partial = page::MaskOfCode(in.offCode);
        switchedOff = &off.published;
    }
    // Kept within the number of keys: with three flag keys, a count of 5 reads all three early.
    const int early = std::clamp(in.flagsBeforeTypes, 0, int(in.flagKeys.size()));
    const auto flagRead = [&plan, &in](const QStringList& keys) -> page::Read& {
        page::Read& flags = plan.add(keys);
        flags.reads = page::KeyReads::Each;
        flags.partial = page::Words(in.flagBits);
        return flags;
    };
    const page::Published* earlyFlags = early > 0 ? &flagRead(in.flagKeys.mid(0, early)).published : nullptr;
    std::vector<const page::Published*> types(std::size_t(in.count), nullptr);
    // A type that is negative or too large for an int becomes -1, the index of no item, instead of
    // being cut down to some other item's index.
    const auto toIndex = [](qint64 value) {
        return value >= 0 && value <= std::numeric_limits<int>::max() ? int(value) : -1;
    };
    // Inputs count from 1 and the vector from 0. An entry stays null where no type is read by the
    // tick, and inputForm relies on that.
    for (int n = 1; in.typeStem && !in.typesAtOpening && n <= in.count; ++n) {
        page::Read& type = plan.add({keyOf(in.typeStem, n)});
        types[std::size_t(n - 1)] = &type.published;
        if (!in.listStem)
            continue;
        if (auto* list = qobject_cast<TComboBox*>(host.Control(keyOf(in.listStem, n))))
            type.bindings.push_back(std::make_unique<page::ChoiceBinding>(
                list, page::IndexMap{toIndex, [](int index) { return qint64(index); }}, false));
    }
    // Added after the types and before the values, since every value's guard below refers to this
    // read.
    page::Read& flags = flagRead(in.flagKeys.mid(early));
    const page::InputRule rule{switchedOff, in.offText, in.offColour, in.flags};
    // A display holds the longest text that may stand for its value.
    int widest = 0;
    for (const page::InputRule::Flag& flag : in.flags)
        widest = std::max(widest, metrics.horizontalAdvance(flag.text));
    widest = std::max(widest, metrics.horizontalAdvance(in.offText));
    for (int n = 1; n <= in.count; ++n) {
        auto* display = qobject_cast<TEdit*>(host.Control(keyOf(in.displayStem, n)));
        // The width only grows: if the widest text takes 70 and the allowance 12, a display of at
        // least 82 keeps its width and a narrower one becomes 82.
        if (display)
            display->setMinimumWidth(std::max(display->minimumWidth(), widest + kTextAllowance));
        page::Read& value = plan.add({keyOf(in.valueStem, n)});
        page::Judge status = page::InputStatus(rule, n);
        // The later words start above the early ones: with one early word of 16 bits the shift is
        // 16, so bit 0 of the first later word is bit 16 for the rule.
        if (earlyFlags)
            status = afterEarlyWords(*earlyFlags, early * in.flagBits, std::move(status));
        value.guard = page::Guard{&flags.published, status};
        const page::Published* type = types[std::size_t(n - 1)];
        auto* list = in.listStem ? qobject_cast<TComboBox*>(host.Control(keyOf(in.listStem, n))) : nullptr;
        auto binding = std::make_unique<page::DisplayBinding>(display, inputForm(in, type, list), false);
        binding->setValueColour(clWindowText);
        value.bindings.push_back(std::move(binding));
    }
}

} // namespace dlg
