/*
 * Makes the steps and points of a calibration table as closures that run later against the dialog
 * passed to them. Building a table therefore exchanges nothing with the instrument; registers and
 * edits are read or written only when a step's text or action is called. An action returns an
 * empty string for success and a message for failure, and the guarded commands reach that form
 * through failingUnless. Names are captured as bare pointers in many closures, so they must
 * outlive the table, as string literals do.
 */
#include "core/ui/CalibrationTable.h"

#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/ui/CalibrationDialog.h"

namespace calib {

QString WriteFailure(const QString& key) { return QStringLiteral("Ошибка записи ") + key; }

TextSource Number(qint64 value)
{
    return [text = QString::number(value)](const TCalibrationDialog&) { return text; };
}

TextSource EditText(const char* edit)
{
    return [edit](const TCalibrationDialog& d) { return d.EditText(edit); };
}

TextSource Zero(int decimals)
{
    return [decimals](const TCalibrationDialog&) { return numtext::fixed(0.0, decimals); };
}

// With base 100, groupValue 10 and channel index 2 the word is 112 in group mode and 102
// otherwise.
TextSource ChannelWord(qint64 base, qint64 groupValue)
{
    return [base, groupValue](const TCalibrationDialog& d) {
        return QString::number(base + (d.GroupMode() ? groupValue : 0) + d.ChannelIndex());
    };
}

TextSource OutputWord(qint64 base)
{
    return [base](const TCalibrationDialog& d) { return QString::number(base + d.OutputIndex()); };
}

TextSource ScaledEdit(const char* edit, double factor)
{
    return [edit, factor](const TCalibrationDialog& d) {
        return numtext::general(numtext::toDouble(d.EditText(edit)) * factor);
    };
}

// Returns a changed copy, as failing does, so calls can be chained on a step without altering the
// original.
Step Step::then(int ms) const
{
    Step s = *this;
    s.pauseMs = ms;
    return s;
}

Step Step::failing(const QString& message) const
{
    Step s = *this;
    s.failure = message;
    return s;
}

Step PutText(const char* key, TextSource text)
{
    Step s;
    s.key = QString::fromLatin1(key);
    s.text = std::move(text);
    return s;
}

Step Put(const char* key, qint64 value) { return PutText(key, Number(value)); }

Step Enable(std::uint8_t value) { return Put("CALIBRATIONENABLE", value); }

Step Act(std::function<QString(TCalibrationDialog&)> action)
{
    Step s;
    s.action = std::move(action);
    return s;
}

Step ClearBits(const char* key, quint32 mask)
{
    const QString name = QString::fromLatin1(key);
    return Act([name, mask](TCalibrationDialog& d) {
        QString value;
        qint64 bits = 0;
        if (!d.Read(name, value) || !numtext::tryInt64(value, bits))
            return QStringLiteral("Ошибка чтения ") + name;
        // Clearing mask 4 in 13 writes 9. The mask is widened before it is inverted, so bits above
        // the lower 32 survive; a 32-bit inversion would clear them.
        if (!d.Write(name, QString::number(bits & ~qint64(mask))))
            return WriteFailure(name);
        return QString();
    });
}

Step Prompt(const QString& text)
{
    return Act([text](TCalibrationDialog&) {
        platform::infoBox(nullptr, text);
        return QString();
    });
}

Step Wait(int ms)
{
    return Act([ms](TCalibrationDialog&) {
        platform::sleepMs(ms);
        return QString();
    });
}

Step EnableControl(const char* name)
{
    // A name that matches no control is passed over and the step still succeeds.
    return Act([name](TCalibrationDialog& d) {
        if (auto* w = d.findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(true);
        return QString();
    });
}

namespace {

bool putGuard(TCalibrationDialog& d, const Guard& g)
{
    const bool ok = d.Write(QString::fromLatin1(g.enableKey), QString::number(g.value));
    if (g.pauseMs > 0)
        platform::sleepMs(g.pauseMs);
    return ok;
}

bool putCommand(TCalibrationDialog& d, const Guard& g, int command)
{
    return d.Write(QString::fromLatin1(g.commandKey), QString::number(command));
}

// An unreadable state counts as not done, so Calibrate then fails while Decalibrate succeeds.
bool calibrated(TCalibrationDialog& d, const char* state)
{
    QString value;
    return d.Read(QString::fromLatin1(state), value) && value == QLatin1String(kDoneState);
}

// Turns a yes-or-no test into a step. The failure text must not be empty, because an empty result
// means success.
Step failingUnless(std::function<bool(TCalibrationDialog&)> done, const QString& failure)
{
    return Act([done = std::move(done), failure](TCalibrationDialog& d) { return done(d) ? QString() : failure; });
}

} // namespace

Step Decalibrate(const Guard& guard, const char* state, int command, const QString& failure)
{
    return failingUnless(
        [guard, state, command](TCalibrationDialog& d) {
            QString value;
            // A state that cannot be read may be done: it is cleared all the same.
            if (!d.Read(QString::fromLatin1(state), value) || value == QLatin1String(kDoneState)) {
                putGuard(d, guard);
                putCommand(d, guard, command);
            }
            return !calibrated(d, state);
        },
        failure);
}

Step PreCalibrate(const Guard& guard, int command, const QString& failure)
{
    // The command is not sent when the guard write fails, unlike in Calibrate, which sends it
    // regardless and judges by the state alone.
    return failingUnless(
        [guard, command](TCalibrationDialog& d) { return putGuard(d, guard) && putCommand(d, guard, command); },
        failure);
}

Step Calibrate(const Guard& guard, const char* state, int command, const QString& failure)
{
    return failingUnless(
        [guard, state, command](TCalibrationDialog& d) {
            putGuard(d, guard);
            putCommand(d, guard, command);
            return calibrated(d, state);
        },
        failure);
}

Step WriteCalValue(const Guard& guard, TextSource text, const QString& failure)
{
    return failingUnless(
        [guard, text = std::move(text)](TCalibrationDialog& d) {
            return putGuard(d, guard) && d.Write(QString::fromLatin1(guard.valueKey), text(d));
        },
        failure);
}

namespace {

// The state read a second apart after the first wait; unreadable or other
// texts only use up a poll.
bool polledDone(TCalibrationDialog& d, const char* state, int firstWaitMs)
{
    // Each poll sleeps before it reads. With a first wait of 2000 ms the first read comes after
    // 3000 ms and the sixth and last after 8000 ms, plus the time of the exchanges.
    platform::sleepMs(firstWaitMs);
    for (int poll = 0; poll < kStatePolls; ++poll) {
        platform::sleepMs(kStatePollMs);
        QString value;
        if (!d.Read(QString::fromLatin1(state), value))
            continue;
        if (value == QLatin1String(kDoneState))
            return true;
        if (value == QLatin1String(kFailedState))
            return false;
    }
    return false;
}

bool polledCalibrate(TCalibrationDialog& d, const Guard& g, const char* state, int command, int firstWaitMs)
{
    return putGuard(d, g) && putCommand(d, g, command) && polledDone(d, state, firstWaitMs);
}

} // namespace

Step PolledCalibrate(const Guard& guard, const char* state, int command, int firstWaitMs, const QString& failure)
{
    return failingUnless(
        [guard, state, command, firstWaitMs](TCalibrationDialog& d) {
            return polledCalibrate(d, guard, state, command, firstWaitMs);
        },
        failure);
}

Step PolledWriteCalValue(const Guard& guard, TextSource text, const char* state, int command, int firstWaitMs,
                         const QString& failure)
{
    return failingUnless(
        [guard, text = std::move(text), state, command, firstWaitMs](TCalibrationDialog& d) {
            // The reference goes first because the command must follow the guard directly; written
            // between them, it would separate the two. If it fails, neither is sent.
            return d.Write(QString::fromLatin1(guard.valueKey), text(d))
                   && polledCalibrate(d, guard, state, command, firstWaitMs);
        },
        failure);
}

bool Range::contains(const QString& text) const
{
    double value = 0;
    if (!numtext::tryDouble(text, value))
        return false;
    // The instrument holds the reference in single precision.
    const double v = numtext::single(value);
    // Rounding matters at the bounds: 0.1 as a float is slightly above 0.1 as a double, so an
    // unrounded 0.1 would fall below a low bound of 0.1f.
    return low <= v && v <= high;
}

// On selection the caller's steps run first, then the enable value, then the trim step as typed at
// that moment.
Point OutputPoint(const QString& item, const char* led, std::uint8_t enable, int up, int down, int store,
                  std::vector<Step> before)
{
    Point p;
    p.item = item;
    p.kind = Kind::Output;
    p.setup = std::move(before);
    p.setup.push_back(Enable(enable));
    p.setup.push_back(PutText("CLBU", EditText("edCLBUdelta")));
    p.led = led;
    p.up = up;
    p.down = down;
    p.store = store;
    return p;
}

// Here the reference is written to CLBU before the enable value, the reverse of OutputPoint. A
// null edit leaves that write out. The enable value is kept in the point as well, to be written
// again before the command.
Point InputPoint(const QString& item, const char* led, std::vector<Step> before, const char* edit, Range range,
                 std::uint8_t enable, int command)
{
    Point p;
    p.item = item;
    p.kind = Kind::Input;
    p.setup = std::move(before);
    if (edit)
        p.setup.push_back(PutText("CLBU", EditText(edit)));
    p.setup.push_back(Enable(enable));
    p.led = led;
    p.edit = edit;
    p.range = range;
    p.enable = enable;
    p.command = command;
    return p;
}

} // namespace calib
