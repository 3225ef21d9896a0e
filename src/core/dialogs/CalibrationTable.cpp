/*
 * Supplies the parts a calibration dialog's table is put together from: texts worked out from the
 * dialog's controls, steps that write registers or check the instrument's answer, and builders
 * that join these into points. Building a table sends nothing: the texts and steps made here are
 * closures that get the host when they run, so they follow the operator's choice at that moment.
 * Such a step reports by the text it returns, empty for success and a message for failure. A
 * commanded take depends on its order: enable value, pause, command, pause, status, command read
 * back. ControlsOf walks the finished table and gathers the controls its steps reach.
 */
#include "core/dialogs/CalibrationTable.h"

#include "core/registers/NumberText.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace calib {

namespace {

const QString kEnableKey = QStringLiteral("CALIBRATIONENABLE");
const QString kCommandKey = QStringLiteral("CALIBRATIONCOMMAND");

// Time the instrument takes to carry out a store or take a point.
constexpr int kTakeMs = 2000;
// Between the enable value and the command of an input point.
constexpr int kEnableSettleMs = 500;
// The instrument's calibration-error flag in its status word.
constexpr quint32 kCale = 0x2000;

} // namespace

QString WriteFailure(const QString& key) { return QStringLiteral("Ошибка записи ") + key; }

// A negative index counts as channel 0, so mode words never fall below their base and ChannelBit
// never shifts by a negative count.
int ChannelIndex(const dlg::Host& host) { return std::max(host.ListIndex("cbChannel"), 0); }

QString ChannelText(const dlg::Host& host) { return host.ListText("cbChannel"); }

bool GroupMode(const dlg::Host& host) { return host.ListIndex("cbCalType") == 1; }

int OutputIndex(const dlg::Host& host)
{
    // The item's data holds the output's number from 1, so data 3 gives index 2. A missing combo
    // box and an item without a number both end as 0, the first output.
    const auto* out = qobject_cast<const QComboBox*>(host.Control(QStringLiteral("cbOut")));
    const int number = out ? out->currentData().toInt() : 0;
    return number > 0 ? number - 1 : 0;
}

Text ChannelWord(qint64 base, qint64 groupValue)
{
    // Only the two numbers are captured; mode and channel are read at each call. With base 10 and
    // groupValue 4, channel index 2 gives "12", or "16" in group mode.
    return [base, groupValue](const dlg::Host& host) {
        return QString::number(base + (GroupMode(host) ? groupValue : 0) + ChannelIndex(host));
    };
}

Text InputWord(qint64 base, qint64 groupValue)
{
    return [base, groupValue](const dlg::Host& host) {
        // Item "4" of the list "1", "2", "4" adds 3 here, where its index would add 2. An item
        // that is no number converts to 0 and is raised to the same offset as input 1.
        const qint64 number = ChannelText(host).toLongLong();
        return QString::number(base + (GroupMode(host) ? groupValue : 0) + std::max<qint64>(number - 1, 0));
    };
}

Text OutputWord(qint64 base)
{
    return [base](const dlg::Host& host) { return QString::number(base + OutputIndex(host)); };
}

Text ChannelBit()
{
    // Index 0 gives "1" and index 3 gives "8".
    return [](const dlg::Host& host) { return QString::number(qint64(1) << ChannelIndex(host)); };
}

Step SelectInputs(const char* groupKey, const char* maskKey)
{
    const QString group = QString::fromLatin1(groupKey);
    const QString mask = QString::fromLatin1(maskKey);
    return Act([group, mask](dlg::Host& host) {
        const bool all = GroupMode(host);
        // The other mode's register is zeroed first, and a failure there returns before the new
        // selection is written. With channel index 2 in individual mode, the group register gets
        // "0" and then the mask register gets "4".
        const QString cleared = all ? mask : group;
        if (!host.Write(cleared, QStringLiteral("0")))
            return WriteFailure(cleared);
        const QString armed = all ? group : mask;
        if (!host.Write(armed, all ? ChannelText(host) : ChannelBit()(host)))
            return WriteFailure(armed);
        return QString();
    });
}

Step FlagClear(Flag flag)
{
    // The closure owns the flag's texts, but the key stays a bare pointer, so it must outlive the
    // step, as a string literal does.
    return Act([flag = std::move(flag)](dlg::Host& host) {
        QString value;
        quint32 status = 0;
        if (!host.Read(QString::fromLatin1(flag.key), value))
            return flag.unread;
        if (!numtext::tryStatusWord(value, status))
            return flag.malformed;
        // One matching bit is enough to fail: a mask of 0x6000 refuses a status of 0x2000.
        return status & flag.bit ? flag.set : QString();
    });
}

Flag Flag::saying(QString setText) const
{
    Flag f = *this;
    f.set = std::move(setText);
    return f;
}

Flag CaleFlag(quint32 mask, const char* key)
{
    return {key, mask, QStringLiteral("Настройка не проведена - ошибка чтения DIAGNOSTICS!"),
            QStringLiteral("Настройка не проведена - ошибка преобразования DIAGNOSTICS!"),
            QStringLiteral("Настройка не проведена - ошибка CALE!")};
}

Step StatusClear() { return FlagClear(CaleFlag(kCale)); }

Step CommandReset()
{
    // The register is read once, with no polling, so the step belongs after a wait long enough for
    // the instrument to have cleared it.
    return Act([](dlg::Host& host) {
        QString value;
        qint64 command = 0;
        if (!host.Read(kCommandKey, value))
            return QStringLiteral("Настройка не проведена - ошибка чтения CALIBRATIONCOMMAND!");
        if (!numtext::tryInt64(value, command))
            return QStringLiteral("Настройка не проведена - ошибка преобразования CALIBRATIONCOMMAND!");
        if (command != 0)
            return QStringLiteral("Настройка не проведена - ошибка сброса CALIBRATIONCOMMAND!");
        return QString();
    });
}

Steps ResetOnClose() { return {Enable(0), Command(0)}; }

bool Range::contains(const QString& text) const
{
    // Only the operator types a reference or a step: no exponent.
    double value = 0;
    if (!numtext::tryEntryDouble(text, value))
        return false;
    // The instrument holds the reference in single precision.
    const double v = numtext::single(value);
    // The bounds are floats, so the typed value must be rounded the same way to meet them. As a
    // double, 0.1 lies just below 0.1f and would miss a lower bound of 0.1.
    return low <= v && v <= high;
}

const Taken* Point::taken() const
{
    // Both kinds derive from Taken, so either pointer converts to it. The result points into the
    // variant and holds only while the point keeps that kind; for a trimmed point it is null.
    if (const auto* c = std::get_if<Commanded>(&kind))
        return c;
    return std::get_if<Sequenced>(&kind);
}

Steps Commanded::take() const
{
    return {Enable(enable).then(kEnableSettleMs), Command(command).then(kTakeMs), StatusClear(), CommandReset()};
}

// Unlike a commanded take, a store does not read the command back; its status alone decides.
Steps StoreSteps(int command) { return {Command(command), Wait(kTakeMs), StatusClear()}; }

Steps StoreSteps(int command, int settleMs, const Flag& completion)
{
    return {Command(command), Wait(settleMs), FlagClear(completion)};
}

Point OutputPoint(const QString& item, const char* led, std::uint32_t enable, int up, int down, int store, Steps before)
{
    return OutputPoint(item, led, enable, up, down, StoreSteps(store), std::move(before));
}

Point OutputPoint(const QString& item, const char* led, std::uint32_t enable, int up, int down, Steps store,
                  Steps before, StepRule step)
{
    // The step follows the enable value here, whereas an input point writes its reference before
    // it.
    before.push_back(Enable(enable));
    before.push_back(PutText("CLBU", StepText("edCLBUdelta", step.onChoice)));
    Trimmed trimmed{up, down, std::move(store)};
    // Only onChoice went into the choice above; the whole rule is kept because onExit is needed
    // later, when the step edit is left.
    trimmed.step = step;
    return TrimmedPoint(item, led, std::move(before), std::move(trimmed));
}

QString StepWrite::textOf(const QString& text) const
{
    // The order matters: scale, raise to the minimum, then cut. With factor 10 and minimum 1,
    // "0.05" becomes 0.5 and is written as 1; "2.55" truncated is written as 25. A fractional
    // minimum is cut as well.
    float value = static_cast<float>(numtext::toDouble(text)) * factor;
    if (minimum && value < *minimum)
        value = *minimum;
    if (truncated)
        return QString::number(static_cast<qint64>(value));
    return numtext::general(static_cast<double>(value));
}

Text StepText(const char* edit, StepWrite how)
{
    // A rule that changes nothing passes the text on as typed, without a round trip through a
    // number that could alter its digits.
    if (!how.truncated && how.factor == 1.0f && !how.minimum)
        return EditText(edit);
    // The edit is named beside the closure because a lookup inside the closure cannot be seen by
    // the walk that gathers controls.
    return {[edit, how](const dlg::Host& host) { return how.textOf(host.EditText(edit)); },
            {dlg::Named<QLineEdit>(edit)}};
}

Point TrimmedPoint(const QString& item, const char* led, Steps choice, Trimmed trimmed)
{
    Point p;
    p.item = item;
    p.led = led;
    p.choice = std::move(choice);
    p.kind = std::move(trimmed);
    return p;
}

Point InputPoint(const QString& item, const char* led, Steps before, const char* edit, std::optional<Range> range,
                 std::uint32_t enable, int command)
{
    Point p;
    p.item = item;
    p.led = led;
    p.choice = std::move(before);
    // A point without a reference, such as a zero, passes a null edit and writes nothing to CLBU.
    if (edit)
        p.choice.push_back(PutText("CLBU", EditText(edit)));
    p.choice.push_back(Enable(enable));
    Commanded c;
    c.reference = {edit, range};
    c.enable = enable;
    c.command = command;
    p.kind = c;
    return p;
}

Point InputPoint(const QString& item, const char* led, Steps before, const char* edit, Range range,
                 std::uint32_t enable, int command)
{
    // The explicit optional selects the other overload; passing the plain Range would make this
    // function call itself without end.
    return InputPoint(item, led, std::move(before), edit, std::optional<Range>(range), enable, command);
}

Point SequencePoint(const QString& item, const char* led, Steps steps, const char* button)
{
    Point p;
    p.item = item;
    p.led = led;
    Sequenced s;
    s.button = button;
    s.steps = std::move(steps);
    p.kind = std::move(s);
    return p;
}

Point PromptedPoint(const QString& item, const char* led, Steps choice, const QString& prompt, ReferenceEdit reference,
                    Steps take)
{
    Point p = SequencePoint(item, led, std::move(take));
    p.choice = std::move(choice);
    // SequencePoint has just set this kind, so the get cannot throw. The prompt is kept apart from
    // the steps so that it can be asked before them.
    auto& sequenced = std::get<Sequenced>(p.kind);
    sequenced.prompt = {Prompt(prompt)};
    sequenced.reference = reference;
    return p;
}

Group ColdJunctionGroup()
{
    return {QString(),
            {{"edCJC", numtext::fixed(20.0, 1), QStringLiteral("°C")}},
            {"bbCal", QStringLiteral("Настроить"), true}};
}

void AddUniversalInputs(Table& t, int decimals)
{
    // Displays and readings pair up by control name, so a name changed in one list must change in
    // the other. Both are appended, which leaves the table's earlier rows in place.
    t.displays.insert(t.displays.end(), {{"edInputValue", QStringLiteral("Измеренное значение:")},
                                         {"edInputmV", QStringLiteral("Напряжение, мВ:")},
                                         {"edInputOhm", QStringLiteral("Сопротивление, Ом:")},
                                         {"edInputmA", QStringLiteral("Входной ток, мА:")}});
    t.readings.insert(t.readings.end(), {{"INPUTVALUE", "edInputValue", decimals},
                                         {"INPUTMV", "edInputmV", decimals},
                                         {"INPUTOHM", "edInputOhm", decimals},
                                         {"INPUTMA", "edInputmA", decimals}});
}

BracketEnd Addition::handlersEnd() const { return BracketEnd::LowerThenPause; }

BracketEnd Addition::entriesEnd() const { return BracketEnd::LowerThenPause; }

// A default QSize is invalid rather than zero by zero, and so stands for no size given.
QSize Addition::clientSize() const { return {}; }

int Addition::modeAtStart() const { return 0; }

QString Addition::lampsHeading() const { return QStringLiteral("Настройка проведена:"); }

Steps Addition::channelChanged() const { return {}; }

Steps Addition::refreshed() const { return {}; }

Steps Addition::idleTake() const { return {}; }

bool Addition::takenByItsButton(const Point& /*point*/) const { return false; }

std::optional<Note> Addition::noteBeside(const Point& /*point*/) const { return std::nullopt; }

const Trim* Addition::secondTrim() const { return nullptr; }

QStringList Addition::rereads(int /*group*/) const { return {}; }

bool Addition::stepNeedsPoint() const { return false; }

bool Addition::completeAtShow(Table& /*table*/, dlg::Host& /*host*/) const { return false; }

bool Addition::closingFailureShown() const { return false; }

std::vector<dlg::NamedControl> ControlsOf(const Table& t)
{
    // Nothing is filtered out: an edit that several points use appears once for each of them.
    std::vector<dlg::NamedControl> controls;
    const auto add = [&controls](const std::vector<dlg::NamedControl>& more) {
        controls.insert(controls.end(), more.begin(), more.end());
    };
    const auto addSteps = [&add](const Steps& steps) { add(dlg::ControlsOf(steps)); };
    for (const Point& p : t.points) {
        addSteps(p.choice);
        if (const Trimmed* trimmed = p.trimmed())
            addSteps(trimmed->store);
        if (const Taken* taken = p.taken())
            addSteps(taken->prompt);
        // A commanded point stores no step list, so its steps are built here just to be inspected.
        if (const auto* commanded = std::get_if<Commanded>(&p.kind))
            addSteps(commanded->take());
        if (const auto* sequenced = std::get_if<Sequenced>(&p.kind))
            addSteps(sequenced->steps);
    }
    for (const Steps* moment : {&t.moments.opening, &t.moments.taken, &t.moments.stored, &t.moments.closing})
        addSteps(*moment);
    if (t.closer) {
        addSteps(t.closer->required);
        addSteps(t.closer->steps);
    }
    if (t.trim)
        add(t.trim->onExit.reads());
    // The hooks are asked once here, so steps that a later call returns with other controls would
    // not be covered by this list.
    if (t.addition) {
        addSteps(t.addition->channelChanged());
        addSteps(t.addition->refreshed());
        addSteps(t.addition->idleTake());
        if (const Trim* second = t.addition->secondTrim())
            add(second->onExit.reads());
    }
    return controls;
}

Trim UnitlessTrim(Range stepRange)
{
    // The control names, the title and the initial step of "1" stay those of the default trim.
    Trim t;
    t.stepEdit.unit.clear();
    t.upHint = QStringLiteral("Увеличить значение");
    t.downHint = QStringLiteral("Уменьшить значение");
    t.stepRange = stepRange;
    return t;
}

} // namespace calib
