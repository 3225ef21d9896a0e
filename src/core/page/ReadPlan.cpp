/*
 * Runs one tick of register reads and carries each outcome to the bound controls, to published
 * state and to the controls it enables. A run resets the reads' own published states, then takes
 * each read through guard, exchange, conversion, display and enabling. Reads influence one another
 * only through Published, so a guard within the plan has to stand earlier in the order to hold
 * anything back. Conversion errors are caught along the way and become an error display, so the
 * remaining reads still run.
 */
#include "core/page/ReadPlan.h"

#include "core/nodes/prModel.h"
#include "core/registers/NumberText.h"

#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace page {

const std::pair<int, QString>* FirstSetBit(const StatusRule& rule, quint64 word)
{
    // The rule's order decides, not the bit number: with entries for bits 5 and 2, the word 0x24
    // has both set and yields the entry for 5. The range test stands before the shift because
    // shifting a 64-bit word by a negative count or by 64 is undefined. The pointer returned
    // points into rule.bits.
    for (const auto& entry : rule.bits)
        if (entry.first >= 0 && entry.first < 64 && ((word >> entry.first) & 1u))
            return &entry;
    return nullptr;
}

Judge StatusBits(StatusRule rule)
{
    return [rule = std::move(rule)](const QString* value) {
        qint64 word = 0;
        if (!value || !numtext::tryInt64(*value, word))
            return Verdict::ReadOn();
        // A negative value wraps in the cast, so -1 counts as a word with all 64 bits set.
        const auto* hit = FirstSetBit(rule, quint64(word));
        return hit ? Verdict::Shown(hit->second, rule.colour) : Verdict::ReadOn();
    };
}

Judge Unless(std::function<std::optional<QString>(const QString&)> decide)
{
    return [decide = std::move(decide)](const QString* value) {
        if (!value)
            return Verdict::Failed();
        const std::optional<QString> text = decide(*value);
        return text ? Verdict::Shown(*text) : Verdict::ReadOn();
    };
}

Judge SwitchedOff(qint64 off, QString text, Verdict onFailure)
{
    return [off, text = std::move(text), onFailure = std::move(onFailure)](const QString* value) {
        if (!value)
            return onFailure;
        qint64 state = 0;
        // With off = 0, "0" shows the text, while "1" and a text that is no integer both read on;
        // onFailure is for a null value alone.
        return numtext::tryInt64(*value, state) && state == off ? Verdict::Shown(text) : Verdict::ReadOn();
    };
}

void Published::setGood(const QString& value)
{
    state_ = State::Good;
    value_ = value;
    // The one place that fills kept_, which therefore outlasts unread, failed and stopped ticks
    // until forget().
    kept_ = value;
}

void Published::setStopped(Verdict verdict)
{
    state_ = State::Stopped;
    verdict_ = std::move(verdict);
}

namespace {

// Turns a conversion error thrown by the judge into an error verdict; other exceptions pass
// through and end the run.
Verdict judge(const Judge& judge, const QString* value)
{
    try {
        return judge(value);
    } catch (const EConvertError&) {
        return Verdict::Erred();
    }
}

void apply(Read& read, const Verdict& verdict)
{
    for (auto& b : read.bindings) {
        switch (verdict.kind) {
        case Verdict::Kind::Read:
            break;
        case Verdict::Kind::Fail:
            b->fail();
            break;
        case Verdict::Kind::Error:
            b->error();
            break;
        case Verdict::Kind::Leave:
            b->leave();
            break;
        case Verdict::Kind::Text:
            b->showStatus(verdict.text, verdict.colour);
            break;
        }
    }
}

// One callable serves every state in turn, so it must not move anything out of its captures.
template <class F>
void publish(Read& read, F&& set)
{
    set(read.published);
    for (Published* state : read.states)
        set(*state);
    for (Published* state : read.forgetting)
        set(*state);
}

// A read that failed or did not convert: the state that keeps a value only
// while the instrument gives one no longer has it.
void forget(Read& read)
{
    // Needed besides publish(), since setFailed() and setUnconverted() leave kept_ alone. A
    // stopped read doesn't come here, so its kept value stays.
    for (Published* state : read.forgetting)
        state->forget();
}

void enable(const Read& read, QWidget* scope, const QString* value)
{
    qint64 n = 0;
    const bool known = value && numtext::tryInt64(*value, n);
    for (const Enabling& e : read.enables) {
        const std::optional<bool> on = known ? e.when(n) : e.otherwise;
        if (!on)
            continue;
        // The search covers descendants of scope, not scope itself; a null scope or an unknown
        // name changes nothing.
        for (const QString& name : e.controls)
            if (auto* w = scope ? scope->findChild<QWidget*>(name) : nullptr)
                w->setEnabled(*on);
    }
}

bool inUse(const Read& read)
{
    return std::any_of(read.bindings.begin(), read.bindings.end(), [](const auto& b) { return b->InUse(); });
}

void writeBack(Read& read, TprModel& model, const QString& value)
{
    const std::optional<QString> text = read.writeBack(value);
    TprDevReg* reg = text ? model.Reg(read.key()) : nullptr;
    // The cached text changes only after a successful write. The controls still show the value as
    // read, because their updates were prepared from it beforehand.
    if (reg && model.WriteReg(reg, *text))
        reg->Value = *text;
}

// Every control converts the value before any shows it: a value one
// control cannot convert is an error of the read, so none shows it. False
// where the user is in a control of a read whose controls are left alone
// together: nothing that hangs on them moves either.
bool show(Read& read, TprModel& model, const QString& value)
{
    std::vector<Binding::Update> updates;
    updates.reserve(read.bindings.size());
    try {
        for (auto& b : read.bindings)
            updates.push_back(b->show(value));
    } catch (const EConvertError&) {
        // True is returned although the controls show an error: the value was already published as
        // good, so enabling still follows it.
        for (auto& b : read.bindings)
            b->error();
        return true;
    }
    // Tested after the conversion, so a value that doesn't convert shows its error even while the
    // user is in one of the controls.
    if (read.together && inUse(read))
        return false;
    if (read.writeBack)
        writeBack(read, model, value);
    for (const auto& update : updates)
        update();
    return true;
}

} // namespace

// Verdicts travel down a chain: if A is stopped with a text, B guarded by A gets that text, and so
// does C guarded by B. A failed and an unconverted guard look alike to the judge, which gets null
// for both.
Verdict Judged(const Published& guard, const Judge& judge)
{
    switch (guard.state()) {
    case Published::State::Unread:
        return Verdict::ReadOn();
    case Published::State::Stopped:
        return guard.verdict();
    case Published::State::Good:
        // The page:: is required, as the parameter named judge hides the function.
        return page::judge(judge, guard.value());
    case Published::State::Failed:
    case Published::State::Unconverted:
        break;
    }
    return page::judge(judge, nullptr);
}

Read& ReadPlan::add(QStringList keys)
{
    // A deque doesn't move its elements when it grows at the end, so the pointers in order_, the
    // reference returned and guard pointers to a read's published state stay valid as more reads
    // are added.
    Read& read = declared_.emplace_back();
    read.keys = std::move(keys);
    order_.push_back(&read);
    return read;
}

Read& ReadPlan::addStep(std::function<void()> refresh)
{
    Read& read = declared_.emplace_back();
    read.refresh = std::move(refresh);
    order_.push_back(&read);
    return read;
}

// Reads A, B, C ordered by {C, A} run as C, A, B. Each match leaves rest, so a key named twice
// needs two reads. The work is done on copies: if a key is missing, the throw leaves order_ as it
// was.
void ReadPlan::order(const QStringList& keys)
{
    std::vector<Read*> ordered;
    std::vector<Read*> rest = order_;
    for (const QString& key : keys) {
        const auto it = std::find_if(rest.begin(), rest.end(), [&key](const Read* r) {
            return !r->keys.isEmpty() && r->key().compare(key, Qt::CaseInsensitive) == 0;
        });
        if (it == rest.end())
            throw std::logic_error("there is no read of '" + key.toStdString() + "' to put in order");
        ordered.push_back(*it);
        rest.erase(it);
    }
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    order_ = std::move(ordered);
}

Read* ReadPlan::find(const QString& key)
{
    for (Read& r : declared_)
        if (!r.keys.isEmpty() && r.key().compare(key, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

void ReadPlan::run(TprModel& model, QWidget* scope)
{
    // Nothing is known of this tick yet: a guard read later in the order
    // lets the reads before it read.
    for (Read* r : order_)
        r->published.setUnread();
    for (Read* r : order_)
        run(*r, model, scope);
}

// Kept whole: the order of one read (guard, exchange, judge, show) kept in one place.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void ReadPlan::run(Read& read, TprModel& model, QWidget* scope)
{
    // A step returns before the guard test and publishes nothing, so its own state stays unread.
    if (read.refresh) {
        read.refresh();
        return;
    }
    // Neither enabling nor the kept values are touched here: a stopped read learned nothing about
    // its register.
    const auto stop = [&read](const Verdict& verdict) {
        apply(read, verdict);
        publish(read, [&verdict](Published& p) { p.setStopped(verdict); });
    };
    if (read.guard) {
        const Verdict verdict = Judged(*read.guard->source, read.guard->judge);
        if (!verdict.reads()) {
            stop(verdict);
            return;
        }
    }
    if (read.reads == KeyReads::Each) {
        runEach(read, model, scope);
        return;
    }
    QStringList texts;
    bool allRead = true;
    for (int i = 0; i < read.keys.size(); ++i) {
        TprDevReg* reg = model.Reg(i == 0 && read.keyNow ? read.keyNow(model) : read.keys[i]);
        const bool ok = reg && model.ReadReg(reg);
        if (i == 0 && read.firstDecides) {
            // A failed first register reaches this judge as null. If the judge still says read on,
            // the failure is handled below like that of any other register.
            const Verdict verdict = judge(read.firstDecides, ok ? &reg->Value : nullptr);
            if (!verdict.reads()) {
                stop(verdict);
                return;
            }
        }
        if (ok) {
            texts << reg->Value;
            continue;
        }
        // With three keys and the second failing, Every still exchanges the third and
        // UntilFirstFailure does not; both end without a value.
        allRead = false;
        if (read.reads == KeyReads::UntilFirstFailure)
            break;
    }
    if (!allRead) {
        for (auto& b : read.bindings)
            b->fail();
        publish(read, [](Published& p) { p.setFailed(); });
        forget(read);
        enable(read, scope, nullptr);
        return;
    }
    showMade(read, model, scope, [&] { return read.combine ? read.combine(texts) : texts.front(); });
}

// Keeps one entry per key, in key order: if B of A, B, C fails, partial gets A's text, none, C's
// text. It is called even when no register answered, and it must be set.
void ReadPlan::runEach(Read& read, TprModel& model, QWidget* scope)
{
    std::vector<std::optional<QString>> texts;
    texts.reserve(std::size_t(read.keys.size()));
    for (const QString& key : read.keys) {
        TprDevReg* reg = model.Reg(key);
        if (reg && model.ReadReg(reg))
            texts.emplace_back(reg->Value);
        else
            texts.emplace_back(std::nullopt);
    }
    showMade(read, model, scope, [&] { return read.partial(texts); });
}

void ReadPlan::showMade(Read& read, TprModel& model, QWidget* scope, const std::function<QString()>& make)
{
    QString value;
    try {
        value = make();
    } catch (const EConvertError&) {
        // The registers were read but do not make a value together.
        for (auto& b : read.bindings)
            b->error();
        publish(read, [](Published& p) { p.setUnconverted(); });
        forget(read);
        enable(read, scope, nullptr);
        return;
    }
    // Published before the controls are touched, so page state gets the value even when show()
    // leaves the controls alone because the user is in one.
    publish(read, [&value](Published& p) { p.setGood(value); });
    if (show(read, model, value))
        enable(read, scope, &value);
}

} // namespace page
