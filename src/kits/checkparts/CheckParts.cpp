// The kit's check panels: the set-up kept and given back, the order of the
// saved registers' give-back, an entry of one register, heads over the
// values' columns, a box that groups a grid's lists, and how the expected
// output's reference input is taken and started over.

#include "kits/checkparts/CheckParts.h"

#include "core/dialogs/CheckDialog.h"
#include "core/nodes/prModel.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

namespace check {

namespace {

// Brings registers into the state a check needs and gives their former texts back afterwards.
// settingUp keeps and overwrites, written and landed tell the keeper about later writes, and
// givingBack restores from it. The keeper is bound to one dialog's node, so a panel must not be
// shared between dialogs.
class SetUpPanel : public OwnPanel {
public:
    explicit SetUpPanel(std::vector<SetUpValue> values) : values_(std::move(values)) {}

    void settingUp(TCheckDialog& dialog) override
    {
        // Made at the first set-up because it needs the dialog's node; a repeated set-up reuses it
        // and clears it first.
        if (!kept_)
            kept_.emplace(dialog.Node(), &dialog.Opener().names);
        kept_->Clear();
        for (const SetUpValue& setUp : values_) {
            const QString key = QString::fromLatin1(setUp.key);
            // A register the node does not have is passed over, whereas a failed read ends the
            // set-up.
            if (!dialog.Node().Reg(key))
                continue;
            QString held;
            // The new text is worked out from the held one, so a value function may refuse it with
            // nullopt; that takes the same way out as a failed read.
            const std::optional<QString> value = dialog.ReadRetried(key, held) ? setUp.value(held) : std::nullopt;
            // What was not read cannot be given back: it stays as it is, and
            // so does all the set-up after it.
            if (!value) {
                dialog.ShowError(QStringLiteral("Ошибка чтения ") + key);
                return;
            }
            // Kept before the write, so the former text is already held if the write fails
            // partway.
            kept_->Keep(key, held);
            dialog.Write(key, *value);
        }
    }
    Unrestored givingBack(TCheckDialog&, bool) override { return kept_ ? kept_->Restore() : Unrestored(); }
    // Answers from the list and not from the keeper, so it is already true before settingUp has
    // run.
    bool givesBack() const override { return !values_.empty(); }
    bool keeps(const QString& key) const override { return kept_ && kept_->Holds(key); }
    void written(const QString& key, const QString& text) override
    {
        if (kept_)
            kept_->NoteWritten(key, text);
    }
    void landed(const QString& key, const QString& text) override
    {
        if (kept_)
            kept_->NoteConfirmed(key, text);
    }

private:
    std::vector<SetUpValue> values_;
    // The set-up's registers that were read, with the texts they held.
    std::optional<TSavedSettings> kept_;
};

// Gives back in a fixed order, where each place is either a register (key set) or a step to run
// (key null). What could not be given back is gathered over all places, so one failure does not by
// itself end the walk.
class OrderPanel : public OwnPanel {
public:
    explicit OrderPanel(std::vector<GivenBack> order) : order_(std::move(order)) {}

    Unrestored givingBack(TCheckDialog& dialog, bool defaultsKept) override
    {
        // While the factory settings are kept only a register they did not
        // land in is still kept, and the states stay as they set them.
        Unrestored left;
        for (const GivenBack& place : order_) {
            if (place.key) {
                left << dialog.GiveBackOnce(QString::fromLatin1(place.key));
            } else if (place.step && !defaultsKept) {
                dlg::Run(dialog, {*place.step});
                // A step leaves its unrestored registers in the dialog's values instead of
                // returning them. They are collected and the value is emptied at once, or the next
                // step's collection would count them again.
                left << dialog.values().get(dlg::kNotGivenBack);
                dialog.values().set(dlg::kNotGivenBack, Unrestored());
            }
        }
        return left;
    }

    QStringList backOrder() const override
    {
        // Lists registers only; a step has no key and leaves no trace in this order.
        QStringList keys;
        for (const GivenBack& place : order_)
            if (place.key)
                keys << QString::fromLatin1(place.key);
        return keys;
    }

private:
    std::vector<GivenBack> order_;
};

// A label and an edit for one register, placed among the lists. layingOut must come before
// planning, which binds the edit it made. Use::Typed accepts typing and writes on Enter;
// Use::Shown is read-only and has no handlers; a use that is neither is read-only but still has
// the Enter and Escape handlers.
class EntryPanel : public OwnPanel {
public:
    explicit EntryPanel(RegisterEntry entry) : entry_(std::move(entry)) {}

    void layingOut(TCheckDialog& dialog, Place& place) override
    {
        if (place.slot != Slot::Lists)
            return;
        auto* label = new QLabel(place.frame);
        label->setObjectName(QString::fromLatin1(entry_.label));
        if (!entry_.caption.isEmpty())
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(entry_.caption));
        label->setText(entry_.caption);
        edit_ = new TEdit(place.frame);
        edit_->setObjectName(QString::fromLatin1(entry_.entry));
        if (entry_.use != RegisterEntry::Use::Typed) {
            edit_->setReadOnly(true);
            edit_->SetTextColour(clNavy);
        }
        if (entry_.use == RegisterEntry::Use::Shown)
            edit_->setFocusPolicy(Qt::ClickFocus);
        edit_->setText(rsNoData);
        if (entry_.maxLength > 0)
            edit_->SetMaxLength(entry_.maxLength);
        if (entry_.use != RegisterEntry::Use::Shown) {
            // The handler holds this panel and the dialog by address, so both must outlive the
            // edit's use.
            edit_->onEnter = [this, &dialog] { TCheckDialog::Guarded([&] { entered(dialog); }); };
            edit_->onEscape = [edit = edit_] { TCheckDialog::FocusParent(edit); };
        }
        label->setBuddy(edit_);
        // The row is advanced only by the second call, so both widgets share it: at row 3 the
        // label takes column 0, the edit starts in column 1 across place.columns, and the next
        // panel finds row 4.
        place.rows->addWidget(label, *place.row, 0);
        place.rows->addWidget(edit_, (*place.row)++, 1, 1, place.columns);
    }
    void planning(TCheckDialog& dialog) override
    {
        // A grid has no lists to stand among.
        if (!edit_)
            return;
        // Shown as the instrument gives it, unless the operator is in it.
        auto binding = std::make_unique<page::DisplayBinding>(edit_, page::Fixed(entry_.decimals),
                                                              entry_.use != RegisterEntry::Use::Shown);
        binding->setFocus(page::Focus::Frozen);
        dialog.TickPlan().add({QString::fromLatin1(entry_.key)}).bindings.push_back(std::move(binding));
    }

private:
    void entered(TCheckDialog& dialog)
    {
        // The upper bound is passed before the lower one. When the entry is refused nothing is
        // written and the focus is not moved.
        if (!TCheckDialog::EnteredWithin(edit_, entry_.highest, entry_.lowest))
            return;
        // As typed; the next tick shows what the instrument took.
        dialog.OperatorsChange([&] { dialog.Write(QString::fromLatin1(entry_.key), edit_->text()); });
        // The binding is frozen while the edit has the focus, so leaving it is what lets the next
        // tick refresh the text.
        TCheckDialog::FocusParent(edit_);
    }

    RegisterEntry entry_;
    // Stays null unless layingOut was called for the Lists slot; planning depends on that.
    TEdit* edit_ = nullptr;
};

// Adds the box and greys out the lists it makes redundant. Applying a choice to all the lists is
// done by Grouped, which reads the same box, so both need the same GroupedLists.
class GroupingPanel : public OwnPanel {
public:
    explicit GroupingPanel(GroupedLists grouping) : grouping_(std::move(grouping)) {}

    void layingOut(TCheckDialog& dialog, Place& place) override
    {
        if (place.slot != Slot::Grid)
            return;
        // The handler hangs on clicked, which Qt emits for the user's action and not for
        // setChecked, so ticking the box from code leaves the lists as they were.
        auto* box = new TCheckBox(grouping_.caption, place.frame);
        box->setObjectName(QString::fromLatin1(grouping_.box.name()));
        place.blocks->addWidget(box);
        // The dialog's own: it writes nothing, it only makes the first list
        // stand for all of them.
        QObject::connect(box, &QCheckBox::clicked, &dialog, [this, &dialog, box] {
            TCheckDialog::Guarded([&] {
                // Starts at 1 because list 0 stays usable as the one to choose from. With four
                // lists, ticking disables lists 1 to 3 and unticking enables them again.
                for (std::size_t i = 1; i < grouping_.lists.size(); ++i)
                    grouping_.lists[i].in(dialog).setEnabled(!box->isChecked());
            });
            TCheckDialog::FocusParent(box);
        });
    }

private:
    GroupedLists grouping_;
};

class HeadsPanel : public OwnPanel {
public:
    explicit HeadsPanel(QStringList heads) : heads_(std::move(heads)) {}

    void layingOut(TCheckDialog&, Place& place) override
    {
        if (place.slot != Slot::Values)
            return;
        // Head c stands in column c + 1, which leaves column 0 without a head.
        for (int c = 0; c < heads_.size(); ++c)
            place.rows->addWidget(new QLabel(heads_[c], place.frame), *place.row, c + 1, Qt::AlignCenter);
        ++*place.row;
    }

private:
    QStringList heads_;
};

class StartOverPanel : public OwnPanel {
public:
    explicit StartOverPanel(QStringList controls) : controls_(std::move(controls)) {}

    // Made with the dialog, so a name the table lacks is refused at once.
    void planning(TCheckDialog& dialog) override
    {
        // used compares plain names, so a misspelt one would never match and the input would
        // silently not start over; checking here turns that into an exception.
        const QStringList known = dialog.Controls();
        for (const QString& name : controls_)
            if (!known.contains(name))
                throw std::logic_error("the input is started over by a control the dialog lacks: "
                                       + name.toStdString());
    }
    void used(TCheckDialog& dialog, const QString& control) override
    {
        if (controls_.contains(control))
            dialog.StartInputOver(0);
    }

private:
    QStringList controls_;
};

// Decides which input the expected output is worked out from. layingOut does not look at the slot,
// so the opening value is set again at each call.
class TakenInputPanel : public OwnPanel {
public:
    explicit TakenInputPanel(TakenInput taken) : taken_(std::move(taken)) {}

    void layingOut(TCheckDialog& dialog, Place&) override { dialog.OpensWithInput(taken_.opening); }
    void workedOut(TCheckDialog& dialog) override
    {
        std::optional<long double> x = dialog.InputValue();
        if (!taken_.factors.empty()) {
            const int sensor = dialog.SensorShown();
            x.reset();
            // The factor is picked by the position of the sensor shown. With three factors, sensor
            // 1 multiplies by factors[1], while -1 or 3 leaves x empty, so WorkOutOutput gets no
            // value instead of an unscaled one.
            if (sensor >= 0 && sensor < int(taken_.factors.size()))
                x = static_cast<long double>(dialog.InputValue()) * taken_.factors[std::size_t(sensor)];
        }
        dialog.WorkOutOutput(x, taken_.singleBounds);
    }

private:
    TakenInput taken_;
};

} // namespace

// Ignores the held text, but settingUp still has to read the register first, or there would be
// nothing to give back.
SetUpValue SetTo(const char* key, const QString& text)
{
    return {key, [text](const QString&) { return std::optional<QString>(text); }};
}

// Clears the mask's bits and leaves the others as the instrument holds them: a held 22 with mask 6
// becomes 16. A text that is no integer gives nullopt, which stops the set-up.
SetUpValue ClearedBits(const char* key, quint32 mask)
{
    return {key, [mask](const QString& held) -> std::optional<QString> {
                qint64 value = 0;
                if (!numtext::tryInt64(held, value))
                    return std::nullopt;
                // The mask is widened before it is inverted. Inverting the 32-bit value first
                // would leave the upper 32 bits zero and wipe that half of the register's value.
                return QString::number(value & ~qint64(mask));
            }};
}

// Returns a factory, not a panel: each call copies the captured list into a new SetUpPanel, so no
// two panels share kept texts. The other functions here that return Own work the same way.
Own ForcedSetUp(std::vector<SetUpValue> values)
{
    return {[values = std::move(values)] { return std::make_unique<SetUpPanel>(values); }};
}

GivenBack Back(const char* key) { return {key, std::nullopt}; }

// The null key is what makes OrderPanel run the step instead of giving a register back.
GivenBack BackStep(Step step) { return {nullptr, std::move(step)}; }

Own GivenBackOrder(std::vector<GivenBack> order)
{
    return {[order = std::move(order)] { return std::make_unique<OrderPanel>(order); }};
}

Own EntryOfItsOwn(RegisterEntry entry)
{
    return {[entry = std::move(entry)] { return std::make_unique<EntryPanel>(entry); }};
}

Own Grouping(GroupedLists grouping)
{
    return {[grouping = std::move(grouping)] { return std::make_unique<GroupingPanel>(grouping); }};
}

// Wraps a list's steps so that one choice reaches all the lists while the box is ticked. The box
// is read when the step runs, not when the steps are built, so its state at that moment counts.
std::function<Steps(int tag, int index)> Grouped(const GroupedLists& grouping,
                                                 std::function<Steps(int tag, int index)> each)
{
    return [box = grouping.box, lists = int(grouping.lists.size()), each = std::move(each)](int tag, int index) {
        return Steps{Act([box, lists, each, tag, index](dlg::Host& host) {
            // The list that was used comes first, the others follow in ascending order: tag 2 of
            // four lists gives 2, 0, 1, 3.
            std::vector<int> tags{tag};
            if (box.in(host).isChecked())
                for (int other = 0; other < lists; ++other)
                    if (other != tag)
                        tags.push_back(other);
            // Failures are ignored list by list, so one that fails does not keep the later ones
            // from their turn.
            for (const int listTag : tags)
                dlg::Run(host, dlg::WithFailure(each(listTag, index), dlg::OnFailure::Ignore));
            return QString();
        })};
    };
}

Own ColumnHeads(QStringList heads)
{
    return {[heads = std::move(heads)] { return std::make_unique<HeadsPanel>(heads); }};
}

// The names are not checked here; a wrong one throws once the panel's planning runs.
Own InputStartedOverBy(QStringList controls)
{
    return {[controls = std::move(controls)] { return std::make_unique<StartOverPanel>(controls); }};
}

// Factors, when given, must stand in the order of the dialog's sensors; without them the dialog's
// input value is used as it is.
Own InputTaken(TakenInput taken)
{
    return {[taken = std::move(taken)] { return std::make_unique<TakenInputPanel>(taken); }};
}

} // namespace check
