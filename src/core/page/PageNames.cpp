// How a settings page names its registers to the user (RegisterNames.h),
// from its declaration: the reads of each tab, the controls each feeds and
// the captions the layout gave them.

#include "core/page/DevicePage.h"
#include "core/page/PlanNames.h"
#include "core/widgets/CellNames.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>
#include <functional>

namespace {

QString CaptionOf(const QWidget* control, const QHash<const QWidget*, const QLabel*>& labels)
{
    QString caption;
    if (const QLabel* label = labels.value(control))
        caption = PlainCaption(label->text());
    if (caption.isEmpty())
        caption = PlainCaption(control->property(page::kRowCaption).toString());
    if (const auto* button = qobject_cast<const QAbstractButton*>(control); caption.isEmpty() && button)
        caption = PlainCaption(button->text());
    const QString head = PlainCaption(control->property(page::kColumnHead).toString());
    if (caption.isEmpty() || head.isEmpty())
        return caption;
    // A row captioned by its channel's number alone reads after what its
    // column holds: "Функция выхода 16".
    if (std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
        return head + QLatin1Char(' ') + caption;
    return caption + QStringLiteral(", ") + head;
}

} // namespace

namespace {

// The names one read gives its registers: each control's caption, with the
// tab it stands on, and whether the value is a password.
// A list's items by the register value each stands for; none for a list
// over a field of bits, whose value is a whole word.
QHash<qint64, QString> ItemsOf(const page::Binding& binding)
{
    QHash<qint64, QString> items;
    const auto* choice = dynamic_cast<const page::ChoiceBinding*>(&binding);
    const auto* list = qobject_cast<const QComboBox*>(binding.control());
    if (!choice || !list || dynamic_cast<const page::BitFieldBinding*>(&binding) || !choice->map().toValue)
        return items;
    for (int i = 0; i < list->count(); ++i) {
        const qint64 value = choice->map().toValue(i);
        if (!items.contains(value))
            items.insert(value, list->itemText(i));
    }
    return items;
}

// How many controls show each register, over every read of the plans.
using ControlCounts = QHash<QString, int>;

// How a register shown whole by one binding says its values: a list by its
// items, a box over the whole register as it shows it, and a box over one
// bit, where it alone shows its register, a value of that bit alone in
// words (a value with other bits set shows more than the box and is said as
// it is).
void NameValues(const QString& key, const page::Binding& binding, const ControlCounts& shown, RegisterNames& names)
{
    names.addItems(key, ItemsOf(binding));
    if (const auto* box = dynamic_cast<const page::SwitchBinding*>(&binding))
        names.addBox(key, [on = box->onCode(), off = box->offCode(), rule = box->tickedBy()](qint64 value) {
            return page::SwitchBinding::Ticks(on, off, rule, value);
        });
    if (const auto* bit = dynamic_cast<const page::FunctionBitBinding*>(&binding);
        bit && shown.value(key.toUpper()) == 1)
        names.addBox(key, [mask = qint64(1) << bit->bit(), inverted = bit->inverted()](qint64 value) {
            return value == 0 || value == mask ? std::optional<bool>((value == mask) != inverted) : std::nullopt;
        });
}

void NameRead(const page::Read& read, const QString& place, const QHash<const QWidget*, const QLabel*>& labels,
              const ControlCounts& shown, const std::function<bool(const QWidget*)>& skipped, RegisterNames& names)
{
    for (const std::unique_ptr<page::Binding>& binding : read.bindings) {
        const QWidget* control = binding->control();
        if (!control || skipped(control))
            continue;
        QString caption = CaptionOf(control, labels);
        if (!caption.isEmpty() && !place.isEmpty())
            caption = place + QStringLiteral(": ") + caption;
        if (read.combine)
            names.addJoined({read.keys, caption, read.combine});
        for (const QString& key : read.keys) {
            if (binding->password)
                names.addPassword(key);
            names.add(key, caption);
            if (read.keys.size() == 1)
                NameValues(key, *binding, shown, names);
        }
    }
}

// How many controls show each register, over every read of the plans.
ControlCounts CountShown(const std::vector<std::pair<const page::ReadPlan*, QString>>& plans)
{
    ControlCounts shown;
    for (const auto& planned : plans)
        for (const page::Read& read : planned.first->declared())
            for (const QString& key : read.keys)
                shown[key.toUpper()] += int(std::ranges::count_if(
                    read.bindings, [](const std::unique_ptr<page::Binding>& b) { return b->control() != nullptr; }));
    return shown;
}

} // namespace

void page::NamePlans(const std::vector<std::pair<const ReadPlan*, QString>>& plans, const QWidget& window,
                     RegisterNames& names, const std::function<bool(const QWidget*)>& hidden)
{
    QHash<const QWidget*, const QLabel*> labels;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && !labels.contains(label->buddy()))
            labels.insert(label->buddy(), label);
    const auto isHidden = [&hidden](const QWidget* control) { return hidden && hidden(control); };
    const ControlCounts shown = CountShown(plans);
    // A control the variant hides names a register only where no control
    // the user sees does: the name of what the user saw comes first.
    for (const bool hiddenPass : {false, true})
        for (const auto& [plan, place] : plans)
            for (const page::Read& read : plan->declared())
                NameRead(
                    read, place, labels, shown, [&](const QWidget* c) { return isHidden(c) != hiddenPass; }, names);
}

RegisterNames TDevicePage::RegisterNaming() const
{
    const auto hidden = [this](const QWidget* control) {
        return std::any_of(hiddenByVariant_.begin(), hiddenByVariant_.end(), [control](const QPointer<QWidget>& part) {
            return part && (part == control || part->isAncestorOf(control));
        });
    };
    std::vector<std::pair<const page::ReadPlan*, QString>> plans;
    for (std::size_t t = 0; t < tabs_.size(); ++t)
        plans.emplace_back(&tabs_[t]->plan(), PlainCaption(pcMain->tabText(int(t))));
    RegisterNames names;
    page::NamePlans(plans, *this, names, hidden);
    return names;
}
