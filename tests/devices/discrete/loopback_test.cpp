// The loop-back test of the discrete modules against a simulated module
// whose outputs are wired to its inputs: its log and pauses, the lamps of
// the channels that disagree, a stop, a silent module, and the page that
// nothing else reaches while the test runs.

#include "app/PageFixture.h"

#include "core/page/LongOperation.h"
#include "core/platform/Platform.h"
#include "core/widgets/Lightchk.h"
#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/LoopBackTest.h"
#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"
#include "support/UserInput.h"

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
const QString kGivenBack = QStringLiteral("Восстановление параметров... Завершено успешно.");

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
        showTab(code == TprBrensa422::kTypeCode ? int(TBrensa422Form::tabTest) : int(TBrensa420Form::tabTest));
    }
    void open420() { openModule(TprBrensa420::kTypeCode, TprBrensa420::Registers()); }
    // Leaves the module's page and takes the module off the bus, so that
    // another can be opened.
    void close()
    {
        main.reset();
        form = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bus.clear();
        test::messages().shown.clear();
    }
    void run()
    {
        device->received.clear();
        outputsFound = get("DIGOUTPUT");
        control<QPushButton>("bbTest")->click();
    }
    // The outputs as the last run found them.
    double outputsFound = 0;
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
        EXPECT_EQ(get("DIGOUTPUT"), outputsFound);
    }
};

// Each fixed pause of the test, with the log line it falls in.
TEST_F(DiscreteLoopBack, AWiredModulePassesStageByStageWithItsPauses)
{
    open420();
    QStringList pauses;
    test::clock().onSleep = [&](qint64 ms) {
        if (ms == page::kPaintSliceMs || ms == kPatternPauseMs) {
            pauses << QStringLiteral("%1 %2").arg(ms).arg(log().last());
            // The test holds the page: no tick runs, the stop is live, the
            // cursor says the program is busy.
            EXPECT_FALSE(form->MainTimer->isActive());
            EXPECT_TRUE(control<QPushButton>("bbStop")->isEnabled());
            EXPECT_FALSE(control<QPushButton>("bbTest")->isEnabled());
            EXPECT_EQ(cursorDepth(), 1);
        }
    };
    run();
    test::clock().onSleep = nullptr;
    EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk, kInOutOk, kEnded, kGivenBack}));
    // The indication's pause in slices the window repaints between; each
    // pattern's step counted on its stage's line.
    const QString inOut = QStringLiteral("Тест входов-выходов... ");
    QStringList expected;
    for (int i = 0; i < kIndicationPauseMs / page::kPaintSliceMs; ++i)
        expected << QStringLiteral("%1 Тест индикации... ").arg(page::kPaintSliceMs);
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("500 ") + inOut + QStringLiteral("%1 из 5").arg(i);
    expected << QStringLiteral("500 ") + inOut + QStringLiteral("5 из 5");
    EXPECT_EQ(pauses, expected);
    // Set-up in its order, the output functions of revision 17, both
    // indication codes, the five patterns, the outputs to 0, and what the
    // set-up changed given back, the outputs as found after the channels'
    // settings, the watchdog last.
    QStringList writes;
    for (const QString& r : requests(0))
        if (r.contains(QLatin1Char('=')))
            writes << r;
    EXPECT_EQ(writes, (QStringList{"NETWDT=0",      "DIGOUTPUT=0",   "FILTER1=0",     "FILTER2=0",     "FILTER3=0",
                                   "FILTER4=0",     "INPUTLOGIC=0",  "OUTDIGFUNC1=1", "OUTDIGFUNC2=1", "OUTDIGFUNC3=1",
                                   "OUTDIGFUNC4=1", "ICON1=2",       "ICON2=0",       "ICON1=8",       "ICON2=4",
                                   "DIGOUTPUT=0",   "DIGOUTPUT=1",   "DIGOUTPUT=2",   "DIGOUTPUT=4",   "DIGOUTPUT=8",
                                   "DIGOUTPUT=0",   "OUTDIGFUNC4=5", "OUTDIGFUNC3=2", "OUTDIGFUNC2=4", "OUTDIGFUNC1=1",
                                   "INPUTLOGIC=0",  "FILTER4=3",     "FILTER3=2",     "FILTER2=0",     "FILTER1=1",
                                   "DIGOUTPUT=2",   "ICON2=4",       "ICON1=8",       "NETWDT=50"}));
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
                                      QStringLiteral("Тест входов-выходов... Ошибка входов-выходов!"), kEndedWithErrors,
                                      kGivenBack}));
        EXPECT_EQ(lit(4), c.lamps);
        expectIdle();
        test::snapshot(main.get(), QStringLiteral("Brensa420-loopback-%1").arg(c.unwired));
    }
    // Wired again: the log and the lamps of the last run are gone.
    sim::wireLoopBack(*device, 4, 0);
    run();
    sim::wireLoopBack(*device);
    run();
    EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk, kInOutOk, kEnded, kGivenBack}));
    EXPECT_TRUE(lit(4).isEmpty());
}

// A module that falls silent once the test has read what it changes: it
// still carries out each write, only its answers are lost.
TEST_F(DiscreteLoopBack, ASilentModuleFailsEachStageAndNoMismatchIsClaimed)
{
    open420();
    device->onRequest = [](sim::Instrument& in, const QByteArray& request) {
        if (quint8(request[1]) == 16)
            in.faults.silent = true;
    };
    run();
    device->onRequest = {};
    const QStringList shown = log();
    ASSERT_GE(shown.size(), 6);
    EXPECT_EQ(shown.mid(0, 6), (QStringList{kStarted, QStringLiteral("Установка режимов... Ошибки записи!"),
                                            QStringLiteral("Тест индикации... Ошибки записи!"),
                                            QStringLiteral("Тест входов-выходов... Ошибки записи! "), kEndedWithErrors,
                                            QStringLiteral("Восстановление параметров... Ошибки записи!")}));
    EXPECT_TRUE(lit(4).isEmpty());
    // The set-up stopped at its first write, the patterns after theirs;
    // the first setting given back finds the line silent after the retries
    // of a parameter write, and each after it is tried once.
    QStringList writes;
    for (const QString& r : requests(0))
        if (r.contains(QLatin1Char('=')))
            writes << r;
    ASSERT_GE(writes.size(), 4);
    EXPECT_EQ(writes.mid(0, 4), (QStringList{"NETWDT=0", "ICON1=2", "DIGOUTPUT=0", "DIGOUTPUT=0"}));
    EXPECT_EQ(writesTo("NETWDT"), (QStringList{"0", "50"}));
    EXPECT_EQ(test::shownTexts().size(), 1);
    device->faults.silent = false;
    expectIdle();
}

// A setting the test would change but cannot read first: the test does not
// start, and the module is left as it was.
TEST_F(DiscreteLoopBack, ASettingThatCannotBeReadKeepsTheTestFromStarting)
{
    open420();
    const RegDef& filter = row("FILTER2");
    device->onRequest = [&filter](sim::Instrument& in, const QByteArray& request) {
        if (quint8(request[1]) != 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == filter.modbusRegister)
            in.faults.loseReplies = 1;
    };
    run();
    device->onRequest = {};
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_EQ(readsOf("FILTER2"), 3);
    const QString named = QStringLiteral("Входы и выходы: ПВ фильтра, 2 (FILTER2)");
    const QString refused = QStringLiteral("Тест не запущен, в модуле ничего не изменено.");
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Не удалось прочитать значение параметра:"), named, refused}));
    EXPECT_EQ(test::shownTexts(),
              QStringList{QStringLiteral("Не удалось прочитать значение параметра:\r\n") + named + "\r\n" + refused});
    EXPECT_TRUE(control<QPushButton>("bbTest")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("bbStop")->isEnabled());
    EXPECT_EQ(cursorDepth(), 0);
}

// The line goes deaf before the final part: nothing comes back, and the log
// and one box name each setting the module may keep from the test, as no
// reply told otherwise; one the test wrote with the value it found (no
// inversion, no filter on inputs 5 to 8, the plain function of outputs 5, 10
// and 15) holds what it held and is not named, nor is the indication, whose
// found code the test wrote back last and the module's echoes confirmed.
TEST_F(DiscreteLoopBack, ADeafLineAtTheEndNamesWhatMayStay)
{
    openModule(TprBrensa421::kTypeCode, TprBrensa421::Registers());
    int patterns = 0;
    test::clock().onSleep = [&](qint64 ms) {
        if (ms == kPatternPauseMs && ++patterns == 18)
            device->format.baud = 1200;
    };
    run();
    test::clock().onSleep = nullptr;
    const QStringList mayStay = {
        QStringLiteral("Доп.: параметры: Функция выхода 16 (OUTDIGFUNC16) = Автовозврат в состояние Выкл"),
        QStringLiteral("Входы и выходы: ПВ фильтра, каналы 1–4 (FILTER1) = 35 мс"),
        QStringLiteral("Входы и выходы: Направление - как выходы, 1 (DIRECTION) = 255"),
        QStringLiteral("Общие: Таймаут сторожевого таймера (NETWDT) = 50"),
    };
    const QString remains = QStringLiteral("В модуле могут остаться значения, установленные тестом.");
    const QStringList shown = log();
    const int from = int(shown.indexOf(QStringLiteral("Восстановление параметров... Ошибки записи!")));
    ASSERT_GE(from, 0) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown.value(from + 1), QStringLiteral("Прибор не подтвердил восстановление значений параметров:"));
    EXPECT_EQ(shown.back(), remains);
    ASSERT_EQ(test::shownTexts().size(), 1);
    const QString box = test::shownTexts().front();
    for (const QString& name : mayStay) {
        EXPECT_TRUE(shown.contains(name)) << name.toStdString();
        EXPECT_TRUE(box.contains(name + QStringLiteral("\r\n"))) << name.toStdString();
    }
    EXPECT_TRUE(box.endsWith(remains));
    // The outputs, left off, are named with what they held.
    EXPECT_EQ(shown.filter(QStringLiteral("(DIGOUTPUT) = 2")).size(), 1);
    EXPECT_TRUE(box.contains(QStringLiteral("(DIGOUTPUT) = 2\r\n")));
    // The 19 settings it changed and left changed are named: none of them
    // came back.
    EXPECT_EQ(shown.size() - from - 3, 19) << shown.mid(from).join(QLatin1Char('\n')).toStdString();
    for (const char* unchanged :
         {"(INPUTLOGIC)", "(FILTER2)", "(OUTDIGFUNC5)", "(OUTDIGFUNC10)", "(OUTDIGFUNC15)", "(ICON1)", "(ICON2)"})
        EXPECT_TRUE(shown.filter(QLatin1String(unchanged)).isEmpty()) << unchanged;
    EXPECT_EQ(get("NETWDT"), 0);
    EXPECT_EQ(get("DIRECTION"), 65535);
    EXPECT_EQ(get("ICON1"), 8);
    EXPECT_EQ(get("ICON2"), 4);
}

// The user runs the test by the keyboard alone, lets it finish or stops it
// halfway, and finds every register of the module as it was, the outputs
// too, but the inputs wired to them.
TEST_F(DiscreteLoopBack, TheModuleGetsBackEverySettingTheTestChanged)
{
    const struct {
        int code;
        std::span<const RegDef> registers;
        int stopAtPattern; // 0: runs to its end
    } cases[] = {
        {TprBrensa420::kTypeCode, TprBrensa420::Registers(), 0},
        {TprBrensa420::kTypeCode, TprBrensa420::Registers(), 3},
        {TprBrensa421::kTypeCode, TprBrensa421::Registers(), 0},
        {TprBrensa421::kTypeCode, TprBrensa421::Registers(), 3},
        {TprBrensa422::kTypeCode, TprBrensa422::Registers(), 0},
        {TprBrensa422::kTypeCode, TprBrensa422::Registers(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " stop at " << c.stopAtPattern);
        openModule(c.code, c.registers);
        const bool sixteen = c.code != TprBrensa420::kTypeCode;
        // Settings the test changes, each away from the value it sets.
        set("INPUTLOGIC", 5);
        set("FILTER2", 3);
        set("ICON2", 1);
        set("OUTDIGFUNC2", 2);
        set("DIGOUTPUT", 6);
        if (sixteen)
            set("OUTDIGFUNC9", 1);
        const sim::Instrument::Registers before = device->holding;
        int patterns = 0;
        test::clock().onSleep = [&](qint64 ms) {
            if (ms == kPatternPauseMs && ++patterns == c.stopAtPattern) {
                // The test now holds its own settings.
                EXPECT_EQ(get("NETWDT"), 0);
                EXPECT_EQ(get("FILTER2"), 0);
                if (sixteen) {
                    EXPECT_EQ(get("DIRECTION"), 65535);
                }
                input::key(control<QPushButton>("bbStop"), Qt::Key_Space, QStringLiteral(" "));
            }
        };
        auto* start = control<QPushButton>("bbTest");
        start->setFocus();
        input::key(start, Qt::Key_Space, QStringLiteral(" "));
        test::clock().onSleep = nullptr;
        EXPECT_EQ(log().contains(kStopped), c.stopAtPattern > 0);
        EXPECT_EQ(log().back(), kGivenBack);
        EXPECT_TRUE(test::shownTexts().isEmpty());
        const std::uint16_t inputs = row("DIGINPUT").modbusRegister;
        for (const auto& [address, value] : before) {
            if (address == inputs)
                continue;
            const std::uint16_t now = device->holding.at(address);
            EXPECT_EQ(now, value) << "register " << address;
        }
        close();
    }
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
            if (readsAfterPattern < 0 && quint8(request[1]) == 16 && request.size() > 8 && at(request, output)
                && quint8(request[8]) == 2)
                readsAfterPattern = 0;
            else if (readsAfterPattern >= 0 && isRead(request, *lost) && ++readsAfterPattern == 2)
                in.faults.loseReplies = 1;
        };
        run();
        device->onRequest = {};
        EXPECT_GE(readsAfterPattern, 2);
        EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk,
                                      QStringLiteral("Тест входов-выходов... Ошибки записи! "), kEndedWithErrors,
                                      kGivenBack}));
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
    EXPECT_EQ(log().back(), kGivenBack);
}

// The revision decides what the test writes and gives back: a reply lost on
// the way is asked again (revision 17 still gets its output functions), one
// that never comes starts nothing.
TEST_F(DiscreteLoopBack, ARevisionThatDoesNotAnswerStartsNoTest)
{
    open420();
    loseReadsOf("REVID", 1);
    run();
    EXPECT_FALSE(writesTo("OUTDIGFUNC1").isEmpty());
    EXPECT_EQ(log().back(), kGivenBack);

    device->received.clear();
    test::messages().shown.clear();
    device->holding.erase(row("REVID").modbusRegister);
    run();
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_EQ(readsOf("REVID"), kParamAttempts);
    const QString refused = QStringLiteral("Тест не запущен, в модуле ничего не изменено.");
    EXPECT_EQ(test::shownTexts(), QStringList{UnknownVariantText(QStringLiteral("REVID")) + "\r\n" + refused});
    EXPECT_EQ(log().back(), refused);
    EXPECT_TRUE(control<QPushButton>("bbTest")->isEnabled());
    EXPECT_EQ(cursorDepth(), 0);
}

// The stop is seen at the check point after the indication's pause.
TEST_F(DiscreteLoopBack, StopDuringTheIndicationPauseEndsTheTestThere)
{
    open420();
    test::clock().onSleep = [&](qint64 ms) {
        if (ms == page::kPaintSliceMs && log().last().startsWith(QStringLiteral("Тест индикации")))
            control<QPushButton>("bbStop")->click();
    };
    run();
    test::clock().onSleep = nullptr;
    EXPECT_EQ(log(), (QStringList{kStarted, kSetupOk, kIndicationOk, kStopped, kGivenBack}));
    EXPECT_EQ(writesTo("ICON1"), (QStringList{QStringLiteral("2"), QStringLiteral("8")}));
    EXPECT_EQ(writesTo("DIGOUTPUT"), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2")}));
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
        if (ms != page::kPaintSliceMs || checked)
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
        QMetaObject::invokeMethod(
            form, [p = form] { p->deleteLater(); }, Qt::QueuedConnection);
    };
    run();
    test::clock().onSleep = nullptr;
    ASSERT_TRUE(checked);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(tree()->isEnabled());
    EXPECT_EQ(log().back(), kGivenBack);
    for (const char* key : {"COUNTENABLE", "KELVOID", "KELVOID2"})
        EXPECT_EQ(readsOf(key) + int(writesTo(key).size()), 0) << key;
    EXPECT_EQ(get("DIGOUTPUT"), outputsFound);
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
    const QStringList shown = log();
    EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{QStringLiteral("Тест входов-выходов... "), kGivenBack}));
    EXPECT_EQ(get("NETWDT"), 50);
    expectIdle();
    // Off first, then back as found.
    EXPECT_EQ(writesTo("DIGOUTPUT").mid(writesTo("DIGOUTPUT").size() - 2),
              (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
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
