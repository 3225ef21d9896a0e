// The options of a declared control: what the builder of each kind says
// about the control a read has placed (PageDeclaration.h), and the options
// of a button. Each option a kind has not does not compile; what C++ cannot
// tell apart throws when the page is made.

#include "core/page/PageDeclaration.h"

#include "core/page/DevicePage.h"
#include "core/registers/Globals.h"
#include "core/widgets/CellNames.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace page {

namespace {

std::logic_error mistake(const std::string& text) { return std::logic_error(text); }

// Falls back on "(none)" for a binding without a control, so that an error text can be built for
// it too.
std::string nameOf(const Binding& b) { return b.control() ? b.control()->objectName().toStdString() : "(none)"; }

// A masked entry shows its text in clear while the reveal box is ticked,
// and whatever the page says in place of a value ("Н/Д", "Ошибка"), which
// is no secret.
void mask(QLineEdit* edit, const QCheckBox* reveal)
{
    const bool plain = reveal->isChecked() || edit->text() == rsNoData || edit->text() == rsError;
    // The two page texts are compared whole. When "Ошибка" gives way to a value, textChanged runs
    // this again and the entry is masked once more.
    edit->setEchoMode(plain ? QLineEdit::Normal : QLineEdit::Password);
}

// A narrow list's items drop down in full.
void dropDownInFull(QComboBox* box)
{
    // The width comes from the items the box holds at this moment: a widest item of 120 and a
    // frame of 1 give 122. After the items change it has to be called again.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 2 * box->view()->frameWidth());
}

} // namespace

// The shared options return self(), the derived kind, so a chain can go on with options only that
// kind has.
template <class Self>
Self& ControlDecl<Self>::help(int context)
{
    control()->setProperty("HelpContext", context);
    return self();
}

template <class Self>
Self& ControlDecl<Self>::tag(int tag)
{
    control()->setProperty("Tag", tag);
    return self();
}

template <class Self>
Self& ControlDecl<Self>::toolTip(const QString& text)
{
    control()->setToolTip(text);
    return self();
}

// The row's owner is looked up by object name at once, so it must already stand in the tab's
// layout when this option is called.
template <class Self>
Self& ControlDecl<Self>::beside(const char* rowOwner)
{
    if (!tab().layout().placeAfter(QString::fromLatin1(rowOwner), control()))
        throw mistake(control()->objectName().toStdString() + " is to stand beside " + rowOwner
                      + ", which the tab does not have");
    return self();
}

template <class Self>
Self& ControlDecl<Self>::labelName(const char* name)
{
    QLabel* caption = tab().layout().caption(control());
    if (!caption)
        throw mistake(control()->objectName().toStdString() + " has no caption to name " + name);
    caption->setObjectName(QString::fromLatin1(name));
    return self();
}

template <class Self>
Self& ControlDecl<Self>::fixedWidth(int pixels)
{
    control()->setFixedWidth(pixels);
    return self();
}

template <class Self>
Self& ControlDecl<Self>::minimumWidth(int pixels)
{
    control()->setMinimumWidth(pixels);
    return self();
}

// The label is named after its control, so "edU" gets "edUUnit", and page code can find it by that
// name.
template <class Self>
Self& ControlDecl<Self>::unit(const QString& text)
{
    auto* label = new QLabel(text, tab().sheet());
    label->setObjectName(control()->objectName() + QStringLiteral("Unit"));
    if (!tab().layout().placeAfter(control()->objectName(), label)) {
        // The sheet already owns the label as its child, so without the delete it would stay there
        // in no row after the throw.
        delete label;
        throw mistake(control()->objectName().toStdString() + " stands in no row to put its unit in");
    }
    return self();
}

// Returns the caption's handle instead of the declaration, so it ends the control's chain of
// options.
template <class Self>
CaptionHandle ControlDecl<Self>::caption()
{
    QLabel* label = tab().layout().caption(control());
    if (!label)
        throw mistake(control()->objectName().toStdString() + " has no caption of its own to set");
    return CaptionHandle(label);
}

// The policy goes to the binding, not to the widget. The base depends on the template argument,
// hence this-> before its members.
template <class Self>
Self& FocusDecl<Self>::focus(Focus policy)
{
    this->binding_->setFocus(policy);
    return this->self();
}

// The order of options counts: a stores() called after this one would give the binding a rule
// again.
template <class Self>
Self& FocusDecl<Self>::disabled()
{
    this->control()->setEnabled(false);
    // Shown only: it writes nothing, so it holds no rule for the register.
    this->binding_->stores = nullptr;
    return this->self();
}

// The member templates are defined in this source file, so each kind that uses them must be
// instantiated here. A kind left out compiles elsewhere but does not link.
template class ControlDecl<DisplayDecl>;
template class ControlDecl<EntryDecl>;
template class ControlDecl<AddressDecl>;
template class ControlDecl<ChoiceDecl>;
template class ControlDecl<FunctionBitDecl>;
template class ControlDecl<SwitchDecl>;
template class ControlDecl<IndicatorDecl>;
template class ControlDecl<LabelDecl>;
template class ControlDecl<BoundDecl>;
template class FocusDecl<DisplayDecl>;
template class FocusDecl<EntryDecl>;
template class FocusDecl<ChoiceDecl>;
template class FocusDecl<FunctionBitDecl>;
template class FocusDecl<SwitchDecl>;

DisplayDecl& DisplayDecl::maxLength(int n)
{
    // The cast is not checked: it relies on the read having placed a TEdit for this kind.
    static_cast<TEdit*>(control())->SetMaxLength(n);
    return *this;
}

DisplayDecl& DisplayDecl::inWindowText()
{
    static_cast<DisplayBinding*>(binding_)->setValueColour(clWindowText);
    return *this;
}

// TDevicePage::addressEnter asks this only after the address was written. On false the model keeps
// its old address and the caption stays; with no function set, each successful write moves the
// model.
AddressDecl& AddressDecl::movesOnlyWhen(std::function<bool()> moves)
{
    static_cast<AddressBinding*>(binding_)->moves = std::move(moves);
    return *this;
}

EntryDecl& EntryDecl::maxLength(int n)
{
    static_cast<TEdit*>(control())->SetMaxLength(n);
    return *this;
}

AddressDecl& AddressDecl::maxLength(int n)
{
    static_cast<TEdit*>(control())->SetMaxLength(n);
    return *this;
}

EntryDecl& EntryDecl::masked()
{
    auto* edit = static_cast<TEdit*>(control());
    // The one mark of a password: its value is never shown in a message,
    // and a file that holds it is its owner's alone.
    binding_->password = true;
    QCheckBox* reveal = tab().layout().revealBox(tab().addMasked(), edit);
    // Tab leads from the entries to the box that reveals them.
    QWidget::setTabOrder(edit, reveal);
    // The signals below come only on a change, so the state at the start has to be set by hand.
    mask(edit, reveal);
    // The edit is the context object of both connections, so they end with it.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, reveal] { mask(edit, reveal); });
    QObject::connect(reveal, &QCheckBox::toggled, edit, [edit, reveal] { mask(edit, reveal); });
    return *this;
}

// TDevicePage::inputEnter puts the trimmed text back into the edit before its checks: " 12 " is
// shown, checked and written as "12".
EntryDecl& EntryDecl::trimmed()
{
    static_cast<DisplayBinding&>(binding()).trims = true;
    return *this;
}

// The entry is still refused and not written; only the flag handed to Refuse changes. An exception
// from the write itself ends in the same place, so it is silent too.
EntryDecl& EntryDecl::refusedSilently()
{
    static_cast<DisplayBinding&>(binding()).refusesSilently = true;
    return *this;
}

EntryDecl& EntryDecl::stores(StoredRule rule)
{
    binding_->stores = std::move(rule);
    return *this;
}

// Runs after the entry's write and before the focus leaves. A refused entry, or one whose range
// source gives no range, does not reach it. A second call replaces the first.
EntryDecl& EntryDecl::followedBy(FollowUp followUp)
{
    binding_->followUp = std::move(followUp);
    return *this;
}

// The action takes the place of the page's own Write and gets the text as typed, after the code
// page check and, where a range is declared, the number and range checks.
EntryDecl& EntryDecl::writes(write::Action way)
{
    binding_->setWrite(std::move(way));
    return *this;
}

EntryDecl& EntryDecl::writes(write::Parts way)
{
    // The whole part goes to the first key and the fraction to the second, so the order of the
    // keys in the read matters.
    if (read_->keys.size() != 2)
        throw mistake("entry " + nameOf(*binding_) + " writes parts of a value of two registers, not of "
                      + key().toStdString());
    binding_->setWrite(way);
    return *this;
}

// The text is turned into a 64-bit integer and back, so the register gets the number's decimal
// form and not the characters typed.
EntryDecl& EntryDecl::writes(write::AsInteger way)
{
    binding_->setWrite(way);
    return *this;
}

// The number is rounded to single precision before it is made text again, so what is written may
// differ from what was typed.
EntryDecl& EntryDecl::writes(write::AsSingle way)
{
    binding_->setWrite(way);
    return *this;
}

ChoiceDecl& ChoiceDecl::onlyWhenDiffers()
{
    static_cast<ChoiceBinding*>(binding_)->setOnlyWhenDiffers(true);
    return *this;
}

// Hooks add up instead of replacing each other: three calls with a, b and c run a, then b, then c.
// If an earlier one throws, the later ones do not run.
ChoiceDecl& ChoiceDecl::onChanged(std::function<void(int)> hook)
{
    auto& hooks = static_cast<ChoiceBinding*>(binding_)->onChanged;
    if (!hooks) {
        hooks = std::move(hook);
        return *this;
    }
    // The old function is moved into the capture before the new one is assigned, so the wrapper
    // calls its predecessor and not itself.
    hooks = [before = std::move(hooks), hook = std::move(hook)](int index) {
        before(index);
        hook(index);
    };
    return *this;
}

// For item sources that do not care who moved the list: the MovedBy argument is dropped here.
ChoiceDecl& ChoiceDecl::itemsFollow(const char* listName, std::function<std::optional<QStringList>(int)> items,
                                    FollowedItems how)
{
    return itemsFollow(
        listName, [items = std::move(items)](int index, MovedBy) { return items(index); }, how);
}

ChoiceDecl& ChoiceDecl::itemsFollow(const char* listName, std::function<std::optional<QStringList>(int, MovedBy)> items,
                                    FollowedItems how)
{
    QPointer<TDevicePage> p(&tab().page());
    const QString name = QString::fromLatin1(listName);
    // The hook is stored in the very binding this points to, so a plain pointer serves where the
    // page needs a guarded one.
    const auto* own = static_cast<const ChoiceBinding*>(binding_);
    // The other list is sought by name at each call, so it may be declared later than this one. If
    // it or the page is gone, the items are not even asked for.
    return onChanged([p, own, name, items = std::move(items), how](int index) {
        auto* list = p ? p->findChild<QComboBox*>(name) : nullptr;
        // movedByUser is set only while TDevicePage::choiceChosen runs the hooks; at other times
        // the move counts as a read's.
        const MovedBy by = own->movedByUser ? MovedBy::User : MovedBy::Read;
        const std::optional<QStringList> texts = list ? items(index, by) : std::nullopt;
        if (!texts)
            return;
        list->setUpdatesEnabled(false);
        if (how == FollowedItems::Rebuilt) {
            // Taken before clear(), which loses it. With three new items position 1 is kept, while
            // position 3 becomes -1, no choice.
            const int position = list->currentIndex();
            list->clear();
            list->addItems(*texts);
            list->setCurrentIndex(position < list->count() ? position : -1);
        } else {
            // Texts are replaced in place, so the selection stays. Items beyond the new texts
            // remain: three texts for a list of five rename items 0 to 2 and leave 3 and 4.
            for (int i = 0; i < texts->size(); ++i) {
                if (i < list->count())
                    list->setItemText(i, texts->at(i));
                else
                    list->addItem(texts->at(i));
            }
        }
        list->setUpdatesEnabled(true);
    });
}

ChoiceDecl& ChoiceDecl::everyShow(AtShow what)
{
    QPointer<QComboBox> list(static_cast<QComboBox*>(control()));
    // Without an item source only the selection is cleared at each show; the items stay.
    if (!what.items) {
        atShow([list] {
            if (list)
                list->setCurrentIndex(-1);
        });
        return *this;
    }
    TDevicePage* p = &tab().page();
    // Whether the list is disabled for want of items, so that items given
    // later enable it again, and a list declared disabled stays so.
    auto emptied = std::make_shared<bool>(false);
    // The flag is shared because a std::function may be copied, and the copies must agree on who
    // disabled the list.
    atShow([list, p, emptied, items = std::move(what.items)] {
        if (!list)
            return;
        const std::optional<QStringList> texts = items(p->Model());
        list->setUpdatesEnabled(false);
        list->clear();
        if (texts)
            list->addItems(*texts);
        // Qt selects the first item when an empty box is filled, which would look like a value
        // read.
        list->setCurrentIndex(-1);
        list->setUpdatesEnabled(true);
        // Only a missing list disables the box; one that is given but empty leaves it enabled. A
        // box already disabled does not set the flag, so later items do not enable it.
        if (!texts && list->isEnabled()) {
            list->setEnabled(false);
            *emptied = true;
        } else if (texts && *emptied) {
            list->setEnabled(true);
            *emptied = false;
        }
        // This policy is the mark narrow() leaves; the drop-down is measured again for the new
        // items.
        if (list->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon)
            dropDownInFull(list);
    });
    return *this;
}

ChoiceDecl& ChoiceDecl::visibleItems(int count)
{
    static_cast<QComboBox*>(control())->setMaxVisibleItems(count);
    return *this;
}

ChoiceDecl& ChoiceDecl::narrow(int characters)
{
    auto* box = static_cast<QComboBox*>(control());
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(characters);
    dropDownInFull(box);
    return *this;
}

// Only ever raises the minimum: 80 with a hint of 120 becomes 120, while 150 stays. The hint is
// that of the present items, so fill the list first.
ChoiceDecl& ChoiceDecl::whole()
{
    auto* box = static_cast<QComboBox*>(control());
    box->setMinimumWidth(std::max(box->minimumWidth(), box->sizeHint().width()));
    return *this;
}

// TDevicePage::choiceChosen waits this long after the write, under the busy cursor, and also when
// the choice was dropped or not confirmed. Zero means no wait.
ChoiceDecl& ChoiceDecl::extraPause(int ms)
{
    binding_->extraPauseMs = ms;
    return *this;
}

// With an empty cached value the choice is not written, yet the pause and the onChanged hooks
// still follow.
ChoiceDecl& ChoiceDecl::afterGoodRead()
{
    binding_->afterGoodRead = true;
    return *this;
}

ChoiceDecl& ChoiceDecl::stores(StoredRule rule)
{
    binding_->stores = std::move(rule);
    return *this;
}

// The action gets the chosen value as decimal text, not the index. Its result counts as the
// write's: on true the cached value may be updated.
ChoiceDecl& ChoiceDecl::writes(write::Action way)
{
    binding_->setWrite(std::move(way));
    return *this;
}

// TDevicePage::choiceChosen returns at once for such a list, so the onChanged hooks do not run on
// the user's choice either.
ChoiceDecl& ChoiceDecl::writes(write::Nothing way)
{
    binding_->setWrite(way);
    // It writes nothing, so it holds no rule for the register.
    binding_->stores = nullptr;
    return *this;
}

ChoiceDecl& ChoiceDecl::captionsFollow(const QStringList& labels, CaptionsBinding::Texts texts)
{
    auto* list = static_cast<TComboBox*>(control());
    QList<QWidget*> found;
    // All labels are found before the bindings are touched, so a wrong name throws with the read
    // unchanged.
    for (const QString& name : labels) {
        auto* l = tab().sheet()->findChild<QLabel*>(name);
        if (!l)
            throw mistake(list->objectName().toStdString() + " is to caption " + name.toStdString()
                          + ", which the tab does not have");
        found << l;
    }
    // Before the list, whose options still follow.
    auto& bindings = read_->bindings;
    const auto at = std::find_if(bindings.begin(), bindings.end(),
                                 [this](const std::unique_ptr<Binding>& b) { return b.get() == binding_; });
    // The insertion moves only the owning pointers, not the bindings, so binding_ stays valid.
    bindings.insert(at, std::make_unique<CaptionsBinding>(list, std::move(found), std::move(texts)));
    return *this;
}

// Relies on captionsFollow having put its binding directly before the list's; a list that stands
// first has none before it.
CaptionsBinding& ChoiceDecl::followingCaptions() const
{
    auto& bindings = read_->bindings;
    const auto at = std::find_if(bindings.begin(), bindings.end(),
                                 [this](const std::unique_ptr<Binding>& b) { return b.get() == binding_; });
    auto* captions = at == bindings.begin() ? nullptr : dynamic_cast<CaptionsBinding*>(std::prev(at)->get());
    if (!captions)
        throw mistake(nameOf(*binding_) + " has no captions to follow it");
    return *captions;
}

// Has to come after captionsFollow in the chain, or it throws.
ChoiceDecl& ChoiceDecl::captionsOnFailure(CaptionsAfterFailure shown)
{
    followingCaptions().afterFailure = std::move(shown);
    return *this;
}

// Runs only where the click flips the bit, and even if that write was not confirmed. The Click and
// State ways return before it.
FunctionBitDecl& FunctionBitDecl::followedBy(FollowUp followUp)
{
    binding_->followUp = std::move(followUp);
    return *this;
}

// The flipping write does not look at the tick: it inverts the bit in the cached value, so bit 2
// of 5 gives 1 whichever way the box shows it.
FunctionBitDecl& FunctionBitDecl::tickedWhenClear()
{
    static_cast<FunctionBitBinding*>(binding_)->setInverted(true);
    return *this;
}

FunctionBitDecl& FunctionBitDecl::writes(write::State way)
{
    // The box then writes the whole register, no longer carrying its other bits.
    binding_->stores = EitherCode(way.on, way.off);
    binding_->setWrite(way);
    return *this;
}

// The action replaces the bit's write whole and runs even when the register has no cached value.
// Busy cursor and focus are left to it.
FunctionBitDecl& FunctionBitDecl::writes(write::Click way)
{
    binding_->setWrite(std::move(way));
    return *this;
}

// A box ticked by more values than its two codes says the instrument holds
// those values too: a file may carry any of them, as a saved one does.
SwitchDecl& SwitchDecl::ticked(Ticked rule)
{
    auto* b = static_cast<SwitchBinding*>(binding_);
    b->setTicked(rule);
    // Either branch replaces the rule held so far, so stores() or readOnly() must come after
    // ticked() to have the last word.
    if (rule == Ticked::OnCode)
        b->stores = EitherCode(b->onCode(), b->offCode());
    else
        b->stores = {};
    return *this;
}

SwitchDecl& SwitchDecl::stores(StoredRule rule)
{
    binding_->stores = std::move(rule);
    return *this;
}

SwitchDecl& SwitchDecl::readOnly()
{
    auto* box = static_cast<TCheckBox*>(binding_->control());
    box->SetReadOnly(true);
    // Cuts every connection from the box's click to the page, so it works only on those made
    // before this call.
    QObject::disconnect(box, &QCheckBox::clicked, &tab().page(), nullptr);
    // It writes nothing, so it holds no rule for the register.
    binding_->stores = nullptr;
    return *this;
}

// ---------------------------------------------------------------- buttons

ButtonDecl& ButtonDecl::help(int context)
{
    button_->setProperty("HelpContext", context);
    return *this;
}

ButtonDecl& ButtonDecl::tag(int tag)
{
    button_->setProperty("Tag", tag);
    return *this;
}

ButtonDecl& ButtonDecl::glyph(QStyle::StandardPixmap icon, int width)
{
    // The caption must be saved as the hint before the text is cleared. The hint then names the
    // button to the operator, as KnownAs falls back on it.
    if (button_->toolTip().isEmpty())
        button_->setToolTip(button_->text());
    button_->setText(QString());
    // A screen reader says what the caption said, and of which row: a tab
    // may hold one such button a row.
    NameCell(button_, button_->property(kRowCaption).toString(), button_->toolTip());
    button_->setIcon(button_->style()->standardIcon(icon));
    button_->setFixedWidth(width);
    return *this;
}

// TDevicePage::buttonClicked reports the key of the press's last write as the silencing one, so
// the action must write that command last. An action that throws or writes nothing reports none.
ButtonDecl& ButtonDecl::silencesInstrument()
{
    button_->setProperty(kSilencesInstrument, true);
    return *this;
}

ButtonDecl& ButtonDecl::disabled()
{
    button_->setEnabled(false);
    return *this;
}

// The focus leaves only after the action has ended without an exception; after an error it stays
// where it was.
ButtonDecl& ButtonDecl::leavesFocus()
{
    *leavesFocus_ = true;
    return *this;
}

} // namespace page
