// What the user's hand writes on a settings page: an entry confirmed with
// Enter, the address, a list's choice, a check box's click, a button, an
// entry in a part of the page's own (PagePart.h). Each control writes in
// the one way its declaration gives it (PageBindings.h, write::), after the
// checks of its kind.

#include "core/nodes/prModel.h"
#include "core/page/AskedWrites.h"
#include "core/page/DevicePage.h"
#include "core/page/SavedSettings.h"
#include "core/platform/Platform.h"
#include "core/registers/Cp1251.h"
#include "core/registers/NumberText.h"
#include "core/widgets/CellNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

using namespace page;

namespace {

const Range kAddressRange = IntRange(1, 247);

// The ways of writing that an entry's kind offers, one handler each.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers that deduce no aggregate's arguments.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// What the operator knows a control by: a button's caption, or its hint
// where a glyph stands in its place or the hint only says the caption more
// fully ("Сброс", "Сброс энергии"); else the caption of its row or label,
// else its hint.
QString KnownAs(const QWidget& control)
{
    QString hint = PlainCaption(control.toolTip());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        const QString caption = PlainCaption(button->text());
        if (!caption.isEmpty() || !hint.isEmpty())
            return hint.startsWith(caption) ? hint : caption;
    }
    if (QString row = PlainCaption(control.property(kRowCaption).toString()); !row.isEmpty())
        return row;
    for (const QLabel* label : control.window()->findChildren<QLabel*>())
        if (label->buddy() == &control)
            return PlainCaption(label->text());
    return hint;
}

void CheckCodePage(const TDevicePage& page, const QStringList& keys, const QString& text)
{
    // A text register holds a byte a character: a character its code page
    // lacks would reach the instrument as another one ('?').
    for (const QString& key : keys)
        if (const TprDevReg* reg = page.Reg(key); reg && reg->type() == rtASCIIZ)
            if (!std::all_of(text.begin(), text.end(), cp1251::encodable))
                throw EConvertError(QStringLiteral("%1 - недопустимый символ").arg(text));
}

} // namespace

void TDevicePage::inputEnter(const DisplayBinding* binding, const QStringList& keys, const RangeSource& range)
{
    if (refusedNow(binding->control()))
        return;
    const QString& key = keys.front();
    auto* edit = static_cast<TEdit*>(binding->control());
    if (binding->trims)
        edit->setText(edit->text().trimmed());
    const QString text = edit->text();
    try {
        // A number's entry; a text's (a name) takes what its register does.
        const WritePolicy& policy = binding->write();
        if (range || std::holds_alternative<write::Parts>(policy) || std::holds_alternative<write::AsSingle>(policy)
            || std::holds_alternative<write::AsInteger>(policy))
            CheckTyped(text);
        CheckCodePage(*this, keys, text);
        if (range) {
            const std::optional<Range> r = range();
            if (!r) {
                // Nothing to test against: the entry is quietly not written.
                FocusParent(edit);
                return;
            }
            CheckRange(*r, text);
        }
        platform::BusyCursorGuard busy;
        std::visit(
            Overloaded{
                [&](const write::Action& way) { way.action(*this, text); },
                [&](const write::Parts& way) {
                    const auto [whole, fraction] = SplitParts(text, way.decimals);
                    Write(keys.value(0), whole);
                    Write(keys.value(1), fraction);
                },
                [&](const write::AsInteger&) { Write(key, QString::number(numtext::toInt64(text))); },
                [&](const write::AsSingle&) { Write(key, numtext::general(numtext::single(numtext::toDouble(text)))); },
                [&](const auto&) { Write(key, text); },
            },
            binding->write());
    } catch (const std::exception&) {
        // Not a number, out of range, or refused by the register's type.
        Refuse(edit, !binding->refusesSilently);
        return;
    }
    if (binding->followUp)
        guarded([&] { binding->followUp(*this); });
    FocusParent(edit);
}

void TDevicePage::addressEnter(const AddressBinding* binding, const QString& key)
{
    if (refusedNow(binding->control()))
        return;
    auto* edit = static_cast<TEdit*>(binding->control());
    const QString text = edit->text();
    bool written = false;
    try {
        CheckRange(kAddressRange, text);
        platform::BusyCursorGuard busy;
        written = Write(key, text);
    } catch (const std::exception&) {
        Refuse(edit);
        return;
    }
    if (written && (!binding->moves || binding->moves())) {
        // Later requests go to the new address; the tree keeps its caption.
        const auto address = static_cast<quint32>(numtext::toInt32(text));
        Model().SetAddress(address);
        SetCaptionLabel(CaptionAfterAddressChange == AddressChangeCaption::AsShown ? ShownCaption(address)
                                                                                   : AddressCaption(address));
    }
    FocusParent(edit);
}

void TDevicePage::choiceChosen(ChoiceBinding* binding, const QString& key)
{
    if (refusedNow(binding->control()) || std::holds_alternative<write::Nothing>(binding->write()))
        return;
    auto* box = static_cast<QComboBox*>(binding->control());
    const int index = box->currentIndex();
    std::optional<qint64> value;
    guarded([&] { value = binding->valueOf(index, Cached(key)); });
    if (!value)
        return;
    guarded([&] {
        platform::BusyCursorGuard busy;
        const QString text = QString::number(*value);
        // Without a good last read the choice is dropped; the next read
        // shows the instrument's value again.
        const bool dropped = binding->afterGoodRead && Cached(key).isEmpty();
        const auto* action = std::get_if<write::Action>(&binding->write());
        const bool written = !dropped && (action ? action->action(*this, text) : Write(key, text));
        if (written && binding->keepsWrittenValue())
            Reg(key)->Value = text;
        if (binding->extraPauseMs > 0)
            platform::sleepMs(binding->extraPauseMs);
    });
    FocusParent(box);
    if (binding->onChanged) {
        binding->movedByUser = true;
        guarded([&] { binding->onChanged(index); });
        binding->movedByUser = false;
    }
}

void TDevicePage::functionClicked(FunctionBitBinding* binding, const QString& key)
{
    if (refusedNow(binding->control()))
        return;
    QWidget* box = binding->control();
    if (const auto* click = std::get_if<write::Click>(&binding->write())) {
        guarded([&] { click->action(*this, *box); });
        return;
    }
    if (const auto* state = std::get_if<write::State>(&binding->write())) {
        guarded([&] {
            if (!Cached(key).isEmpty()) {
                platform::BusyCursorGuard busy;
                Write(key, QString::number(static_cast<QCheckBox*>(box)->isChecked() ? state->on : state->off));
            }
            FocusParent(box);
        });
        return;
    }
    const QString cached = Cached(key);
    if (cached.isEmpty())
        return;
    guarded([&] {
        platform::BusyCursorGuard busy;
        const QString text = QString::number(numtext::toInt64(cached) ^ (qint64(1) << binding->bit()));
        if (Write(key, text))
            Reg(key)->Value = text;
        if (binding->followUp)
            binding->followUp(*this);
    });
    FocusParent(box);
}

void TDevicePage::switchClicked(SwitchBinding* binding, const QString& key)
{
    if (refusedNow(binding->control()))
        return;
    guarded([&] {
        platform::BusyCursorGuard busy;
        Write(key, QString::number(binding->code()));
    });
    FocusParent(binding->control());
}

void TDevicePage::buttonClicked(QPushButton* button, const std::function<void(TDevicePage&)>& action, bool leavesFocus)
{
    if (refusedNow(button))
        return;
    // A press is the operator's request: what it wrote and the instrument
    // did not confirm is told.
    const TAskedWrites asked(Model());
    try {
        action(*this);
    } catch (const std::exception& e) {
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
        return;
    }
    // A button whose command silences the instrument: the press's last
    // write is that command.
    if (button->property(kSilencesInstrument).toBool() && !asked.Writes().empty())
        Model().NoteSilencing(asked.Writes().back().key);
    TellUnconfirmed(asked, button);
    if (leavesFocus)
        FocusParent(button);
}

void TDevicePage::TellUnconfirmed(const TAskedWrites& asked, const QWidget* control) const
{
    if (asked.Told() || (asked.Unconfirmed().empty() && !asked.Silenced()))
        return;
    // A register no control of the page shows (a command, a reset) is
    // named by the control that wrote it, on its tab.
    QString place;
    for (int t = 0; t < pcMain->count(); ++t)
        if (control && pcMain->widget(t)->isAncestorOf(control))
            place = PlainCaption(pcMain->tabText(t));
    const RegisterNames names = page::NamedBy(RegisterNaming(), asked, place, control ? KnownAs(*control) : QString());
    page::TellUnconfirmed(asked, names, {page::OpenedModes(asked, names), {}});
}

void TDevicePage::PartEntry(QWidget* control, const std::function<std::optional<PartWrite>()>& entry)
{
    if (refusedNow(nullptr))
        return;
    const std::optional<PartWrite> write = entry();
    if (!write)
        return;
    guarded([&] {
        platform::BusyCursorGuard busy;
        Write(write->key, write->value);
    });
    FocusParent(control);
}
