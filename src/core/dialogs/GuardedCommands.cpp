/*
 * Builds the steps that calibrate behind an unlock value, then a command or a reference, then
 * usually a look at the point's state register. Each function only composes a Step; nothing
 * reaches the instrument until a dialog runs it through its Host. They differ in what decides
 * success: the writes, one read of the state, or a poll.
 */
#include "core/dialogs/GuardedCommands.h"

#include "core/platform/Platform.h"

namespace calib {

namespace {

// The unlock value's pause follows its write whatever the outcome.
Step PutUnlock(const Unlock& g)
{
    // A Put with then() would skip its pause when its failure stops the sequence, so the write and
    // the sleep share one action. The copy of g keeps only key pointers, which must outlive the
    // step.
    return Act([g](dlg::Host& host) {
        const bool ok = host.Write(QString::fromLatin1(g.enableKey), QString::number(g.value));
        if (g.pauseMs > 0)
            platform::sleepMs(g.pauseMs);
        return ok ? QString() : WriteFailure(QString::fromLatin1(g.enableKey));
    });
}

Step PutCommand(const Unlock& g, int command) { return Put(g.commandKey, command); }

bool stateDone(dlg::Host& host, const char* state)
{
    QString value;
    return host.Read(QString::fromLatin1(state), value) && value == QLatin1String(kDoneState);
}

// Fails unless the state reads done.
Step StateDone(const char* state)
{
    return Act([state](dlg::Host& host) {
        return stateDone(host, state) ? QString() : QStringLiteral("Ошибка ") + QString::fromLatin1(state);
    });
}

Step PollState(const char* state, int firstWaitMs)
{
    return dlg::Poll(state, firstWaitMs, kStatePolls, kStatePollMs, QString::fromLatin1(kDoneState),
                     QString::fromLatin1(kFailedState));
}

} // namespace

Step Decalibrate(const Unlock& unlock, const char* state, int command, const QString& failure)
{
    return Act([unlock, state, command, failure](dlg::Host& host) {
        QString value;
        // A state that cannot be read may be done: it is cleared all the same.
        if (!host.Read(QString::fromLatin1(state), value) || value == QLatin1String(kDoneState))
            dlg::Run(host, {PutUnlock(unlock).ignoring(), PutCommand(unlock, command).ignoring()});
        // A state that cannot be read here counts as cleared; only one that still reads 17 is a
        // failure.
        return stateDone(host, state) ? failure : QString();
    });
}

Step PreCalibrate(const Unlock& unlock, int command, const QString& failure)
{
    return dlg::Sequence({PutUnlock(unlock), PutCommand(unlock, command)}).failing(failure);
}

Step Calibrate(const Unlock& unlock, const char* state, int command, const QString& failure)
{
    // Both write results are ignored because the single read of the state, made without a wait,
    // decides the outcome.
    return dlg::Sequence({PutUnlock(unlock).ignoring(), PutCommand(unlock, command).ignoring(), StateDone(state)})
        .failing(failure);
}

Step WriteCalValue(const Unlock& unlock, Text text, const QString& failure)
{
    return dlg::Sequence({PutUnlock(unlock), PutText(unlock.valueKey, std::move(text))}).failing(failure);
}

Step PolledCalibrate(const Unlock& unlock, const char* state, int command, int firstWaitMs, const QString& failure)
{
    return dlg::Sequence({PutUnlock(unlock), PutCommand(unlock, command), PollState(state, firstWaitMs)})
        .failing(failure);
}

Step PolledWriteCalValue(const Unlock& unlock, Text text, const char* state, int command, int firstWaitMs,
                         const QString& failure)
{
    // The reference goes first so that nothing comes between the unlock value and the command that
    // must follow it directly.
    return dlg::Sequence({PutText(unlock.valueKey, std::move(text)), PutUnlock(unlock), PutCommand(unlock, command),
                          PollState(state, firstWaitMs)})
        .failing(failure);
}

} // namespace calib
