// The pieces a model's check table is built of (CheckTable.h): the usual
// lists, buttons and set-up values, and the steps behind the commands and
// boxes that write a word the instrument reported.

#include "core/dialogs/CheckTable.h"

#include "core/nodes/prModel.h"
#include "core/page/SavedSettings.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

#include <QCheckBox>
#include <cmath>

namespace check {

// Records in the dialog's values whether the written defaults are to stay. FormClose reads that
// flag: when set, it releases the forced and saved registers except the unlanded ones, so closing
// does not undo the defaults.
Step KeepDefaults(bool kept)
{
    return Act([kept](dlg::Host& host) {
        host.values().set(kDefaultsKept, kept);
        // The flag is set even where the dialog has no such button.
        if (QWidget* button = host.Control(QStringLiteral("bbSetDefaultValues")))
            button->setEnabled(!kept);
        return QString();
    });
}

// Writes 1 or 0 to the toggle's register, then makes the box show the state asked for, which is
// not one read back.
Step SetToggle(const Toggle& toggle, bool on)
{
    const Step box = Act([toggle, on](dlg::Host& host) {
        // Setting the state from code emits no clicked signal, so a handler of the operator's
        // click does not run and write again.
        if (auto* b = qobject_cast<QCheckBox*>(host.Control(QString::fromLatin1(toggle.name))))
            b->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        return QString();
    });
    return dlg::Sequence({Put(toggle.key, on ? 1 : 0).ignoring(), box});
}

// The key list is built once, when the step is made. What could not be given back is shown to the
// operator and also fails the step through the returned text.
Step GiveBackNow(const std::vector<const char*>& keys)
{
    return Act([named = KeyList(keys)](dlg::Host& host) {
        const Unrestored left = host.GiveBackNow(named);
        if (left.isEmpty())
            return QString();
        ReportUnrestored(left, RemainsIn(QStringLiteral("значения поверки")));
        return QStringLiteral("Не удалось восстановить значения параметров");
    });
}

// A caption "ABC - module" gives "Поверка ABC"; one without " - " is taken whole.
QString CheckCaption(const TprModel& model)
{
    // The tree's text is the model's name, then " - " and what it is.
    return QStringLiteral("Поверка ") + model.Caption().section(QStringLiteral(" - "), 0, 0);
}

// The position in the list is itself the value written to SENSORTYPE, so the order of the items
// matters: the first one writes 0.
Choice SensorChoice(const QStringList& items)
{
    Choice c{"cbSensor", QStringLiteral("Тип датчика:"), items, "SENSORTYPE", {}, false, true, {}};
    c.chosen = [](int index) { return Steps{PutText("SENSORTYPE", Number(index))}; };
    return c;
}

// The list counts from 1 but the register from 0: choosing "3" writes 2.
Choice SubrangeChoice(int count)
{
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers << QString::number(i);
    Choice c{"cbSubrange", QStringLiteral("Поддиапазон:"), numbers, "SUBRANGE", {}, false, false, {}};
    c.chosen = [](int index) { return Steps{PutText("SUBRANGE", Number(index))}; };
    return c;
}

// Maps the input linearly from the scale onto the output span. With bounds 0 and 100, a span of 4
// to 20 and an input of 25 the result is 0.25 * 16 + 4 = 8. The input is not held to the scale:
// 125 gives 24.
QString ExpectedOutput(std::optional<long double> x, const QString& low, const QString& high,
                       const std::optional<std::pair<double, double>>& span, int decimals, bool singleBounds)
{
    // Tested first, so that a bound with no text shows as missing data and not as an error.
    if (low.isEmpty() || high.isEmpty())
        return rsNoData;
    double lo = 0;
    double hi = 0;
    // The span is absent when WorkOutOutput finds no output type chosen, or one beyond the table's
    // spans.
    if (!span || !x || !numtext::tryDouble(low, lo) || !numtext::tryDouble(high, hi))
        return rsError;
    // Rounded before the bounds are compared, so two that differ only beyond single precision
    // count as equal.
    if (singleBounds) {
        lo = numtext::single(lo);
        hi = numtext::single(hi);
    }
    // Equal bounds would divide by zero. A reversed scale is allowed: from 100 to 0, an input of
    // 25 gives 0.75 of the span.
    if (lo == hi)
        return rsError;
    const long double from = lo;
    const long double to = hi;
    const long double output =
        (*x - from) / (to - from) * (static_cast<long double>(span->second) - span->first) + span->first;
    // A NaN equals nothing, itself included, so the test for equal bounds would let it through.
    if (!std::isfinite(output))
        return rsError;
    return numtext::fixed(static_cast<double>(output), decimals);
}

// Keeps its own copy of the steps and lists their writes only when the question is asked, from the
// host as it then is.
std::function<QString(const dlg::Host&)> DefaultsQuestion(const Steps& steps)
{
    return [steps](const dlg::Host& host) {
        return QStringLiteral("В прибор будут записаны значения по умолчанию:\r\n")
               + dlg::WritesOf(host, steps).join(QStringLiteral("\r\n")) + QStringLiteral("\r\nЗаписать?");
    };
}

Button DefaultsButton(Steps steps)
{
    Button b{"bbSetDefaultValues", QStringLiteral("Восстановить значения по умолчанию"), std::move(steps)};
    // Taken from the button's steps, since the parameter has been moved from.
    b.question = DefaultsQuestion(b.steps);
    return b;
}

Button FactoryButton(Steps steps)
{
    Button b = DefaultsButton(std::move(steps));
    // Added after the question took its copy of the steps, and placed last so that the flag
    // follows the writes.
    b.steps.push_back(KeepDefaults(true));
    b.operatorsChoice = false;
    b.keepsDefaults = true;
    return b;
}

namespace {

// The word of the register's last read; none when that read failed.
std::optional<quint32> CachedWord(const dlg::Host& host, const char* key)
{
    quint32 word = 0;
    // No word is kept apart from a word of 0, which would mean that every bit is clear.
    if (!numtext::tryStatusWord(host.Cached(QString::fromLatin1(key)), word))
        return std::nullopt;
    return word;
}

// Fails while the register's last read left no word: what the instrument
// holds is not known, so nothing is commanded.
Step WordKnown(const char* key)
{
    return Act([key](dlg::Host& host) {
        return CachedWord(host, key) ? QString() : QStringLiteral("Не прочитан ") + QString::fromLatin1(key);
    });
}

} // namespace

dlg::SwitchedState StateOf(const CommandBox& c)
{
    const QString key = QString::fromLatin1(c.statusKey);
    dlg::SwitchedState state{c.statusKey,
                             c.bit,
                             "CALIBRATIONENABLE",
                             c.unlock,
                             "CALIBRATIONCOMMAND",
                             c.whenClear,
                             c.whenSet,
                             QStringLiteral("%1, бит %2").arg(key).arg(c.bit),
                             QStringLiteral("установлен"),
                             QStringLiteral("сброшен"),
                             QStringLiteral("остался")};
    // Called last, on the filled state, so the box's own wording can replace the general texts
    // above.
    if (c.named)
        c.named(state);
    return state;
}

// Only the pointer is kept, so the prefix must outlive the function, as a string literal does. The
// prefix "X" with tag 3 gives "X3".
std::function<QString(int tag)> ByTag(const char* prefix)
{
    return [prefix](int tag) { return QString::fromLatin1(prefix) + QString::number(tag); };
}

// The command follows the bit last read from the instrument, not the tick on the box: with a word
// of 8 and bit 3 the bit is set, so whenSet is sent.
Steps CommandBoxSteps(const CommandBox& c)
{
    const dlg::Text command = [c](const dlg::Host& host) {
        const bool set = (CachedWord(host, c.statusKey).value_or(0) >> c.bit) & 1u;
        return QString::number(set ? c.whenSet : c.whenClear);
    };
    // What the box switches is the check's set-up: closing switches it back.
    const Step noted = Act([c](dlg::Host& host) {
        // Noted ahead of the writes, while the cached word still tells the state before the
        // switch.
        host.NoteSwitched(StateOf(c), (CachedWord(host, c.statusKey).value_or(0) >> c.bit) & 1u);
        return QString();
    });
    // WordKnown comes first because the steps after it take an unread word as 0. The unlock
    // precedes the command it enables.
    return {dlg::Sequence(
        {WordKnown(c.statusKey), noted, Put("CALIBRATIONENABLE", c.unlock), PutText("CALIBRATIONCOMMAND", command)})};
}

// Sends the command even when the unlock failed, and notes the pair as not given back unless both
// writes succeeded.
Step CommandGivenBack(const char* enableKey, qint64 unlock, const char* commandKey, int command, const QString& caption)
{
    const QString enable = QString::fromLatin1(enableKey);
    const QString key = QString::fromLatin1(commandKey);
    return Act([enable, unlock, key, command, caption](dlg::Host& host) {
        const auto refused = [&host] { return host.Node().LastWrite() == WriteOutcome::Refused; };
        const bool unlocked = dlg::WriteRetried(host, enable, QString::number(unlock));
        // Asked before the command is written, as LastWrite tells only of the latest write.
        const bool unlockRefused = !unlocked && refused();
        const bool sent = dlg::WriteRetried(host, key, QString::number(command));
        if (unlocked && sent)
            return QString();
        const QString value = QString::number(command);
        // The command certainly did not go in, or went in locked.
        const bool known = unlockRefused || (!sent && refused());
        dlg::NoteNotGivenBack(host,
                              caption.isEmpty() ? host.Opener().names.named(key, value)
                                                : caption + QStringLiteral(" (") + key + QStringLiteral(") = ") + value,
                              known);
        // A failed unlock is the one named, even if the command failed too.
        return QStringLiteral("Ошибка записи ") + (unlocked ? key : enable);
    });
}

// Keeps the word as text for CommandGivenBackIf. A failed read does not fail the step; it leaves
// the slot empty, replacing whatever was there.
Step KeepStatusWord(const char* key, const dlg::Value<QString>& slot)
{
    return Act([key = QString::fromLatin1(key), slot](dlg::Host& host) {
        QString value;
        quint32 word = 0;
        if (!host.ReadRetried(key, value) || !numtext::tryStatusWord(value, word))
            value.clear();
        host.values().set(slot, value);
        return QString();
    });
}

// Sends the command only if the kept word had the bit in the state wasSet: a word of 4 with bit 2
// and wasSet true sends it. An empty slot sends nothing. The bit must lie within 0 to 31, as it is
// not checked here.
Step CommandGivenBackIf(const dlg::Value<QString>& slot, int bit, bool wasSet, const char* enableKey, qint64 unlock,
                        const char* commandKey, int command, const QString& caption)
{
    const Step back = CommandGivenBack(enableKey, unlock, commandKey, command, caption);
    return Act([slot, bit, wasSet, back](dlg::Host& host) {
        quint32 word = 0;
        if (!numtext::tryStatusWord(host.values().get(slot), word) || bool((word >> bit) & 1u) != wasSet)
            return QString();
        dlg::Run(host, {back});
        // CommandGivenBack has already noted its own failure, so none is returned here.
        return QString();
    });
}

Steps BitBoxSteps(const BitBoxes& boxes, const QString& box, int bit)
{
    // Shifting a 32-bit mask by 32 or more, or by a negative count, is undefined.
    if (bit < 0 || bit >= 32)
        return {};
    if (boxes.freshRead)
        return {Act([key = boxes.key, box, mask = quint32(1) << bit](dlg::Host& host) {
            // The box is looked up when the step runs; one that is not found counts as clear.
            const auto* b = qobject_cast<const QCheckBox*>(host.Control(box));
            const Step change = b && b->isChecked() ? dlg::SetBits(key, mask) : dlg::ClearBits(key, mask);
            dlg::Run(host, {change}, {.show = true});
            return QString();
        })};
    const dlg::Text word = [boxes, box, bit](const dlg::Host& host) {
        const quint32 mask = quint32(1) << bit;
        const quint32 held = CachedWord(host, boxes.key).value_or(0);
        // Inverts the bit whatever the box shows: 5 with bit 0 becomes 4.
        if (boxes.flips)
            return QString::number(held ^ mask);
        const auto* b = qobject_cast<const QCheckBox*>(host.Control(box));
        // The other bits stay as last read: 5 with bit 1 ticked becomes 7.
        return QString::number((held & ~mask) | (b && b->isChecked() ? mask : 0));
    };
    // Without a known word, the 0 taken in its place would clear the register's other bits.
    return {dlg::Sequence({WordKnown(boxes.key), PutText(boxes.key, word)})};
}

// Gathers the controls named by the opening and closing steps and by the buttons' steps. Other
// panels add nothing, and a control named twice is listed twice.
std::vector<dlg::NamedControl> ControlsOf(const Table& t)
{
    std::vector<dlg::NamedControl> controls;
    const auto addSteps = [&controls](const Steps& steps) {
        const std::vector<dlg::NamedControl> more = dlg::ControlsOf(steps);
        controls.insert(controls.end(), more.begin(), more.end());
    };
    addSteps(t.moments.opening);
    addSteps(t.moments.closing);
    for (const Panel& panel : t.panels)
        if (const auto* buttons = std::get_if<Buttons>(&panel))
            for (const Button& b : buttons->buttons) {
                addSteps(b.required);
                addSteps(b.steps);
            }
    return controls;
}

} // namespace check
