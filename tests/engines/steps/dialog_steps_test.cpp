// The dialogs' step language over a host that only records: what each
// failure does to the steps after it, what always runs, when pauses fall,
// how a state register is polled, and the dialog's typed values.

#include "core/dialogs/DialogSteps.h"
#include "core/nodes/prModel.h"
#include "support/TestEnv.h"
#include "synthetic/prSynthetic.h"

#include <QMap>

using namespace dlg;

namespace {

// Writes and reads as "KEY=text" and "KEY?", each stamped with the clock.
class RecordingHost final : public Host {
public:
    TprModel& Node() const override { return model; }
    const dialogs::Context& Opener() const override { return opener; }
    bool Write(const QString& key, const QString& text) override
    {
        log << QStringLiteral("%1=%2@%3").arg(key, text).arg(test::clock().nowMs());
        return !refused.contains(key);
    }
    bool Read(const QString& key, QString& value) override
    {
        log << QStringLiteral("%1?@%2").arg(key).arg(test::clock().nowMs());
        value = answers[key].isEmpty() ? QString() : answers[key].takeFirst();
        return !value.isEmpty();
    }
    QWidget* Control(const QString&) const override { return nullptr; }
    void ShowError(const QString& message) override { shown << message; }
    QString Perform(Verb) override { return {}; }

    mutable TprSynthetic model;
    dialogs::Context opener{model};
    QStringList refused;
    QMap<QString, QStringList> answers; // an empty answer fails the read
    QStringList log;
    QStringList shown;
};

Step Fails(const char* message)
{
    return Act([message](Host&) { return QString::fromUtf8(message); });
}

class DialogSteps : public test::Test {
protected:
    RecordingHost host;
};

struct FailureCase {
    OnFailure onFailure;
    bool secondRuns;
    const char* result;
    QStringList shown;
};

} // namespace

TEST_F(DialogSteps, EachFailureBehaviourDecidesWhatRunsAfterItAndWhatCounts)
{
    const FailureCase cases[] = {
        {OnFailure::Stop, false, "A", {QStringLiteral("A")}},
        {OnFailure::RunOn, true, "A", {QStringLiteral("A")}},
        {OnFailure::Ignore, true, "", {}},
        {OnFailure::Report, true, "", {QStringLiteral("A")}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(int(c.onFailure));
        host.log.clear();
        host.shown.clear();
        Step first = Fails("A");
        first.onFailure = c.onFailure;
        const QString result = dlg::Run(host, {first, Put("B", 1)}, {.show = true});
        EXPECT_EQ(result, QString::fromUtf8(c.result));
        EXPECT_EQ(host.log.size(), c.secondRuns ? 1 : 0);
        EXPECT_EQ(host.shown, c.shown);
    }
}

TEST_F(DialogSteps, AStoppedSequenceRunsOnlyWhatAlwaysRunsAndShowsTheStopFirst)
{
    host.refused = {QStringLiteral("A"), QStringLiteral("C")};
    const QString result =
        dlg::Run(host, {Put("A", 1), Put("B", 2), Put("C", 3).runsAlways().reporting(), Put("D", 4).runsAlways()},
                 {.show = true});
    EXPECT_EQ(result, QStringLiteral("Ошибка записи A"));
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("A=1@0"), QStringLiteral("C=3@0"), QStringLiteral("D=4@0")}));
    EXPECT_EQ(host.shown, (QStringList{QStringLiteral("Ошибка записи A"), QStringLiteral("Ошибка записи C")}));

    // A moment that follows a failed one starts stopped.
    host.log.clear();
    dlg::Run(host, {Put("E", 5), Put("F", 6).runsAlways()}, {.stopped = true});
    EXPECT_EQ(host.log, QStringList{QStringLiteral("F=6@0")});
}

TEST_F(DialogSteps, APauseFollowsItsStepUnlessTheStepStoppedTheSequence)
{
    host.refused = {QStringLiteral("B")};
    dlg::Run(host, {Put("A", 1).then(100), Put("B", 2).then(200).runningOn(), Put("C", 3).then(400),
                    Put("B", 4).then(800), Put("D", 5)});
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("A=1@0"), QStringLiteral("B=2@100"), QStringLiteral("C=3@300"),
                                     QStringLiteral("B=4@700")}));
    EXPECT_EQ(test::clock().nowMs(), 700);
}

TEST_F(DialogSteps, ASequenceFailsAsOneUnderItsOwnMessage)
{
    host.refused = {QStringLiteral("B")};
    const Step pair = Sequence({Put("A", 1), Put("B", 2), Put("C", 3)}).failing(QStringLiteral("Пара не записана"));
    EXPECT_EQ(dlg::Run(host, {pair, Put("D", 4)}), QStringLiteral("Пара не записана"));
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("A=1@0"), QStringLiteral("B=2@0")}));
}

TEST_F(DialogSteps, APollEndsAtTheDoneOrFailedStateOrAfterItsLastPoll)
{
    struct PollCase {
        QStringList answers;
        bool done;
        qint64 endsAt;
        int reads;
    };
    // An empty answer is a read that failed: it only uses up a poll.
    const PollCase cases[] = {
        {{QStringLiteral("0"), QStringLiteral("17")}, true, 500 + 2000, 2},
        {{QString(), QStringLiteral("17")}, true, 500 + 2000, 2},
        {{QStringLiteral("19"), QStringLiteral("17")}, false, 500 + 1000, 1},
        {{}, false, 500 + 3000, 3},
    };
    for (const PollCase& c : cases) {
        SCOPED_TRACE(c.answers.join(QLatin1Char(',')).toStdString());
        host.log.clear();
        host.answers[QStringLiteral("STATE")] = c.answers;
        const qint64 start = test::clock().nowMs();
        const QString result = dlg::Run(host, {Poll("STATE", 500, 3, 1000, QStringLiteral("17"), QStringLiteral("19"))
                                                   .failing(QStringLiteral("Не принято"))});
        EXPECT_EQ(result.isEmpty(), c.done);
        EXPECT_EQ(test::clock().nowMs() - start, c.endsAt);
        EXPECT_EQ(host.log.size(), c.reads);
    }
}

TEST_F(DialogSteps, ValuesAreTypedAndStepsCanBeSkippedByOne)
{
    static constexpr Value<bool> kept{"kept"};
    static constexpr Value<int> delay{"delay", 8};
    EXPECT_EQ(host.values().get(delay), 8);
    dlg::Run(host, {Set(delay, 3), Set(kept, true), Put("A", 1).unless(kept)});
    EXPECT_EQ(host.values().get(delay), 3);
    EXPECT_TRUE(host.log.isEmpty());
    // One name declared with two types is a mistake that is caught.
    EXPECT_THROW(host.values().get(Value<int>{"kept"}), std::logic_error);
}

// Bits changed in the register's last value: cleared or set, the other
// bits kept; nothing written after a read that fails or is no integer.
TEST_F(DialogSteps, BitsAreClearedOrSetInTheRegistersLastValue)
{
    const struct {
        bool set;
        const char* read;
        const char* result;
        QStringList log;
    } cases[] = {
        {true, "4", "", {"F?", "F=5"}},           {true, "5", "", {"F?", "F=5"}},
        {false, "7", "", {"F?", "F=6"}},          {true, "", "Ошибка чтения F", {"F?"}},
        {true, "abc", "Ошибка чтения F", {"F?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        host.log.clear();
        host.answers[QStringLiteral("F")] = {QString::fromLatin1(c.read)};
        const QString result = dlg::Run(host, {c.set ? SetBits("F", 1) : ClearBits("F", 1)}, {});
        EXPECT_EQ(result, QString::fromUtf8(c.result));
        QStringList log;
        for (const QString& entry : host.log)
            log << entry.section(QLatin1Char('@'), 0, 0);
        EXPECT_EQ(log, c.log);
    }
}

// A question asked before steps go out names every write they make: a
// write as the page names its register, a switched state and a step that
// says in words what it does by those words, a sequence by its steps; an
// action of a table's own says nothing unless it says it in words. The
// keys and states a button covers come from the same steps.
TEST_F(DialogSteps, EveryWriteOfTheStepsIsSaidAsTheyWillMakeIt)
{
    host.opener.names.add(QStringLiteral("A"), QStringLiteral("Входы: Фильтр"));
    const SwitchedState compensation{"DIAG",
                                     4,
                                     "EN",
                                     77,
                                     "CMD",
                                     20,
                                     21,
                                     QStringLiteral("Компенсация"),
                                     QStringLiteral("включена"),
                                     QStringLiteral("отключена"),
                                     QStringLiteral("осталась")};
    const Steps steps{Put("A", 1).retried(),
                      SwitchState(compensation, true),
                      Sequence({Put("B", 2), Put("C", 3)}),
                      Sequence({Put("EN", 5), Put("CMD", 23)}).saying(QStringLiteral("Рестарт прибора")),
                      ClearBits("F", 1),
                      ClearBits("G", 1).saying(QStringLiteral("Управление по сети будет отключено (G)"))};
    EXPECT_EQ(WritesOf(host, steps),
              (QStringList{QStringLiteral("Входы: Фильтр (A) = 1"), QStringLiteral("Компенсация будет включена"),
                           QStringLiteral("B = 2"), QStringLiteral("C = 3"), QStringLiteral("Рестарт прибора"),
                           QStringLiteral("Управление по сети будет отключено (G)")}));
    EXPECT_EQ(KeysOf(steps),
              (QStringList{QStringLiteral("A"), QStringLiteral("EN"), QStringLiteral("CMD"), QStringLiteral("B"),
                           QStringLiteral("C"), QStringLiteral("EN"), QStringLiteral("CMD")}));
    ASSERT_EQ(SwitchesOf(steps).size(), 1u);
    EXPECT_STREQ(SwitchesOf(steps).front().statusKey, "DIAG");

    // A write with retries is sent again as a parameter write is until the
    // instrument takes it.
    host.refused = {QStringLiteral("A")};
    EXPECT_EQ(dlg::Run(host, {Put("A", 1).retried()}), QStringLiteral("Ошибка записи A"));
    EXPECT_EQ(host.log.size(), kParamAttempts);
}
