// How a settings page names its registers to the user (RegisterNames.h),
// from its declaration: the reads of each tab, the controls each feeds and
// the captions the layout gave them.

#include "core/page/DevicePage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>
#include <functional>

namespace {

// A caption as a message quotes it: without its accelerator mark and the
// colon that leads to its control.
QString Plain(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString CaptionOf(const QWidget* control, const QHash<const QWidget*, const QLabel*>& labels)
{
    QString caption;
    if (const QLabel* label = labels.value(control))
        caption = Plain(label->text());
    if (caption.isEmpty())
        caption = Plain(control->property(page::kRowCaption).toString());
    if (const auto* button = qobject_cast<const QAbstractButton*>(control); caption.isEmpty() && button)
        caption = Plain(button->text());
    const QString head = Plain(control->property(page::kColumnHead).toString());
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

void NameRead(const page::Read& read, const QString& tab, const QHash<const QWidget*, const QLabel*>& labels,
              const std::function<bool(const QWidget*)>& hidden, RegisterNames& names)
{
    for (const std::unique_ptr<page::Binding>& binding : read.bindings) {
        const QWidget* control = binding->control();
        // A control the variant hides names nothing: the user never saw it.
        if (!control || hidden(control))
            continue;
        const QString caption = CaptionOf(control, labels);
        for (const QString& key : read.keys) {
            if (binding->password)
                names.addPassword(key);
            if (!caption.isEmpty())
                names.add(key, tab.isEmpty() ? caption : tab + QStringLiteral(": ") + caption);
            if (read.keys.size() == 1)
                names.addItems(key, ItemsOf(*binding));
        }
    }
}

} // namespace

RegisterNames TDevicePage::RegisterNaming() const
{
    QHash<const QWidget*, const QLabel*> labels;
    for (const QLabel* label : findChildren<QLabel*>())
        if (label->buddy() && !labels.contains(label->buddy()))
            labels.insert(label->buddy(), label);
    const auto hidden = [this](const QWidget* control) {
        return std::any_of(hiddenByVariant_.begin(), hiddenByVariant_.end(), [control](const QPointer<QWidget>& part) {
            return part && (part == control || part->isAncestorOf(control));
        });
    };
    RegisterNames names;
    for (std::size_t t = 0; t < tabs_.size(); ++t) {
        const QString tab = Plain(pcMain->tabText(int(t)));
        for (const page::Read& read : tabs_[t]->plan().declared())
            NameRead(read, tab, labels, hidden, names);
    }
    return names;
}
