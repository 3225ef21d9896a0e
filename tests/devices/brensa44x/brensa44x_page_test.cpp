// The Brensa-440 and Brensa-441 pages over simulated modules: each tab's
// reads in the modules' order, the interface, the live inputs and outputs
// with their bit writes, the entries' bounds, the lists' positions, the
// logger resets under either decimal separator, and the configuration files.

#include "app/PageFixture.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa44x/Brensa440Unit.h"
#include "devices/brensa44x/Brensa441Unit.h"
#include "devices/brensa44x/prBrensa44X.h"
#include "sim/SimBrensa44X.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QStringList reads(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << QString::fromLatin1(k) + u'?';
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");

} // namespace

class Brensa44XPage : public PageTest {
protected:
    QTemporaryDir dir;

    void openModule(int code = TprBrensa440::kTypeCode)
    {
        open(code, code == TprBrensa440::kTypeCode ? TprBrensa440::Registers() : TprBrensa441::Registers());
    }
    void put(const char* key, double value) { sim::setBrensa44X(*device, key, value); }
    void drop(const char* key)
    {
        const RegDef& r = row(key);
        (r.modbusFunction == 4 ? device->input : device->holding).erase(r.modbusRegister);
    }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    void click(const char* name) const
    {
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
    // The user picks an item of a list with the mouse.
    void pick(const char* name, int index)
    {
        auto* list = control<TComboBox>(name);
        focus(list);
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
    TLightCheck* lamp(const char* name) const { return control<TLightCheck>(name); }
    int position(const char* name) const { return control<TComboBox>(name)->currentIndex(); }
    QStringList sentBy(const std::function<void()>& action)
    {
        const int mark = requestsSince(0);
        action();
        return requests(mark).filter(QStringLiteral("="));
    }
    // An entry's text confirmed: what it wrote and whether it beeped.
    struct Entered {
        QStringList written;
        bool beeped;
    };
    Entered entered(const char* name, const QString& text)
    {
        const int beeps = test::beeper().beeps;
        const QStringList written = sentBy([&] { enter(name, text); });
        const bool beeped = test::beeper().beeps > beeps;
        escape(name);
        return {written, beeped};
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void save(const QString& to)
    {
        test::messages().shown.clear();
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
    }
    void load(const QString& from)
    {
        test::messages().shown.clear();
        test::files().answers = {from};
        find<QAction>("miLoadConfig")->trigger();
    }
};

// Each tab reads its registers in the module's order, one tick each.
class Brensa44XPageReads : public Brensa44XPage, public testing::WithParamInterface<int> {};

TEST_P(Brensa44XPageReads, EachTabReadsItsRegistersInOrder)
{
    const int code = GetParam();
    const struct {
        int code;
        int tab;
        QStringList keys;
    } cases[] = {
        {70, 0, reads({"DEVICEADDRESS", "DEVICEBAUDRATE", "DEVICEPARITY"})},
        {70, 1,
         reads({"INPUTVALUE", "INPUTMV", "INPUTOHM", "INPUTMA", "DINPUTS", "CJCT", "VIRTUALINPUTS", "ACTIVETIMER",
                "ACTIVETIMERS", "CURRENTSP", "ACTIVESP", "CURRENTDEVIATION"})},
        {70, 2, reads({"IOUTFUNC", "IOUT", "IOUTNORM", "DOUTPUTS"})},
        {70, 3,
         reads({"INPUTTYPE", "SCALEBEGIN", "SCALEEND", "FILTER", "CORRECTIONVALUE", "SQRTENABLE",
                "DINPUTSTARTACTIVESTATE", "DINPUTPAUSEACTIVESTATE", "DINPUTTIMERACTIVESTATE",
                "DINPUTPRESETACTIVESTATE"})},
        {70, 4,
         reads({"REGULATIONMODE", "SETPOINT",    "RAMP",       "PBAND",          "INTCOEFF",        "DIFFCOEFF",
                "PIDREVERSE",     "PRESETPOINT", "PRERAMP",    "HISTERESIS",     "PWMPERIOD",       "POWERRAMP",
                "POWERMAX",       "POWERMIN",    "POWERALARM", "POWERPAUSEMODE", "POWERPAUSEVALUE", "TUNINGCORRECTION",
                "WORKMODE",       "POWEROUT"})},
        {70, 5,
         reads({"STARTTIMER", "DELAYTIMER", "READYTIMER", "DELAYTIMERSTARTMODE", "DELAYTIMERSTARTVALUE",
                "AFTERDELAYTIMER", "DELAYTIMERPAUSEMODE", "READYTIMERSTARTMODE"})},
        {70, 7, reads({"IOUTTYPE", "IOUTFUNC", "IOUTERRSTATE", "IOUTHOST"})},
        {70, 9,
         reads({"INPUTERRTIME", "STARTBLOCKTIME", "LOOPDIAGMODE", "LOOPDIAGTIME", "LOOPDIAGRANGE", "LOGGERMAX",
                "LOGGERMIN", "DAYSONLINE", "ERRORCODE"})},
        {71, 1,
         reads({"INPUTVALUE", "INPUTMV", "INPUTOHM", "INPUTMA", "DINPUTS", "CJCT", "COUNTER1", "COUNTER2", "COUNTER3",
                "COUNTER4", "FREQ1", "FREQ2", "FREQ3", "FREQ4", "FDI", "OVERFLOW", "BORROW"})},
        {71, 2, reads({"IOUT", "IOUTNORM", "DOUTPUTS"})},
        {71, 3, reads({"INPUTTYPE", "SCALEBEGIN", "SCALEEND", "FILTER", "CORRECTIONVALUE", "SQRTENABLE"})},
        {71, 4,
         reads({"DINPUTSTARTACTIVESTATE", "DINPUTPAUSEACTIVESTATE", "DINPUTTIMERACTIVESTATE", "DINPUTPRESETACTIVESTATE",
                "FUNCTIONDI1", "FUNCTIONDI2", "FUNCTIONDI3", "FUNCTIONDI4", "COUNTERSENABLE", "FILTERS",
                "COUNTERSDIRECTION"})},
        {71, 5, reads({"IOUTTYPE", "IOUTERRSTATE", "IOUTHOST"})},
        {71, 7, reads({"INPUTERRTIME", "STARTBLOCKTIME", "LOGGERMAX", "LOGGERMIN", "DAYSONLINE", "ERRORCODE"})},
    };
    // The comparators read their eight registers per unit, the outputs
    // their kinds in turn; counted here, their order stated by the keys.
    const struct {
        int code;
        int tab;
        int count;
        const char* first;
        const char* last;
    } counted[] = {{70, 6, 32, "COMPFUNC1", "COMPOFFDELAY4"},
                   {70, 8, 18, "DOUTFUNC1", "DOUTERRSTATE6"},
                   {71, 6, 24, "OUTDIGFUNC1", "SRTIME6"}};
    {
        openModule(code);
        const int tabs = form->pcMain->count();
        EXPECT_EQ(tabs, code == 70 ? 10 : 8);
        for (const auto& c : cases) {
            if (c.code != code)
                continue;
            SCOPED_TRACE(testing::Message() << code << " tab " << c.tab);
            showTab(c.tab);
            const int mark = requestsSince(0);
            tick();
            EXPECT_EQ(requests(mark), c.keys);
        }
        for (const auto& c : counted) {
            if (c.code != code)
                continue;
            SCOPED_TRACE(testing::Message() << code << " tab " << c.tab);
            showTab(c.tab);
            const int mark = requestsSince(0);
            tick();
            const QStringList got = requests(mark);
            ASSERT_EQ(got.size(), c.count);
            EXPECT_EQ(got.first(), QString::fromLatin1(c.first) + u'?');
            EXPECT_EQ(got.last(), QString::fromLatin1(c.last) + u'?');
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, Brensa44XPageReads, testing::Values(70, 71));

// 0, 248 and abc are refused with nothing written; 247 moves the page's
// requests and turns the caption into its parenthesised form. The restart
// goes without a question.
TEST_F(Brensa44XPage, TheAddressTakesOneTo247AndMovesThePage)
{
    openModule();
    tick();
    const QString shown = form->CaptionLabel();
    ASSERT_TRUE(shown.endsWith(QStringLiteral(" /адрес: 1"))) << shown.toStdString();
    const QString caption = shown.chopped(int(QStringLiteral(" /адрес: 1").size()));
    for (const char* wrong : {"0", "248", "abc"}) {
        const Entered e = entered("edAddress", QString::fromLatin1(wrong));
        EXPECT_TRUE(e.written.isEmpty()) << wrong;
        EXPECT_TRUE(e.beeped) << wrong;
    }
    EXPECT_EQ(sentBy([&] { enter("edAddress", QStringLiteral("247")); }), QStringList{"DEVICEADDRESS=247"});
    EXPECT_EQ(form->CaptionLabel(), caption + QStringLiteral(" -  (адрес: 247)"));
    const int mark = requestsSince(0);
    tick();
    ASSERT_EQ(requestsSince(mark), 3);
    EXPECT_EQ(quint8(bus.traffic.back()[0]), 247);
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(sentBy([&] { control<QPushButton>("bbResetDevice")->click(); }), QStringList{"VIRTUALINPUTS=16384"});
    EXPECT_EQ(sim::brensa44XKnobs(*device)->restarts, 1);
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

// The Brensa-440's inputs: a discrete input's lamp is lit while its bit is
// clear, grey when unread; a virtual input's click flips its bit in the
// last read and keeps what it wrote, so two quick clicks flip it twice;
// after a failed read it writes nothing.
TEST_F(Brensa44XPage, TheBrensa440sInputsShowClearBitsAndFlipVirtualOnes)
{
    openModule();
    showTab(TBrensa440Form::kInputsTab);
    const char* const lamps[] = {"lcStartStop", "lcPause", "lcTimer", "lcPreset"};
    const struct {
        int value; // -1: unread
        TLightCheck::TCheckBoxState state;
    } cases[] = {{0, TLightCheck::cbChecked}, {15, TLightCheck::cbUnchecked}, {-1, TLightCheck::cbGrayed}};
    for (const auto& c : cases) {
        if (c.value < 0)
            drop("DINPUTS");
        else
            put("DINPUTS", c.value);
        tick();
        for (const char* name : lamps)
            EXPECT_EQ(lamp(name)->State(), c.state) << c.value << " " << name;
    }
    put("VIRTUALINPUTS", 0x4);
    tick();
    EXPECT_FALSE(box("chbVirtualPause")->isChecked());
    const QStringList twice = sentBy([&] {
        click("chbVirtualPause");
        click("chbVirtualPause");
    });
    EXPECT_EQ(twice, (QStringList{"VIRTUALINPUTS=6", "VIRTUALINPUTS=4"}));
    drop("VIRTUALINPUTS");
    tick();
    EXPECT_TRUE(sentBy([&] { click("chbVirtualStart"); }).isEmpty());
}

// An output's box sets its bit in a fresh read of the outputs' word; a
// fresh read that fails writes nothing. A switched-off current output shows
// so in both fields, its values unread.
TEST_F(Brensa44XPage, OutputsAreSetInAFreshReadAndAnOutputOffIsShown)
{
    openModule();
    put("IOUTFUNC", 0);
    showTab(TBrensa440Form::kOutputsTab);
    EXPECT_EQ(textOf("edOutputmA"), QStringLiteral("Выход отключен"));
    EXPECT_EQ(textOf("edOutputPerc"), QStringLiteral("Выход отключен"));
    EXPECT_EQ(readsOf("IOUT"), 0);
    EXPECT_EQ(readsOf("IOUTNORM"), 0);
    put("DOUTPUTS", 0);
    tick();
    // The module has switched output 1 on since the tick.
    put("DOUTPUTS", 1);
    const int mark = requestsSince(0);
    click("chbDo5");
    EXPECT_EQ(requests(mark), (QStringList{"DOUTPUTS?", "DOUTPUTS=17"}));
    device->faults.silent = true;
    EXPECT_TRUE(sentBy([&] { click("chbDo6"); }).isEmpty());
    device->faults.silent = false;
    drop("IOUTFUNC");
    tick();
    EXPECT_EQ(textOf("edOutputmA"), QStringLiteral("Н/Д"));
    EXPECT_EQ(textOf("edOutputPerc"), QStringLiteral("Н/Д"));
}

// The lists show the register value as their position, none beyond them;
// a box over a whole register ticks at 1 only; a refreshed box writes
// nothing, a clicked one its code; a comparator's function writes index.
TEST_F(Brensa44XPage, ListsAndBoxesFollowTheirRegisters)
{
    openModule();
    put("SQRTENABLE", 2);
    showTab(TBrensa440Form::kInputParamsTab);
    EXPECT_FALSE(box("chbSquare")->isChecked());
    EXPECT_EQ(control<TComboBox>("cbSensor")->count(), 27);
    put("WORKMODE", 9);
    showTab(TBrensa440Form::kRegulatorTab);
    EXPECT_EQ(position("cbWorkMode"), -1);
    put("WORKMODE", 8);
    tick();
    EXPECT_EQ(control<TComboBox>("cbWorkMode")->currentText(), QStringLiteral("Плавное снижение мощности"));
    showTab(TBrensa440Form::kTimersTab);
    EXPECT_EQ(control<TComboBox>("cbReadyTimerStartMode")->count(), 6);
    showTab(TBrensa440Form::kComparatorsTab);
    EXPECT_EQ(sentBy([&] { pick("cbCompFunc3", 15); }), QStringList{"COMPFUNC3=15"});
    put("DELAYEDALARM2", 1);
    EXPECT_TRUE(sentBy([&] { tick(); }).isEmpty());
    EXPECT_TRUE(box("chbDelayedAlarm2")->isChecked());
    EXPECT_EQ(sentBy([&] { click("chbDelayedAlarm2"); }), QStringList{"DELAYEDALARM2=0"});
    showTab(TBrensa440Form::kAlarmTab);
    drop("ERRORCODE");
    tick();
    EXPECT_EQ(position("cbErrorCode"), -1);
    EXPECT_FALSE(control<TComboBox>("cbErrorCode")->isEnabled());
}

// The entries' bounds, ends included as shown; beyond them red with a beep
// and nothing written.
TEST_F(Brensa44XPage, TheBrensa440sEntriesHoldToTheirBounds)
{
    openModule();
    const struct {
        int tab;
        const char* name;
        const char* text;
        const char* written; // none: refused
    } cases[] = {
        {TBrensa440Form::kAlarmTab, "edStartBlockTime", "0", nullptr},
        {TBrensa440Form::kAlarmTab, "edStartBlockTime", "1", "STARTBLOCKTIME=1"},
        {TBrensa440Form::kAlarmTab, "edStartBlockTime", "100", "STARTBLOCKTIME=100"},
        {TBrensa440Form::kAlarmTab, "edLoopDiagRange", "0", "LOOPDIAGRANGE=0"},
        // A signed word: -100 goes out as 65436.
        {TBrensa440Form::kRegulatorTab, "edPowerPauseValue", "-100", "POWERPAUSEVALUE=65436"},
        {TBrensa440Form::kRegulatorTab, "edPowerPauseValue", "100", "POWERPAUSEVALUE=100"},
        {TBrensa440Form::kRegulatorTab, "edPowerPauseValue", "-101", nullptr},
        {TBrensa440Form::kRegulatorTab, "edPowerOut", "100", "POWEROUT=100"},
        {TBrensa440Form::kRegulatorTab, "edPowerOut", "0", "POWEROUT=0"},
        {TBrensa440Form::kRegulatorTab, "edSetPoint", "9999,9", "SETPOINT=9999.9"},
        {TBrensa440Form::kRegulatorTab, "edSetPoint", "10000", nullptr},
        {TBrensa440Form::kCurrentOutputTab, "edIOutHost", "22", "IOUTHOST=22"},
        {TBrensa440Form::kCurrentOutputTab, "edIOutHost", "22,1", nullptr},
        {TBrensa440Form::kInputParamsTab, "edScaleLow", "-999,9", "SCALEBEGIN=-999.9"},
        {TBrensa440Form::kInputParamsTab, "edScaleLow", "abc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.text);
        showTab(c.tab);
        const Entered e = entered(c.name, QString::fromUtf8(c.text));
        EXPECT_EQ(e.written, c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList());
        EXPECT_EQ(e.beeped, !c.written);
    }
}

// The logger resets write the range's far ends in the locale's form, so
// they go out under a comma and a dot alike.
TEST_F(Brensa44XPage, LoggerResetsWriteUnderEitherSeparator)
{
    openModule();
    showTab(TBrensa440Form::kAlarmTab);
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        EXPECT_EQ(sentBy([&] { control<QPushButton>("bbLoggerMaxReset")->click(); }), QStringList{"LOGGERMAX=-999"});
        EXPECT_EQ(sentBy([&] { control<QPushButton>("bbLoggerMinReset")->click(); }), QStringList{"LOGGERMIN=9999"});
    }
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

// The Brensa-441's own: counters preset within 32 bits and refused without
// a beep; PWM periods to 10^9; the overflow and borrow flags cleared from
// the last read and kept, nothing after a failed read; the output
// functions numbered from 1.
TEST_F(Brensa44XPage, TheBrensa441sCountersFlagsAndOutputs)
{
    openModule(TprBrensa441::kTypeCode);
    showTab(TBrensa441Form::kInputsTab);
    const struct {
        const char* text;
        bool written;
    } counters[] = {{"4294967295", true}, {"4294967296", false}, {"-1", false}};
    for (const auto& c : counters) {
        SCOPED_TRACE(c.text);
        const Entered e = entered("edCounter2", QString::fromLatin1(c.text));
        EXPECT_EQ(e.written,
                  c.written ? QStringList{QStringLiteral("COUNTER2=") + QString::fromLatin1(c.text)} : QStringList());
        EXPECT_FALSE(e.beeped);
    }
    put("OVERFLOW", 15);
    tick();
    EXPECT_EQ(sentBy([&] { control<QPushButton>("bbResetOverflow3")->click(); }), QStringList{"OVERFLOW=11"});
    EXPECT_EQ(sentBy([&] { control<QPushButton>("bbResetOverflow1")->click(); }), QStringList{"OVERFLOW=10"});
    drop("BORROW");
    tick();
    EXPECT_TRUE(sentBy([&] { control<QPushButton>("bbResetBorrow1")->click(); }).isEmpty());
    EXPECT_EQ(lamp("lcBorrow1")->State(), TLightCheck::cbGrayed);

    showTab(TBrensa441Form::kDiscreteOutputsTab);
    EXPECT_EQ(entered("edPWM1", QStringLiteral("1000000000")).written, QStringList{"TPWM1=1000000000"});
    const Entered longer = entered("edPWM1", QStringLiteral("1000000001"));
    EXPECT_TRUE(longer.written.isEmpty());
    EXPECT_TRUE(longer.beeped);
    put("OUTDIGFUNC3", 0);
    tick();
    EXPECT_EQ(position("cbOutDigFunc3"), -1);
    EXPECT_EQ(position("cbOutDigFunc2"), 3);
    EXPECT_EQ(sentBy([&] { pick("cbOutDigFunc3", 0); }), QStringList{"OUTDIGFUNC3=1"});
    showTab(TBrensa441Form::kCurrentOutputTab);
    EXPECT_EQ(entered("edIOutHost", QStringLiteral("110")).written, QStringList{"IOUTHOST=110"});
    EXPECT_TRUE(entered("edIOutHost", QStringLiteral("110,5")).written.isEmpty());
}

// A saved configuration holds the identity and the model's keys in order,
// byte for byte as the golden file; the other model's golden file is
// refused at its check before anything is written.
struct FileCase {
    int code;
    const char* golden;
    int params;
    const char* other;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.golden; }

class Brensa44XPageFiles : public Brensa44XPage, public testing::WithParamInterface<FileCase> {};

TEST_P(Brensa44XPageFiles, FilesAreSavedAsTheGoldenOnesAndRefusedByTheOtherModel)
{
    const FileCase& c = GetParam();
    ASSERT_TRUE(dir.isValid());
    openModule(c.code);
    tick();
    bus.traffic.clear();
    save(path("m.xml"));
    EXPECT_TRUE(test::messages().shown.isEmpty()) << test::shownTexts().join('|').toStdString();
    const QString golden = QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/brensa44x/golden/");
    const QByteArray expected = readAll(golden + QString::fromLatin1(c.golden));
    EXPECT_EQ(readAll(path("m.xml")), expected);
    EXPECT_EQ(expected.count("<chk name=\"KELVOID\""), 1);
    EXPECT_EQ(expected.count("<reg "), c.params);
    EXPECT_EQ(requests(0).size(), 1 + c.params);

    load(golden + QString::fromLatin1(c.other));
    ASSERT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(test::shownTexts().first().startsWith(kCheckFailed)) << test::shownTexts().first().toStdString();
    EXPECT_TRUE(requests(0).filter(QStringLiteral("=")).isEmpty());
    load(path("m.xml"));
    EXPECT_EQ(requests(0).filter(QStringLiteral("=")).size(), c.params);
}

INSTANTIATE_TEST_SUITE_P(Models, Brensa44XPageFiles,
                         testing::Values(FileCase{70, "Brensa440.xml", 97, "Brensa441.xml"},
                                         FileCase{71, "Brensa441.xml", 46, "Brensa440.xml"}));

// Calibration only in protected mode, taken up within one tick; the check
// always. No tab is hidden either way.
TEST_F(Brensa44XPage, CalibrationWaitsForProtectedMode)
{
    open(TprBrensa441::kTypeCode, TprBrensa441::Registers(), false);
    showTab(TBrensa441Form::kInputsTab);
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
    for (int t = 0; t < form->pcMain->count(); ++t)
        EXPECT_TRUE(form->pcMain->isTabVisible(t)) << t;
}

// A counting direction is its bit of the last read, the others kept, and
// kept as written; nothing after a failed read.
TEST_F(Brensa44XPage, ADirectionChangesItsBitOfTheLastRead)
{
    openModule(TprBrensa441::kTypeCode);
    put("COUNTERSDIRECTION", 0x2);
    showTab(TBrensa441Form::kDiscreteInputsTab);
    EXPECT_EQ(position("cbDirection2"), 1);
    EXPECT_EQ(sentBy([&] { pick("cbDirection4", 1); }), QStringList{"COUNTERSDIRECTION=10"});
    EXPECT_EQ(sentBy([&] { pick("cbDirection2", 0); }), QStringList{"COUNTERSDIRECTION=8"});
    drop("COUNTERSDIRECTION");
    tick();
    EXPECT_EQ(position("cbDirection1"), -1);
    EXPECT_TRUE(sentBy([&] { pick("cbDirection1", 1); }).isEmpty());
}
