// The loop-back test of the discrete modules against a simulated module
// whose outputs are wired to its inputs: its log and pauses, the lamps of
// the channels that disagree, a stop, a silent module, and the page that
// nothing else reaches while the test runs.

#include "app/PageFixture.h"

#include "core/platform/Platform.h"
#include "core/widgets/Lightchk.h"
#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/LoopBackTest.h"
#include "devices/discrete/prBrensa420.h"
#include "sim/SimDiscrete.h"

#include <QAction>
#include <QCursor>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTreeWidget>

using namespace discrete;

namespace {

const QString kStarted = QStringLiteral("Тест запущен.");
const QString kSetupOk = QStringLiteral("Установка режимов... Завершено успешно.");
const QString kIndicationOk = QStringLiteral("Тест индикации... Завершено.");
const QString kInOutOk = QStringLiteral("Тест входов-выходов... Завершено успешно.");
const QString kEnded = QStringLiteral("Тест закончен. ");
const QString kEndedWithErrors = QStringLiteral("Тест закончен. Были обнаружены ошибки!");
const QString kStopped = QStringLiteral("Тест остановлен пользователем!");

// How many busy cursors are up, whichever service shows them.
int cursorDepth()
{
    if (const auto* plain = dynamic_cast<const platform::PlainBusyCursor*>(&platform::busyCursor()))
        return plain->depth;
    return QApplication::overrideCursor() ? 1 : 0;
}

} // namespace

class DiscreteLoopBack : public PageTest {
protected:
    void openModule(int code, std::span<const RegDef> registers)
    {
        open(code, registers, true);
        showTab(TBrensa420Form::tabTest);
    }
    void open420() { openModule(TprBrensa420::kTypeCode, TprBrensa420::Registers()); }
    void run()
    {
        device->received.clear();
        control<QPushButton>("bbTest")->click();
    }
    QStringList log() const { return control<QPlainTextEdit>("mTest")->toPlainText().split(QLatin1Char('\n')); }
    // The channels whose error lamp is on.
    QList<int> lit(int channels) const
    {
        QList<int> on;
        for (int n = 1; n <= channels; ++n)
            if (control<TLightCheck>(QStringLiteral("lcErr%1").arg(n).toLatin1().constData())->State()
                == TLightCheck::cbChecked)
                on << n;
        return on;
    }
    void expectIdle()
    {
        EXPECT_TRUE(control<QPushButton>("bbTest")->isEnabled());
        EXPECT_FALSE(control<QPushButton>("bbStop")->isEnabled());
        EXPECT_FALSE(form->LongOperationRunning());
        EXPECT_EQ(cursorDepth(), 0);
        EXPECT_EQ(get("DIGOUTPUT"), 0);
    }
};

// Each fixed pause of the test, with the log line it falls in.
TEST_F(DiscreteLoopBack, AWiredModulePassesStageByStageWithItsPauses)
{
    open420();
    QStringList pauses;
    test::clock().onSleep = [&](qint64 ms) {
        if (ms == kIndicationPauseMs || ms == kPatternPauseMs) {
            pauses << QStringLiteral("%1 %2").arg(ms).arg(log().last());
            // The test holds the page: no tick runs, the stop is live.
            EXPECT_FALSE(form->MainTimer->isActive());
            EXPECT_TRUE(control<QPushButton>("bbStop")->isEnabled());
            EXPECT_FALSE(control<QPushButton>("bbTest")->isEnabled());
        }
    };
    run();
    test::clock().onSleep = nullptr;
    EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk, kInOutOk, kEnded}));
    const QString inOut = QStringLiteral("Тест входов-выходов... ");
    QStringList expected{QStringLiteral("5000 Тест индикации... ")};
    for (int i = 0; i < 6; ++i)
        expected << QStringLiteral("500 ") + inOut;
    EXPECT_EQ(pauses, expected);
    // Set-up in its order, the output functions of revision 17, both
    // indication codes, the five patterns, and the outputs back to 0.
    QStringList writes;
    for (const QString& r : requests(0))
        if (r.contains(QLatin1Char('=')))
            writes << r;
    EXPECT_EQ(writes, (QStringList{"NETWDT=0", "DIGOUTPUT=0", "FILTER1=0", "FILTER2=0", "FILTER3=0", "FILTER4=0",
                                   "INPUTLOGIC=0", "OUTDIGFUNC1=1", "OUTDIGFUNC2=1", "OUTDIGFUNC3=1", "OUTDIGFUNC4=1",
                                   "ICON1=2", "ICON2=0", "ICON1=8", "ICON2=4", "DIGOUTPUT=0", "DIGOUTPUT=1",
                                   "DIGOUTPUT=2", "DIGOUTPUT=4", "DIGOUTPUT=8", "DIGOUTPUT=0"}));
    EXPECT_TRUE(lit(4).isEmpty());
    expectIdle();
    EXPECT_TRUE(form->MainTimer->isActive() || !form->isVisible());
}

TEST_F(DiscreteLoopBack, ChannelsThatDisagreeLightTheirLampsAndASecondRunStartsClean)
{
    open420();
    const struct {
        std::int64_t unwired;
        std::int64_t above;
        QList<int> lamps;
    } cases[] = {
        {4, 0, {3}},
        // Bits beyond the channels: a mismatch, but no lamp to light.
        {0, 0x10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unwired);
        sim::wireLoopBack(*device, c.unwired, c.above);
        run();
        EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk,
                                      QStringLiteral("Тест входов-выходов... Ошибка входов-выходов!"), kEndedWithErrors}));
        EXPECT_EQ(lit(4), c.lamps);
        expectIdle();
        test::snapshot(main.get(), QStringLiteral("Brensa420-loopback-%1").arg(c.unwired));
    }
    // Wired again: the log and the lamps of the last run are gone.
    sim::wireLoopBack(*device, 4, 0);
    run();
    sim::wireLoopBack(*device);
    run();
    EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk, kInOutOk, kEnded}));
    EXPECT_TRUE(lit(4).isEmpty());
}

TEST_F(DiscreteLoopBack, ASilentModuleFailsEachStageAndNoMismatchIsClaimed)
{
    open420();
    device->faults.silent = true;
    run();
    EXPECT_EQ(log(), (QStringList{kStarted, QStringLiteral("Установка режимов... Ошибки записи!"),
                                  QStringLiteral("Тест индикации... Ошибки записи!"),
                                  QStringLiteral("Тест входов-выходов... Ошибки записи! "), kEndedWithErrors}));
    EXPECT_TRUE(lit(4).isEmpty());
    // The set-up stopped at its first write, the patterns after theirs.
    QStringList writes;
    for (const QString& r : requests(0))
        if (r.contains(QLatin1Char('=')))
            writes << r;
    EXPECT_EQ(writes, (QStringList{"NETWDT=0", "ICON1=2", "DIGOUTPUT=0", "DIGOUTPUT=0"}));
    device->faults.silent = false;
    expectIdle();
}

// One reply lost while the outputs are read back is an exchange error, not a
// channel whose input disagrees: a wired module lights no lamp.
TEST_F(DiscreteLoopBack, ALostReplyBlamesNoChannel)
{
    open420();
    const RegDef& output = row("DIGOUTPUT");
    const RegDef& input = row("DIGINPUT");
    const auto at = [](const QByteArray& request, const RegDef& r) {
        return ((quint8(request[2]) << 8) | quint8(request[3])) == r.modbusRegister;
    };
    const auto isRead = [&at](const QByteArray& request, const RegDef& r) {
        return quint8(request[1]) == r.modbusFunction && at(request, r);
    };
    for (const RegDef* lost : {&output, &input}) {
        SCOPED_TRACE(lost->key);
        // The reads after the pattern 2: the tab's, then the comparison's.
        int readsAfterPattern = -1;
        device->onRequest = [&](sim::Instrument& in, const QByteArray& request) {
            if (quint8(request[1]) == 16 && request.size() > 8 && at(request, output) && quint8(request[8]) == 2)
                readsAfterPattern = 0;
            else if (readsAfterPattern >= 0 && isRead(request, *lost) && ++readsAfterPattern == 2)
                in.faults.loseReplies = 1;
        };
        run();
        device->onRequest = {};
        EXPECT_GE(readsAfterPattern, 2);
        EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk,
                                      QStringLiteral("Тест входов-выходов... Ошибки записи! "), kEndedWithErrors}));
        EXPECT_TRUE(lit(4).isEmpty()) << lit(4).size();
        expectIdle();
    }
}

TEST_F(DiscreteLoopBack, AnotherRevisionGetsNoOutputFunctions)
{
    open420();
    set("REVID", 16);
    run();
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(writesTo(QStringLiteral("OUTDIGFUNC%1").arg(n).toLatin1().constData()).isEmpty()) << n;
    EXPECT_EQ(log().back(), kEnded);
}

// The stop is seen at the check point after the indication's pause.
TEST_F(DiscreteLoopBack, StopDuringTheIndicationPauseEndsTheTestThere)
{
    open420();
    test::clock().onSleep = [&](qint64 ms) {
        if (ms == kIndicationPauseMs)
            control<QPushButton>("bbStop")->click();
    };
    run();
    test::clock().onSleep = nullptr;
    EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk, kStopped}));
    EXPECT_TRUE(writesTo("ICON1") == QStringList{QStringLiteral("2")});
    EXPECT_EQ(writesTo("DIGOUTPUT"), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    expectIdle();
    EXPECT_FALSE(form->StopRequested());
}

// The page and its node outlive the test: whatever the user does during the
// pause is refused or waits for the final part.
TEST_F(DiscreteLoopBack, NothingElseReachesTheModuleWhileTheTestRuns)
{
    open420();
    QPointer<TDevicePage> page(form);
    bool checked = false;
    test::clock().onSleep = [&](qint64 ms) {
        if (ms != kIndicationPauseMs || checked)
            return;
        checked = true;
        EXPECT_FALSE(tree()->isEnabled());
        EXPECT_FALSE(form->pcMain->tabBar()->isEnabled());
        // Another node, the port's page and its search: not reachable.
        select(port(0));
        EXPECT_EQ(page.data(), qobject_cast<TDevicePage*>(this->page()));
        // The page's other commands and the main menu's configuration.
        control<QPushButton>("bbDefault")->click();
        main->findChild<QAction*>(QStringLiteral("miSaveConfig"))->trigger();
        main->findChild<QAction*>(QStringLiteral("miLoadConfig"))->trigger();
        control<QPushButton>("bbTest")->click();
        EXPECT_TRUE(test::messages().shown.isEmpty());
        // Closing waits; a release on the way happens after the final part.
        main->close();
        QMetaObject::invokeMethod(form, [p = form] { p->deleteLater(); }, Qt::QueuedConnection);
    };
    run();
    test::clock().onSleep = nullptr;
    ASSERT_TRUE(checked);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(tree()->isEnabled());
    EXPECT_EQ(log().back(), kEnded);
    for (const char* key : {"COUNTENABLE", "KELVOID", "KELVOID2"})
        EXPECT_EQ(readsOf(key) + int(writesTo(key).size()), 0) << key;
    EXPECT_EQ(get("DIGOUTPUT"), 0);
    ASSERT_FALSE(page.isNull()) << "alive until the test has ended";
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(page.isNull()) << "released once the test ended";
    form = nullptr;
}

// A failure of the line itself leaves through the final part.
TEST_F(DiscreteLoopBack, AFailingLineStillRestoresEverything)
{
    open420();
    int pauses = 0;
    test::clock().onSleep = [&](qint64 ms) {
        if (ms == kPatternPauseMs && ++pauses == 2)
            throw std::runtime_error("line lost");
    };
    run();
    test::clock().onSleep = nullptr;
    EXPECT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(log().back(), QStringLiteral("Тест входов-выходов... "));
    expectIdle();
    EXPECT_EQ(writesTo("DIGOUTPUT").back(), QStringLiteral("0"));
    EXPECT_TRUE(form->MainTimer->isActive() || !form->isVisible());
}

TEST_F(DiscreteLoopBack, DefaultsClearTheCountersSettings)
{
    open420();
    control<QPushButton>("bbDefault")->click();
    EXPECT_EQ(writtenKeys(), (QStringList{"COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION"}));
    for (const char* key : {"COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION"})
        EXPECT_EQ(writesTo(key), QStringList{QStringLiteral("0")});
    EXPECT_EQ(cursorDepth(), 0);
}
