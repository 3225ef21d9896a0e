/*
 * Builds a settings page as a tab widget over one instrument model and decides which of its parts
 * are shown, enabled and checked for storing. Every-tick reads, showing conditions and
 * stored-value rules are declared while a page is built, and one that names a register the model
 * lacks raises a logic_error at once. Conditions on an every-tick read become bindings that act as
 * values arrive; the others wait in shownAtShow_ until applyShownAtShow asks the instrument. That
 * pass also fills hiddenByVariant_, which the check of stored values consults, so a check made
 * before it leaves out no control.
 */
#include "core/page/DevicePage.h"

#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "core/page/AppContext.h"
#include "core/page/AppHelp.h"
#include "core/page/DialogRegistry.h"
#include "core/page/SavedSettings.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>

using namespace page;

namespace {

// Ctrl+Tab and Ctrl+Shift+Tab go round the tabs shown; Qt's own walk stops
// on hidden ones too.
class ShownTabsWalk : public QObject {
public:
    // The tab widget is the parent as well as the object watched, so the filter lives exactly as
    // long as the tabs_ pointer it uses.
    explicit ShownTabsWalk(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) { tabs->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != tabs_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt usually reports Shift+Tab as Key_Backtab, but it may also arrive as Key_Tab with the
        // Shift modifier; both count as going back.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!tab || !(key->modifiers() & Qt::ControlModifier))
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        const int count = tabs_->count();
        // With no tabs the current index is -1; it is raised to 0, and the loop below then makes
        // no turn.
        const int from = std::max(tabs_->currentIndex(), 0);
        for (int i = 1; i < count; ++i) {
            // Adding count - i instead of subtracting i keeps the remainder from going negative.
            // With 5 tabs, going back from tab 1 tries (1 + 4) % 5 = 0, then (1 + 3) % 5 = 4;
            // going forward tries 2, 3, 4, 0.
            const int next = (from + (back ? count - i : i)) % count;
            if (tabs_->isTabVisible(next) && tabs_->isTabEnabled(next)) {
                tabs_->setCurrentIndex(next);
                break;
            }
        }
        // The key is swallowed even when no other tab can be shown; otherwise Qt's own walk would
        // take it and might stop on a hidden tab.
        return true;
    }

private:
    QTabWidget* tabs_;
};

} // namespace

TDevicePage::TDevicePage(TprNode& node, QWidget* host, int intervalMs) : TprForm(node, host), intervalMs_(intervalMs)
{
    MainTimer = new QTimer(this);
    MainTimer->setObjectName(QStringLiteral("MainTimer"));
    // One start gives one tick: the timer has to be started again for the next, and this
    // constructor does not start it at all.
    MainTimer->setSingleShot(true);
    MainTimer->setInterval(intervalMs_);
    connect(MainTimer, &QTimer::timeout, this, [this] { MainTimerTimer(); });

    pcMain = new QTabWidget(Client());
    pcMain->setObjectName(QStringLiteral("pcMain"));
    auto* layout = new QVBoxLayout(Client());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pcMain);
    // Qt emits currentChanged as soon as the first tab is added, so pcMainChange already runs
    // inside AddTab, before tabs_ holds the new sheet. Nothing on that path may count on finding
    // the sheet there.
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { pcMainChange(); });
    new ShownTabsWalk(pcMain);
}

TDevicePage::~TDevicePage() { MainTimer->stop(); }

// The cast is unchecked, so this may be called only on a page whose node is a TprModel. Reg tests
// the type first and gives null for another node.
TprModel& TDevicePage::Model() const { return static_cast<TprModel&>(Node()); }

TprDevReg* TDevicePage::Reg(const QString& key) const
{
    auto* model = qobject_cast<TprModel*>(&Node());
    return model ? model->Reg(key) : nullptr;
}

// A sheet without a name is called by the number of tabs before it, tsTab0 for the first. The
// returned reference stays valid as more tabs are added, because the vector holds pointers and
// moving them does not move the sheets.
TabSheet& TDevicePage::AddTab(const QString& caption, int helpContext, const char* name)
{
    auto* sheet = new QWidget(pcMain);
    sheet->setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("tsTab%1").arg(tabs_.size()));
    if (helpContext)
        sheet->setProperty("HelpContext", helpContext);
    pcMain->addTab(sheet, caption);
    tabs_.push_back(std::make_unique<TabSheet>(*this, sheet));
    return *tabs_.back();
}

namespace {

// Hands the value of a read made on every tick to the page, or none after
// a failed read.
class TakeBinding : public Binding {
public:
    explicit TakeBinding(std::function<void(const QString*)> take) : Binding(nullptr), take_(std::move(take)) {}
    Update prepare(const QString& value) override
    {
        // The value is captured by copy, since the update may run after the string passed to
        // prepare is gone; the pointer handed to take_ is good only during that call.
        return [this, value] { take_(&value); };
    }
    void fail() override { take_(nullptr); }

private:
    std::function<void(const QString*)> take_;
};

} // namespace

void TDevicePage::EveryTick(const QString& key, std::function<void(const QString* value)> take)
{
    EveryTick(key).read().bindings.push_back(std::make_unique<TakeBinding>(std::move(take)));
}

ReadBuilder TDevicePage::EveryTick(const QString& key)
{
    // A key the model lacks is a mistake in the page's own code, so it raises here, where the read
    // is declared, and not later on a tick.
    if (!Reg(key))
        throw std::logic_error("page " + objectName().toStdString() + " reads register '" + key.toStdString()
                               + "' on every tick, which its model does not have");
    return ReadBuilder(pageReads_.add({key}));
}

// The predicate is called with null when the register did not answer, so it has to decide that
// case itself.
Shown Shown::AtShow(const QString& key, std::function<bool(const QString* value)> when)
{
    Shown shown;
    shown.source_ = Source::AtShow;
    shown.key_ = key;
    shown.byText_ = std::move(when);
    return shown;
}

// The predicate sees only a code that was read; without one the parts are hidden and the predicate
// is not called.
Shown Shown::ByVariant(const QString& key, std::function<bool(qint64 code)> when)
{
    Shown shown;
    shown.source_ = Source::ByVariant;
    shown.key_ = key;
    shown.byCode_ = std::move(when);
    return shown;
}

// The variant is a plain function pointer because its address serves as the key under which one
// show remembers the answer: parts naming the same function share one call.
Shown Shown::ByModel(qint64 (*variant)(TprModel& model), std::function<bool(qint64 code)> when)
{
    Shown shown;
    shown.source_ = Source::ByModel;
    shown.variant_ = variant;
    shown.byCode_ = std::move(when);
    return shown;
}

// The otherwise argument decides for a failed read or a value that is no integer; left empty, the
// parts stay as they last were.
Shown Shown::EveryTick(const QString& key, std::function<bool(qint64 value)> when, std::optional<bool> otherwise)
{
    Shown shown;
    shown.source_ = Source::EveryTick;
    shown.key_ = key;
    shown.byCode_ = std::move(when);
    shown.otherwise_ = otherwise;
    return shown;
}

namespace {

// A tab sheet as a tab, so the tabs keep their indexes; any other part with
// its caption, or the row it stands in with it.
void setPartShown(QWidget* part, bool shown)
{
    if (!part)
        return;
    // QTabWidget keeps its sheets inside an inner stacked widget, so a sheet's tab widget is its
    // grandparent. The indexOf test then tells a real sheet from another widget at that depth.
    auto* tabs = qobject_cast<QTabWidget*>(part->parentWidget() ? part->parentWidget()->parentWidget() : nullptr);
    if (tabs && tabs->indexOf(part) >= 0) {
        tabs->setTabVisible(tabs->indexOf(part), shown);
        return;
    }
    QWidget* parent = part->parentWidget();
    // A control standing in a marked row is shown or hidden with the whole row, so everything else
    // in that row goes with it.
    if (parent && parent->property(kControlRow).toBool()) {
        parent->setVisible(shown);
        return;
    }
    part->setVisible(shown);
    // A caption is recognised by its buddy and only among the part's direct siblings; a label
    // without that link stays visible when the part is hidden.
    if (parent)
        for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == part)
                label->setVisible(shown);
}

void setPartsShown(const std::vector<QPointer<QWidget>>& parts, bool shown)
{
    for (const QPointer<QWidget>& part : parts)
        setPartShown(part, shown);
}

// Shows the parts by the page's every-tick read of a register.
class ShowingBinding : public Binding {
public:
    ShowingBinding(std::vector<QPointer<QWidget>> parts, std::function<bool(qint64)> when,
                   std::optional<bool> otherwise)
        : Binding(nullptr), parts_(std::move(parts)), when_(std::move(when)), otherwise_(otherwise)
    {
    }
    Update prepare(const QString& value) override
    {
        // The text is parsed when the update is prepared and the widgets change only when it runs.
        // Text that is no integer takes the same way as a failed read.
        qint64 n = 0;
        if (!numtext::tryInt64(value, n))
            return [this] { fail(); };
        return [this, n] { setPartsShown(parts_, when_(n)); };
    }
    void fail() override
    {
        if (otherwise_)
            setPartsShown(parts_, *otherwise_);
    }

private:
    std::vector<QPointer<QWidget>> parts_;
    std::function<bool(qint64)> when_;
    std::optional<bool> otherwise_;
};

} // namespace

// Parts are looked up by object name at once, so they must be created before this call; a misspelt
// name raises instead of being ignored. They are held as QPointers, so one deleted later is
// skipped.
void TDevicePage::ShowPart(const QStringList& names, Shown when)
{
    std::vector<QPointer<QWidget>> parts;
    for (const QString& name : names) {
        auto* part = findChild<QWidget*>(name);
        if (!part)
            throw std::logic_error("page " + objectName().toStdString() + " shows part '" + name.toStdString()
                                   + "', which it does not have");
        parts.emplace_back(part);
    }
    if (when.source_ == Shown::Source::ByModel && !when.variant_)
        throw std::logic_error("page " + objectName().toStdString() + " shows parts by no variant");
    if (when.source_ != Shown::Source::ByModel && !Reg(when.key_))
        throw std::logic_error("page " + objectName().toStdString() + " shows parts by register '"
                               + when.key_.toStdString() + "', which its model does not have");
    if (when.source_ != Shown::Source::EveryTick) {
        shownAtShow_.push_back({std::move(parts), std::move(when)});
        return;
    }
    Read* read = pageReads_.find(when.key_);
    // A read the page already makes of this register alone is shared, so the condition costs no
    // further exchange on a tick. A read of several registers, or one with keyNow set, cannot
    // serve, and a new read is added.
    if (!read || read->keys.size() != 1 || read->keyNow)
        read = &EveryTick(when.key_).read();
    read->bindings.push_back(
        std::make_unique<ShowingBinding>(std::move(parts), std::move(when.byCode_), when.otherwise_));
}

void TDevicePage::EnablePart(const QStringList& names, Shown when)
{
    if (when.source_ == Shown::Source::EveryTick)
        throw std::logic_error("page " + objectName().toStdString()
                               + " enables parts by an every-tick read; a read's enables() does that");
    // ShowPart appends exactly one entry for the two kinds of condition that remain after the test
    // above, so the old size is the index of that entry. An every-tick condition would append
    // none, which is why it is refused first.
    const std::size_t before = shownAtShow_.size();
    ShowPart(names, std::move(when));
    shownAtShow_.at(before).enables = true;
}

// What one run of applyShownAtShow has asked so far. An empty optional in a map means asked and
// not answered, which differs from a missing key, so a silent register is not asked again for each
// part that depends on it.
struct TDevicePage::ShowAsking {
    std::map<QString, std::optional<QString>> texts;
    std::map<QString, std::optional<qint64>> variants;
    std::map<qint64 (*)(TprModel&), qint64> codes;
    // The keys still unanswered after their retries, each once.
    QStringList unread;

    void note(const QString& key, bool read)
    {
        if (!read && !unread.contains(key, Qt::CaseInsensitive))
            unread << key;
    }
};

// The first of the pair says whether the part is shown, the second whether a variant that was
// actually told hides it. An unread variant gives false and false: the part is hidden, yet its
// controls keep their say over stored values.
std::pair<bool, bool> TDevicePage::shownAtShow(const Shown& when, ShowAsking& asked)
{
    // What a part shows by tells a firmware or a variant: a lost reply is
    // asked again, as a parameter read is.
    if (when.source_ == Shown::Source::ByModel) {
        auto code = asked.codes.find(when.variant_);
        if (code == asked.codes.end())
            code = asked.codes.emplace(when.variant_, when.variant_(Model())).first;
        const bool shown = when.byCode_(code->second);
        return {shown, !shown};
    }
    if (when.source_ == Shown::Source::ByVariant) {
        auto code = asked.variants.find(when.key_);
        if (code == asked.variants.end())
            code = asked.variants.emplace(when.key_, Model().ReadVariant(when.key_)).first;
        asked.note(when.key_, code->second.has_value());
        // A variant that cannot be told hides nothing of its own: the parts
        // of every variant are left out until a show reads it.
        if (!code->second)
            return {false, false};
        const bool shown = when.byCode_(*code->second);
        return {shown, !shown};
    }
    auto text = asked.texts.find(when.key_);
    if (text == asked.texts.end()) {
        QString value;
        const bool read = Model().ReadParam(when.key_, value);
        text = asked.texts.emplace(when.key_, read ? std::optional(value) : std::nullopt).first;
    }
    asked.note(when.key_, text->second.has_value());
    // A part hidden by a register's text does not count as hidden by variant, so the checks of its
    // controls still apply in ownRefusal.
    return {when.byText_(text->second ? &*text->second : nullptr), false};
}

void TDevicePage::applyShownAtShow()
{
    ShowAsking asked;
    // The list is rebuilt on every pass, since the instrument may answer with another variant than
    // last time.
    hiddenByVariant_.clear();
    for (const ShownPart& p : shownAtShow_) {
        const auto [shown, variantHides] = shownAtShow(p.when, asked);
        // A disabled part is not entered in hiddenByVariant_, so the rules of its controls go on
        // checking stored values.
        if (p.enables) {
            for (const QPointer<QWidget>& part : p.parts)
                if (part)
                    part->setEnabled(shown);
            continue;
        }
        setPartsShown(p.parts, shown);
        if (variantHides)
            hiddenByVariant_.insert(hiddenByVariant_.end(), p.parts.begin(), p.parts.end());
    }
    // The page lacks what those reads decide: it says why.
    for (const QString& key : asked.unread)
        platform::errorBox(nullptr, UnknownVariantText(key));
}

// A rule refuses a value by throwing, and the exception's text becomes the reason. Several rules
// may be added for one register; they run in the order added until one throws.
void TDevicePage::AddStoredRule(const QString& key, StoredRule rule)
{
    if (!Reg(key))
        throw std::logic_error("page " + objectName().toStdString() + " has a rule for register '" + key.toStdString()
                               + "', which its model does not have");
    storedRules_.emplace_back(key, std::move(rule));
}

namespace {

bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

// Visits the bindings of the tabs' declared reads only, not those of the page's every-tick reads,
// and tests nothing about whether a binding writes: the visitor has to look at stores or password
// itself.
void TDevicePage::forEachWriter(const QString& key, const std::function<void(const Binding&)>& visit) const
{
    // A value of several registers is written apart from how it is read,
    // so only the page's own rules speak for those.
    for (const auto& tab : tabs_)
        for (const Read& read : tab->plan().declared()) {
            if (read.keys.size() != 1)
                continue;
            for (const auto& b : read.bindings)
                if (sameKey(read.key(), key))
                    visit(*b);
        }
}

// Reaches only the edits that exist at the time of the call, so it belongs after the tabs are
// filled. An edit with a tooltip of its own keeps it, and a second call does not replace the first
// hint.
void TDevicePage::HintEntries(const QString& hint)
{
    for (TEdit* edit : findChildren<TEdit*>())
        if (!edit->isReadOnly() && edit->toolTip().isEmpty())
            edit->setToolTip(hint);
}

bool TDevicePage::ShowsKey(const QString& key) const
{
    for (const auto& tab : tabs_)
        for (const Read& read : tab->plan().declared())
            if (std::any_of(read.keys.begin(), read.keys.end(), [&key](const QString& k) { return sameKey(k, key); }))
                return true;
    bool written = false;
    forEachWriter(key, [&written](const Binding&) { written = true; });
    if (written)
        return true;
    if (std::any_of(parts_.begin(), parts_.end(), [&key](const auto& part) { return part->showsKey(key); }))
        return true;
    return std::any_of(storedRules_.begin(), storedRules_.end(),
                       [&key](const auto& r) { return sameKey(r.first, key); });
}

// One binding marked as a password is enough, even if others show the same register unmarked.
// Saving a configuration relies on this answer to keep the file readable by its owner only, and
// messages rely on it to hide the value.
bool TDevicePage::IsPasswordKey(const QString& key) const
{
    bool password = false;
    forEachWriter(key, [&password](const Binding& b) { password = password || b.password; });
    return password;
}

// A page that is not a TDevicePage has no bindings to ask, so none of its keys counts as a
// password.
bool page::IsPasswordKey(const QWidget& page, const QString& key)
{
    const auto* device = qobject_cast<const TDevicePage*>(&page);
    return device && device->IsPasswordKey(key);
}

std::optional<QString> TDevicePage::StoredValueRefusal(const QString& key, const QString& value) const
{
    return ownRefusal(key, value);
}

// Bindings are asked first, then the page's parts, then its stored rules; the first to throw ends
// the check and gives the reason. No result means only that nothing objected, which is also the
// answer for a key nobody here knows.
std::optional<QString> TDevicePage::ownRefusal(const QString& key, const QString& value) const
{
    try {
        // Every control that writes the register has its say.
        forEachWriter(key, [this, &value](const Binding& b) {
            // A control inside a part hidden by the variant is left out, because its limits belong
            // to another variant and could refuse a value that is right for this one. A binding
            // without a control is never left out this way.
            const auto hides = [&b](const QPointer<QWidget>& part) {
                return part && b.control() && part->isAncestorOf(b.control());
            };
            if (b.stores && std::none_of(hiddenByVariant_.begin(), hiddenByVariant_.end(), hides))
                b.stores(value);
        });
        for (const auto& part : parts_)
            part->checkStored(key, value);
        for (const auto& [k, rule] : storedRules_)
            if (sameKey(k, key))
                rule(value);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

bool TDevicePage::ProtectedMode()
{
    const AppContext* context = appContext();
    return context && context->ProtectedSettings();
}

void TDevicePage::OwnContextHelp()
{
    // The hook calls back into this page, so the page owns it. Commands other than the context
    // popup return false and are not handled here.
    contextHelp_ = std::make_unique<AppHelpHook>([this](HelpCommand command, int context) {
        if (command != HelpCommand::ContextPopup)
            return false;
        platform::help().showContext(this, context);
        return true;
    });
}

// The tab bar's arrows and wheel go one tab at a time and stop on a hidden
// one too, showing a blank sheet that the tick would poll: the page goes on
// the same way to the next tab shown, or back where it was at the end.
void TDevicePage::PassHiddenTab()
{
    const int index = pcMain->currentIndex();
    if (index < 0 || pcMain->isTabVisible(index)) {
        // Updated only while a shown tab is current (or none is), so on reaching a hidden tab it
        // still tells where the user came from.
        shownTab_ = index;
        return;
    }
    // With tab 2 hidden, an arrow from tab 1 lands on 2, which is above 1, and the page goes on to
    // 3; from tab 3 it also lands on 2, now below 3, and the page goes on to 1.
    const int step = index < shownTab_ ? -1 : 1;
    for (int next = index + step; next >= 0 && next < pcMain->count(); next += step)
        if (pcMain->isTabVisible(next) && pcMain->isTabEnabled(next)) {
            // This emits currentChanged again, so a nested pcMainChange records the new index in
            // shownTab_; the outer call must not overwrite it.
            pcMain->setCurrentIndex(next);
            return;
        }
    // Reached when nothing lies further that way: with the last tab, 4, hidden, an arrow from 3
    // returns to 3. The remembered tab is tested again because it may have been hidden or removed
    // since.
    if (shownTab_ >= 0 && shownTab_ < pcMain->count() && pcMain->isTabVisible(shownTab_))
        pcMain->setCurrentIndex(shownTab_);
}

void TDevicePage::pcMainChange()
{
    PassHiddenTab();
    // Tabs added while the page is still being built must not pull the focus to it, so only a
    // visible tab widget takes it.
    if (pcMain->isVisible())
        pcMain->setFocus();
}

// False covers both a write that never went out and one sent without confirmation; only the second
// leaves a trace in the kept operation.
bool TDevicePage::Write(const QString& key, const QString& text)
{
    TprDevReg* reg = Reg(key);
    // A register the line's protocol cannot carry is not written: nothing
    // goes out, and the press has nothing of it to tell.
    if (!reg || !Model().Carries(reg))
        return false;
    // An instrument may carry out a write whose echo is lost.
    if (operationKept_)
        operationKept_->NoteWritten(key, text);
    // The write is noted before it is sent and confirmed only after it succeeds, so a lost echo
    // leaves an entry that is written but not confirmed. Noting it afterwards would lose the write
    // if the call raised.
    const bool written = Model().WriteReg(reg, text);
    if (written && operationKept_)
        operationKept_->NoteConfirmed(key, text);
    return written;
}

// Makes no exchange with the instrument. An empty string may mean an unknown register as well as
// an empty value.
QString TDevicePage::Cached(const QString& key) const
{
    const TprDevReg* reg = Reg(key);
    return reg ? reg->Value : QString();
}

void TDevicePage::FocusParent(QWidget* control)
{
    if (!control || !control->parentWidget())
        return;
    // The page hands on only a focus it holds: a list closed or disabled
    // while the page is built or the user is in the tree takes nothing.
    const QWidget* focus = control->window()->focusWidget();
    // The control may sit several containers deep, so the walk goes up to the enclosing form; the
    // focus may be anywhere within that form, not just in this control.
    const QWidget* page = control->parentWidget();
    while (page && !qobject_cast<const TprForm*>(page))
        page = page->parentWidget();
    if (!focus || !page || !page->isAncestorOf(focus))
        return;
    control->parentWidget()->setFocus();
}

void TDevicePage::Refuse(TEdit* edit, bool beeps)
{
    // The mark comes before the focus change because setFocus can deliver focus events at once,
    // and their handlers should find the edit already refused.
    edit->SetRefused(true);
    if (beeps)
        platform::beep();
    edit->setFocus();
}

// Handlers are called from Qt's event loop, which exceptions must not cross. Only those derived
// from std::exception are caught and shown; others pass through.
void TDevicePage::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
    }
}

QString TDevicePage::ShownCaption(quint32 address) const
{
    // For caption A, description B and address 16 this gives "A - B (адрес: 16)" with the flag set
    // and "A - B /адрес: 16" without it. Without a description the second form drops the dash as
    // well, giving "A /адрес: 16".
    if (AddressInParentheses)
        return AddressCaption(address);
    QString caption = Node().Caption();
    if (!Node().Description().isEmpty())
        caption += QStringLiteral(" - ") + Node().Description();
    return caption + QStringLiteral(" /адрес: ") + QString::number(address);
}

QString TDevicePage::AddressCaption(quint32 address) const
{
    // The separator stands even without a description.
    return Node().Caption() + QStringLiteral(" - ") + Node().Description() + QStringLiteral(" (адрес: ")
           + QString::number(address) + QStringLiteral(")");
}

// One registry for every family: the dialogs' own units register there.
void TDevicePage::SetDialog(const QString& formClass, DialogFactory factory)
{
    dialogs::Register(formClass, std::move(factory));
}

// Looks in the registry shared by all pages, so a dialog registered by its own unit is found here
// without the page having called SetDialog.
TDevicePage::DialogFactory TDevicePage::Dialog(const QString& formClass) { return dialogs::Find(formClass); }
