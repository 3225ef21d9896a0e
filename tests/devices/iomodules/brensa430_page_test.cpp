// The Brensa-430's page against the simulated module: its inputs' lamps
// and latches, the functions, masks and filters of its functional inputs,
// what the user's lists, boxes and buttons write, and its configuration
// file.

#include "app/PageFixture.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/Brensa430Unit.h"
#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

enum { kInterface, kInOut, kIndication, kParams, kOutParams, kCommon, kTest };

QString places(const QString& stem, quint16 lit)
{
    QStringList on;
    for (int k = 0; k < 12; ++k)
        if ((lit >> k) & 1)
            on << stem + QString::number(k + 1);
    return on.join(QLatin1Char(' '));
}

} // namespace

class IoModulesBrensa430Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa430::kTypeCode, TprBrensa430::Registers());
    }
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
    // The lamps of a row that are lit, by name; "?" for a grey one.
    QString lit(const char* stem) const
    {
        QStringList on;
        for (int k = 1; k <= 12; ++k) {
            const auto state =
                control<TLightCheck>(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(k).toLatin1().constData())
                    ->State();
            if (state == TLightCheck::cbGrayed)
                on << QStringLiteral("?");
            else if (state == TLightCheck::cbChecked)
                on << QString::fromLatin1(stem) + QString::number(k);
        }
        on.removeDuplicates();
        return on.join(QLatin1Char(' '));
    }
};

TEST_F(IoModulesBrensa430Page, ThePageShowsItsTabsInPageOrder)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa430Form"));
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
    const QStringList tabs = {QStringLiteral("Интерфейс связи"),
                              QStringLiteral("Входы и выходы"),
                              QStringLiteral("Индикация"),
                              QStringLiteral("Параметры входов"),
                              QStringLiteral("Параметры выходов"),
                              QStringLiteral("Общие"),
                              QStringLiteral("Тест")};
    ASSERT_EQ(form->pcMain->count(), int(tabs.size()));
    for (int i = 0; i < int(tabs.size()); ++i) {
        EXPECT_EQ(form->pcMain->tabText(i), tabs[i]);
        EXPECT_TRUE(form->pcMain->isTabVisible(i)) << i;
    }
    EXPECT_EQ(form->pcMain->widget(kTest)->objectName(), QStringLiteral("TabSheet8"));
    // Help: the page's, the tabs' own, and the controls' by kind.
    EXPECT_EQ(form->pcMain->property("HelpContext").toInt(), 167);
    const struct {
        const char* name;
        int help;
    } helps[] = {{"TabSheet2", 168},    {"TabSheet4", 169},   {"TabSheet1", 170}, {"TabSheet5", 172},
                 {"lcSaved2", 58},      {"lcO4", 58},         {"lcOdds", 58},     {"cbOutDigFunc1", 299},
                 {"cbInpFunc3", 299},   {"cbFilterAC1", 293}, {"edP13", 300},     {"edPMin4", 300},
                 {"edHostPower2", 300}, {"edTahoInd12", 285}, {"edTempInd", 285}, {"edTemp", 296},
                 {"edDaysOnline", 312}};
    for (const auto& h : helps)
        EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(h.name))->property("HelpContext").toInt(), h.help)
            << h.name;
    EXPECT_EQ(control<QComboBox>("cbParity")->itemText(0), QStringLiteral("8-N-2"));
    showTab(kCommon);
    EXPECT_EQ(textOf("edDaysOnline"), QStringLiteral("103"));
}

TEST_F(IoModulesBrensa430Page, TheInputRowsLightTheirBitsAndAFailedWordGreysItsRowOnly)
{
    showTab(kInOut);
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark),
              (QStringList{QStringLiteral("DIGINPUT?"), QStringLiteral("FDIGINPUT?"), QStringLiteral("LHDIGINPUT?"),
                           QStringLiteral("LLDIGINPUT?"), QStringLiteral("DIGOUTPUT?"), QStringLiteral("SAVOUTPUT?")}));
    // 0x0005: inputs "1.1" and "1.3".
    EXPECT_EQ(lit("lcIn"), places(QStringLiteral("lcIn"), 0x0005));
    set("DIGINPUT", 0x0800);
    erase("LLDIGINPUT");
    tick();
    EXPECT_EQ(lit("lcIn"), QStringLiteral("lcIn12"));
    EXPECT_EQ(lit("lcLLatch"), QStringLiteral("?"));
    EXPECT_EQ(lit("lcHLatch"), QStringLiteral("lcHLatch1"));
    EXPECT_EQ(control<TLightCheck>("lcIn12")->property("Tag").toInt(), 11);
}

TEST_F(IoModulesBrensa430Page, AResetWritesItsInputsBitAndTheModuleClearsThatLatch)
{
    showTab(kInOut);
    set("LHDIGINPUT", 0x0011);
    tick();
    auto* reset = control<QPushButton>("bbLatchReset5");
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Сброс защелок"));
    reset->click();
    EXPECT_EQ(writesTo("RSTLATCH"), QStringList{QStringLiteral("16")});
    tick();
    EXPECT_EQ(lit("lcHLatch"), QStringLiteral("lcHLatch1"));
    EXPECT_EQ(lit("lcLLatch"), QString());
}

TEST_F(IoModulesBrensa430Page, ListsWriteTheirCodesAndShowWhatTheyHave)
{
    showTab(kParams);
    auto* function = control<QComboBox>("cbInpFunc7");
    EXPECT_EQ(function->property("Tag").toInt(), 7);
    EXPECT_EQ(control<QComboBox>("cbFilterAC2")->property("Tag").toInt(), 2);
    set("FILTERAC2", 0);
    tick();
    device->received.clear();
    choose(function, QStringLiteral("Лог. ИЛИ-НЕ по маске"));
    choose(control<QComboBox>("cbFilterAC2"), QStringLiteral("80 мс (4 периода)"));
    // The keyboard passes the items on the way, and each writes.
    ASSERT_FALSE(writesTo("INPUTFUNC7").isEmpty());
    EXPECT_EQ(writesTo("INPUTFUNC7").back(), QStringLiteral("6"));
    ASSERT_FALSE(writesTo("FILTERAC2").isEmpty());
    EXPECT_EQ(writesTo("FILTERAC2").back(), QStringLiteral("2"));

    const struct {
        const char* key;
        double value;
        const char* list;
        const char* shown;
    } cases[] = {
        {"INPUTFUNC7", 0, "cbInpFunc7", ""},
        {"INPUTFUNC7", 7, "cbInpFunc7", ""},
        {"INPUTFUNC7", 1, "cbInpFunc7", "Трансляция входа"},
        {"FILTERAC2", 9, "cbFilterAC2", "160 мс (8 периодов)"},
        {"FILTERAC2", 0, "cbFilterAC2", "20 мс (1 период)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        set(c.key, c.value);
        tick();
        EXPECT_EQ(control<QComboBox>(c.list)->currentText(), QString::fromUtf8(c.shown));
    }
    // A list dropped down keeps its item; a failed read blanks it all the same.
    function->showPopup();
    set("INPUTFUNC7", 2);
    tick();
    EXPECT_EQ(function->currentText(), QStringLiteral("Трансляция входа"));
    erase("INPUTFUNC7");
    tick();
    EXPECT_EQ(function->currentIndex(), -1);
    function->hidePopup();
}

TEST_F(IoModulesBrensa430Page, AMaskBoxTogglesItsBitInTheLastValueReadOrWritten)
{
    showTab(kParams);
    set("INPUTMASK3", 0x0003);
    tick();
    auto* box = control<QCheckBox>("chbMask3_7");
    EXPECT_EQ(box->property("Tag").toInt(), 6);
    EXPECT_TRUE(control<QCheckBox>("chbMask3_2")->isChecked());
    // A write the module does not echo leaves the value it toggles from.
    device->received.clear();
    device->faults.silent = true;
    input::click(box);
    device->faults.silent = false;
    input::click(box);
    EXPECT_EQ(writesTo("INPUTMASK3"), (QStringList{QStringLiteral("67"), QStringLiteral("67")}));
    input::click(box);
    EXPECT_EQ(writesTo("INPUTMASK3").back(), QStringLiteral("3"));

    // The module's values change under the page: ticks show them and write nothing.
    set("INPUTMASK3", 0x0FFF);
    set("INPUTMASK12", 0);
    device->received.clear();
    for (const int tab : {kInOut, kParams, kCommon, kParams})
        showTab(tab);
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_TRUE(control<QCheckBox>("chbMask3_12")->isChecked());
    // Before any good read of its mask a click writes nothing.
    erase("INPUTMASK5");
    tick();
    EXPECT_EQ(control<QCheckBox>("chbMask5_1")->checkState(), Qt::PartiallyChecked);
    device->received.clear();
    input::click(control<QCheckBox>("chbMask5_1"));
    EXPECT_TRUE(writtenKeys().isEmpty());
}

TEST_F(IoModulesBrensa430Page, TheConfigurationFileHoldsTheIdentityAndSixtySixParameters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString to = dir.filePath(QStringLiteral("Brensa430.xml"));
    test::messages().shown.clear();
    test::files().answers = {to};
    find<QAction>("miSaveConfig")->trigger();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    QFile saved(to);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QFile golden(QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/iomodules"))
                     .filePath(QStringLiteral("golden/Brensa430.xml")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
    EXPECT_EQ(bytes.count("<chk "), 1);
    EXPECT_EQ(bytes.count("<reg "), 66);
    EXPECT_TRUE(bytes.contains("<reg name=\"OUTCONTROL\" value=\"1\"/>"));

    // Loaded back, it writes its parameters, the name and the watchdog's
    // status among them, and never the link settings or the outputs' states.
    test::messages().shown.clear();
    device->received.clear();
    test::files().answers = {to};
    find<QAction>("miLoadConfig")->trigger();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                                       "Параметры вкладки \"Интерфейс связи\" необходимо "
                                                       "установить самостоятельно.")});
    const QStringList written = writtenKeys();
    EXPECT_EQ(written.size(), 66);
    EXPECT_TRUE(written.contains(QStringLiteral("MNAME")));
    EXPECT_TRUE(written.contains(QStringLiteral("NWDTSTATUS")));
    for (const char* never : {"DIGOUTPUT", "NETADDR", "NETBDRT", "MDBFMT"})
        EXPECT_FALSE(written.contains(QString::fromLatin1(never))) << never;
}

TEST_F(IoModulesBrensa430Page, EveryTabFitsAndIsLookedAt)
{
    main->resize(main->minimumSize());
    for (int t = 0; t < form->pcMain->count(); ++t) {
        SCOPED_TRACE(t);
        showTab(t);
        EXPECT_EQ(test::unfitTexts(form), QStringList());
        test::snapshot(main.get(), QStringLiteral("Brensa430-tab%1").arg(t));
    }
}

TEST_F(IoModulesBrensa430Page, OutputBoxesToggleTheirBitAndTheSavedStatesShow)
{
    showTab(kInOut);
    set("DIGOUTPUT", 1);
    set("SAVOUTPUT", 0x000A);
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark).mid(4), (QStringList{QStringLiteral("DIGOUTPUT?"), QStringLiteral("SAVOUTPUT?")}));
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(control<TLightCheck>(QStringLiteral("lcSaved%1").arg(j).toLatin1().constData())->State(),
                  j % 2 == 0 ? TLightCheck::cbChecked : TLightCheck::cbUnchecked)
            << j;
    EXPECT_EQ(control<QCheckBox>("chbOut3")->property("Tag").toInt(), 2);
    device->received.clear();
    input::click(control<QCheckBox>("chbOut3"));
    EXPECT_EQ(writesTo("DIGOUTPUT"), QStringList{QStringLiteral("5")});
    // The module's outputs change under the page: a tick shows them and writes nothing.
    set("DIGOUTPUT", 0x000F);
    device->received.clear();
    tick();
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_TRUE(control<QCheckBox>("chbOut1")->isChecked());
}

TEST_F(IoModulesBrensa430Page, TheOutputParametersAreReadInOrderAndTheListsWriteTheirCodes)
{
    showTab(kOutParams);
    const int mark = requestsSince(0);
    tick();
    QStringList expected;
    for (const char* stem : {"OUTDIGFUNC", "SETPOWER", "P1", "P0"})
        for (int j = 1; j <= 4; ++j)
            expected << QStringLiteral("%1%2?").arg(QLatin1String(stem)).arg(j);
    expected << QStringLiteral("PUPDIGOUTPUT?") << QStringLiteral("SAFEDIGOUTPUT?") << QStringLiteral("OUTCONTROL?");
    for (const char* stem : {"PMAX", "PMIN"})
        for (int j = 1; j <= 4; ++j)
            expected << QStringLiteral("%1%2?").arg(QLatin1String(stem)).arg(j);
    EXPECT_EQ(requests(mark), expected);

    // Output 3 translates functional inputs 7 to 9.
    auto* function = control<QComboBox>("cbOutDigFunc3");
    EXPECT_EQ(function->property("Tag").toInt(), 3);
    EXPECT_EQ(function->itemText(5), QStringLiteral("Трансл. FDI7"));
    EXPECT_EQ(control<QComboBox>("cbOutDigFunc4")->itemText(7), QStringLiteral("Трансл. FDI12"));
    device->received.clear();
    choose(function, QStringLiteral("Трансл. FDI8"));
    ASSERT_FALSE(writesTo("OUTDIGFUNC3").isEmpty());
    EXPECT_EQ(writesTo("OUTDIGFUNC3").back(), QStringLiteral("7"));
    for (const double code : {0.0, 9.0}) {
        set("OUTDIGFUNC3", code);
        tick();
        EXPECT_EQ(function->currentIndex(), -1) << code;
    }

    // Each list sets its own bit of what OUTCONTROL last held.
    set("OUTCONTROL", 1);
    tick();
    EXPECT_EQ(control<QComboBox>("cbOnPUP")->currentText(), QStringLiteral("Сохраненные выходы"));
    EXPECT_EQ(control<QComboBox>("cbOnWD")->currentText(), QStringLiteral("Выходы (текущие)"));
    device->received.clear();
    choose(control<QComboBox>("cbOnWD"), QStringLiteral("Выходы SAFE"));
    choose(control<QComboBox>("cbOnPUP"), QStringLiteral("Выходы PUP"));
    EXPECT_EQ(writesTo("OUTCONTROL"), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));

    // The PUP and SAFE boxes toggle their bits.
    set("SAFEDIGOUTPUT", 0x0001);
    tick();
    device->received.clear();
    input::click(control<QCheckBox>("chbSAFE4"));
    input::click(control<QCheckBox>("chbPUP2"));
    EXPECT_EQ(writesTo("SAFEDIGOUTPUT"), QStringList{QStringLiteral("9")});
    EXPECT_EQ(writesTo("PUPDIGOUTPUT"), QStringList{QStringLiteral("0")});
}

TEST_F(IoModulesBrensa430Page, OutputEntriesTakeTheirRangesEndsIncludedAndShowTheirFormats)
{
    showTab(kOutParams);
    // clang-format off
    const struct {
        const char* edit;
        const char* key;
        const char* typed;
        const char* written; // nullptr: refused
    } cases[] = {
        {"edP02", "P02", "1000000001", nullptr},
        {"edP02", "P02", "1000000000", "1000000000"},
        {"edP11", "P11", "0", "0"},
        {"edP11", "P11", "-1", nullptr},
        {"edPMax1", "PMAX1", "100", "100"},
        {"edPMax1", "PMAX1", "100,5", nullptr},
        {"edPMax1", "PMAX1", "-100,5", nullptr},
        {"edPMax1", "PMAX1", "-100", "-100"},
        {"edPMin3", "PMIN3", "-100", "-100"},
        {"edHostPower4", "SETPOWER4", "100", "100"},
        {"edHostPower4", "SETPOWER4", "12,5", "12.5"},
        {"edHostPower4", "SETPOWER4", "abc", nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        const int mark = requestsSince(0);
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromUtf8(c.typed));
        auto* edit = control<TEdit>(c.edit);
        EXPECT_EQ(edit->Refused(), c.written == nullptr);
        EXPECT_EQ(test::beeper().beeps - beeps, c.written ? 0 : 1);
        EXPECT_EQ(requests(mark), c.written ? QStringList{QString::fromLatin1(c.key) + QLatin1Char('=')
                                                          + QString::fromLatin1(c.written)}
                                            : QStringList());
        escape(c.edit);
    }
    // A refused entry is black again once left.
    enter("edHostPower1", QStringLiteral("x"));
    focus(control<TEdit>("edPMax1"));
    EXPECT_FALSE(control<TEdit>("edHostPower1")->Refused());

    set("SETPOWER1", 50);
    set("PMIN2", 5);
    set("PMAX3", -99.96);
    tick();
    EXPECT_EQ(textOf("edHostPower1"), QStringLiteral("50,00"));
    EXPECT_EQ(textOf("edPMin2"), QStringLiteral("5,0"));
    EXPECT_EQ(textOf("edPMax3"), QStringLiteral("-100,0"));
    EXPECT_EQ(textOf("edP01"), QStringLiteral("150"));
    // A failed read shows even in the entry the user types in.
    auto* p13 = control<TEdit>("edP13");
    focus(p13);
    QTest::keyClicks(p13, QStringLiteral("12"));
    erase("P13");
    tick();
    EXPECT_EQ(p13->text(), QStringLiteral("Н/Д"));
}

TEST_F(IoModulesBrensa430Page, TheTestTabReadsItsSixteenRegistersAndLightsAHalfOnlyForItsWholeWord)
{
    showTab(kTest);
    const int mark = requestsSince(0);
    tick();
    QStringList expected = {QStringLiteral("SLFDGNS?"), QStringLiteral("DIGINPUT?"), QStringLiteral("DIGOUTPUT?")};
    for (int k = 1; k <= 12; ++k)
        expected << QStringLiteral("FREQ%1?").arg(k);
    expected << QStringLiteral("CASETEMP?");
    EXPECT_EQ(requests(mark), expected);

    const auto lamp = [this](const char* name) { return control<TLightCheck>(name)->State(); };
    const struct {
        quint16 inputs;
        const char* lit;
        bool odds;
        bool evens;
    } cases[] = {
        {0x0555, "lcI1 lcI3 lcI5 lcI7 lcI9 lcI11", true, false},
        {0x1555, "lcI1 lcI3 lcI5 lcI7 lcI9 lcI11", false, false},
        {0x0AAA, "lcI2 lcI4 lcI6 lcI8 lcI10 lcI12", false, true},
        {0x0FFF, "lcI1 lcI2 lcI3 lcI4 lcI5 lcI6 lcI7 lcI8 lcI9 lcI10 lcI11 lcI12", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs);
        set("DIGINPUT", c.inputs);
        tick();
        EXPECT_EQ(lit("lcI"), QString::fromLatin1(c.lit));
        EXPECT_EQ(lamp("lcOdds"), c.odds ? TLightCheck::cbChecked : TLightCheck::cbUnchecked);
        EXPECT_EQ(lamp("lcEvens"), c.evens ? TLightCheck::cbChecked : TLightCheck::cbUnchecked);
    }
    erase("DIGINPUT");
    set("DIGOUTPUT", 0x0004);
    set("CASETEMP", -50);
    set("FREQ3", 49.96);
    set("SLFDGNS", 0x8000);
    tick();
    EXPECT_EQ(lit("lcI"), QStringLiteral("?"));
    EXPECT_EQ(lamp("lcOdds"), TLightCheck::cbGrayed);
    EXPECT_EQ(lamp("lcEvens"), TLightCheck::cbGrayed);
    EXPECT_EQ(lamp("lcO3"), TLightCheck::cbChecked);
    EXPECT_EQ(lamp("lcO1"), TLightCheck::cbUnchecked);
    EXPECT_EQ(lamp("lcInitState"), TLightCheck::cbChecked);
    EXPECT_EQ(textOf("edTempInd"), QStringLiteral("-5,0"));
    EXPECT_EQ(textOf("edTahoInd3"), QStringLiteral("50,0"));
    EXPECT_EQ(textOf("edTahoInd2"), QStringLiteral("0,0"));
    // Read-only values show whatever has the focus.
    focus(control<TEdit>("edTempInd"));
    set("CASETEMP", 253);
    erase("FREQ3");
    tick();
    EXPECT_EQ(textOf("edTempInd"), QStringLiteral("25,3"));
    EXPECT_EQ(textOf("edTahoInd3"), QStringLiteral("Н/Д"));
}

// The events of a command as the module and the clock saw them: "KEY=value"
// for each write the module took, "+ms" for each pause.
class IoModulesBrensa430Commands : public IoModulesBrensa430Page {
protected:
    QStringList events;
    void SetUp() override
    {
        IoModulesBrensa430Page::SetUp();
        showTab(kTest);
        test::clock().onSleep = [this](qint64 ms) { events << QStringLiteral("+%1").arg(ms); };
        const sim::Instrument::WriteHook module = device->onWrite;
        device->onWrite = [this, module](sim::Instrument& in, const sim::WriteEvent& e) {
            for (const RegDef& r : table)
                if (r.modbusRegister == e.firstRegister)
                    events << QStringLiteral("%1=%2").arg(QLatin1String(r.key)).arg(get(r.key));
            if (module)
                module(in, e);
        };
    }
    void TearDown() override
    {
        test::clock().onSleep = {};
        IoModulesBrensa430Page::TearDown();
    }
    // The writes and the pauses of at least 100 ms, the exchanges' own
    // waits left out.
    QStringList click(const char* button)
    {
        events.clear();
        control<QAbstractButton>(button)->click();
        QCoreApplication::processEvents();
        QStringList kept;
        for (const QString& e : events)
            if (!e.startsWith(QLatin1Char('+')) || e.mid(1).toInt() >= 100)
                kept << e;
        return kept;
    }
};

TEST_F(IoModulesBrensa430Commands, TheReferenceGoesFirstThenAfterAPauseTheAdjustment)
{
    enter("edTemp", QStringLiteral("30"));
    EXPECT_EQ(click("btSetTemp"),
              (QStringList{QStringLiteral("SETTEMP=30"), QStringLiteral("+200"), QStringLiteral("+100"),
                           QStringLiteral("SETTEMPCOMMAND=32768"), QStringLiteral("+200")}));
    tick();
    EXPECT_EQ(textOf("edTempInd"), QStringLiteral("30,0"));
}

// The button tests the entry itself: leaving it refused keeps the focus
// there, yet a click on the button still comes, and sends nothing.
TEST_F(IoModulesBrensa430Commands, AReferenceOutsideZeroToFiftyIsRefusedByTheButtonToo)
{
    auto* edit = control<TEdit>("edTemp");
    EXPECT_EQ(edit->text(), QStringLiteral("25"));
    for (const char* typed : {"51", "-1", "abc", "25,5"}) {
        SCOPED_TRACE(typed);
        const int beeps = test::beeper().beeps;
        edit->setText(QString::fromUtf8(typed));
        focus(edit);
        QTest::mouseClick(control<QPushButton>("btSetTemp"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(edit->Refused());
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(test::beeper().beeps, beeps);
        EXPECT_EQ(click("btSetTemp"), QStringList());
    }
}

TEST_F(IoModulesBrensa430Commands, LevelCommandsPauseAndOutputPatternsDoNot)
{
    const struct {
        const char* button;
        QStringList events;
    } cases[] = {
        {"btSetOdd", {QStringLiteral("SETTEMPCOMMAND=1365"), QStringLiteral("+200"), QStringLiteral("+500")}},
        {"btSetEven", {QStringLiteral("SETTEMPCOMMAND=2730"), QStringLiteral("+200"), QStringLiteral("+500")}},
        {"btSetAll", {QStringLiteral("SETTEMPCOMMAND=4095"), QStringLiteral("+200"), QStringLiteral("+500")}},
        {"btLightOdd", {QStringLiteral("DIGOUTPUT=5"), QStringLiteral("+200")}},
        {"btLightEven", {QStringLiteral("DIGOUTPUT=10"), QStringLiteral("+200")}},
        {"btUnLight", {QStringLiteral("DIGOUTPUT=0"), QStringLiteral("+200")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const qint64 start = test::clock().nowMs();
        EXPECT_EQ(click(c.button), c.events);
        if (QByteArray(c.button) == "btSetAll") {
            EXPECT_GE(test::clock().nowMs() - start, 700);
            EXPECT_LT(test::clock().nowMs() - start, 800);
        }
    }
    tick();
    EXPECT_EQ(control<TLightCheck>("lcO1")->State(), TLightCheck::cbUnchecked);
}

// The indicator test reads what the indicators show first and gives it
// back however it ends: the button clicked again, another tab, the page
// left for another entry of the tree. A read that fails starts nothing.
TEST_F(IoModulesBrensa430Commands, TheIndicatorTestGivesTheIndicationBackHoweverItEnds)
{
    auto* toggle = control<QAbstractButton>("sbTestInd");
    set("ICON1", 3);
    set("ICON2", 1);
    const QStringList on = {QStringLiteral("ICON2=0"), QStringLiteral("+200"), QStringLiteral("ICON1=2"),
                            QStringLiteral("+200")};
    const QStringList back = {QStringLiteral("ICON2=1"), QStringLiteral("+200"), QStringLiteral("ICON1=3"),
                              QStringLiteral("+200")};
    const auto since = [this] {
        QStringList kept;
        for (const QString& e : events)
            if (!e.startsWith(QLatin1Char('+')) || e.mid(1).toInt() >= 100)
                kept << e;
        events.clear();
        return kept;
    };
    EXPECT_EQ(click("sbTestInd"), on);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(click("sbTestInd"), back);
    EXPECT_FALSE(toggle->isChecked());

    EXPECT_EQ(click("sbTestInd"), on);
    events.clear();
    showTab(kIndication);
    EXPECT_EQ(since(), back);
    EXPECT_FALSE(toggle->isChecked());
    showTab(kTest);
    EXPECT_TRUE(since().isEmpty());

    EXPECT_EQ(click("sbTestInd"), on);
    events.clear();
    select(port(0));
    EXPECT_EQ(since(), back);
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(IoModulesBrensa430Commands, AnIndicationThatCannotBeReadStartsNoTest)
{
    const quint16 reg = row("ICON2").modbusRegister;
    device->holding.erase(reg);
    test::messages().shown.clear();
    EXPECT_TRUE(click("sbTestInd").isEmpty());
    EXPECT_FALSE(control<QAbstractButton>("sbTestInd")->isChecked());
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.contains(QLatin1String("ICON2")))
        << qPrintable(test::messages().shown[0].text);
    // Another tab gives nothing back: nothing was changed.
    events.clear();
    showTab(kIndication);
    EXPECT_TRUE(events.filter(QStringLiteral("ICON")).isEmpty()) << qPrintable(events.join('|'));
}

// Each press of the indicator test over a line cut after each of its
// requests (landed: how many the module heard; -1: the line stays): the
// module holds what landed, one box says in the page's words what did not,
// and a press down that may have started the test leaves the button down
// for a press up to give the indication back. Over a line that stays, the
// same requests in the same order and no box.
TEST_F(IoModulesBrensa430Commands, ACutLineUnderTheIndicatorTestIsToldAndAStartedTestCanStillBeEnded)
{
    auto* toggle = control<QAbstractButton>("sbTestInd");
    const QString indication = QStringLiteral("Индикация: Управление индикацией (%1)");
    const QString unread = QStringLiteral("Не удалось прочитать значение параметра:\r\n%1\r\n"
                                          "Тест индикации не запущен, в модуле ничего не изменено.");
    const QString unconfirmed = QStringLiteral("Прибор не подтвердил запись:\r\n");
    // Nothing answers over the cut line: what did not come back may stay.
    const QString unrestored = QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n");
    const QString remains = QStringLiteral("Модуль, возможно, остался в режиме теста индикации.");
    const QStringList downRequests = {QStringLiteral("ICON2?"), QStringLiteral("ICON1?"), QStringLiteral("ICON2=0"),
                                      QStringLiteral("ICON1=2")};
    const QStringList upRequests = {QStringLiteral("ICON2=1"), QStringLiteral("ICON1=3")};
    const struct {
        bool down;
        int landed;
        QString box;
        double icon2, icon1;
    } cases[] = {
        {true, -1, {}, 0, 2},
        {true, 0, unread.arg(indication.arg("ICON2")), 1, 3},
        {true, 1, unread.arg(indication.arg("ICON1")), 1, 3},
        // The two bytes the tab shows as one value are told as that value.
        {true, 2, unconfirmed + indication.arg("ICON1, ICON2") + " = 2", 1, 3},
        {true, 3, unconfirmed + indication.arg("ICON1") + " = 2", 0, 3},
        {false, -1, {}, 1, 3},
        {false, 0, unrestored + indication.arg("ICON2") + " = 1\r\n" + indication.arg("ICON1") + " = 3\r\n" + remains,
         0, 2},
        {false, 1, unrestored + indication.arg("ICON1") + " = 3\r\n" + remains, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.down ? "down, " : "up, ") << c.landed << " landed");
        set("ICON2", 1);
        set("ICON1", 3);
        if (!c.down)
            click("sbTestInd");
        ASSERT_EQ(toggle->isChecked(), !c.down);
        test::messages().shown.clear();
        const int mark = requestsSince(0);
        device->faults.cutAfter = c.landed;
        click("sbTestInd");
        device->faults.cut = false;
        device->faults.cutAfter = -1;
        const QStringList asked = c.down ? downRequests : upRequests;
        const QStringList sent = requests(mark);
        if (c.landed < 0)
            EXPECT_EQ(sent, asked);
        else
            EXPECT_EQ(sent.mid(0, c.landed), asked.mid(0, c.landed));
        EXPECT_EQ(shownTexts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_EQ(get("ICON2"), c.icon2);
        EXPECT_EQ(get("ICON1"), c.icon1);
        // A press down that read the indication leaves the test to end.
        const bool testing = c.down && (c.landed < 0 || c.landed >= 2);
        EXPECT_EQ(toggle->isChecked(), testing);
        if (testing) {
            test::messages().shown.clear();
            click("sbTestInd");
            EXPECT_FALSE(toggle->isChecked());
            EXPECT_EQ(get("ICON2"), 1);
            EXPECT_EQ(get("ICON1"), 3);
            EXPECT_TRUE(shownTexts().isEmpty());
        }
        // A reply confirmed again, so that the next press's requests are
        // its own.
        tick();
    }
}

// An end of the indicator test that the module answers with a refusal,
// after it confirmed the test's indication, leaves the test shown, and the
// box says so; one it does not answer may have ended it (a deaf module
// still carries the writes out), and the box says no more than that.
TEST_F(IoModulesBrensa430Commands, AnEndTheModuleRefusesSaysTheTestStayedOneItDoesNotAnswerThatItMay)
{
    auto* toggle = control<QAbstractButton>("sbTestInd");
    const QString lines = QStringLiteral("Индикация: Управление индикацией (ICON2) = 1\r\n"
                                         "Индикация: Управление индикацией (ICON1) = 3\r\n");
    const struct {
        bool deaf;
        QString box;
        double icon2, icon1;
    } cases[] = {
        {false,
         QStringLiteral("Не удалось восстановить значения параметров:\r\n") + lines
             + QStringLiteral("Модуль остался в режиме теста индикации."),
         0, 2},
        {true,
         QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n") + lines
             + QStringLiteral("Модуль, возможно, остался в режиме теста индикации."),
         1, 3},
    };
    const int icon1 = row("ICON1").modbusRegister;
    const int icon2 = row("ICON2").modbusRegister;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deaf ? "deaf" : "refusing");
        set("ICON2", 1);
        set("ICON1", 3);
        click("sbTestInd");
        ASSERT_TRUE(toggle->isChecked());
        test::messages().shown.clear();
        device->onRequest = [&c, icon1, icon2](sim::Instrument& in, const QByteArray& request) {
            const int written = quint8(request[1]) == 16 ? (quint8(request[2]) << 8) | quint8(request[3]) : -1;
            in.faults.silent = c.deaf;
            in.faults.exceptionCode = !c.deaf && (written == icon1 || written == icon2) ? 4 : 0;
        };
        click("sbTestInd");
        device->onRequest = {};
        device->faults = {};
        EXPECT_FALSE(toggle->isChecked());
        EXPECT_EQ(shownTexts(), QStringList{c.box});
        EXPECT_EQ(get("ICON2"), c.icon2);
        EXPECT_EQ(get("ICON1"), c.icon1);
        // The next test's end gives the found indication back.
        tick();
        click("sbTestInd");
        click("sbTestInd");
        EXPECT_EQ(get("ICON2"), 1);
        EXPECT_EQ(get("ICON1"), 3);
        tick();
    }
}

// A test whose end could not give the indication back leaves the module
// showing the test: the next test starts from the indication the first one
// found, so that its end brings that back, not the test's own pattern.
TEST_F(IoModulesBrensa430Commands, ATestEndedOverADeadLineIsGivenBackByTheNext)
{
    auto* toggle = control<QAbstractButton>("sbTestInd");
    set("ICON2", 1);
    set("ICON1", 3);
    click("sbTestInd");
    ASSERT_TRUE(toggle->isChecked());
    device->faults.cutAfter = 0;
    click("sbTestInd");
    device->faults.cut = false;
    device->faults.cutAfter = -1;
    ASSERT_EQ(get("ICON2"), 0);
    ASSERT_EQ(get("ICON1"), 2);
    tick();
    test::messages().shown.clear();
    click("sbTestInd");
    EXPECT_TRUE(toggle->isChecked());
    click("sbTestInd");
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(get("ICON2"), 1);
    EXPECT_EQ(get("ICON1"), 3);
    EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
}

class IoModulesBrensa430Unprotected : public IoModulesBrensa430Page {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa430::kTypeCode, TprBrensa430::Registers(), false);
    }
};

TEST_F(IoModulesBrensa430Unprotected, TheTestTabFollowsProtectedModeAsItStoodWhenThePageShowed)
{
    EXPECT_FALSE(form->pcMain->isTabVisible(kTest));
    // Shown again: the first tick reads the INIT state and the link settings only.
    select(port(0));
    const int mark = requestsSince(0);
    select(port(0)->child(0));
    form = qobject_cast<TDevicePage*>(page());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("SLFDGNS?"), QStringLiteral("NETADDR?"),
                                           QStringLiteral("NETBDRT?"), QStringLiteral("MDBFMT?")}));
    for (int t = 0; t < form->pcMain->count(); ++t)
        showTab(t);
    EXPECT_EQ(readsOf("CASETEMP"), 0);
    EXPECT_EQ(readsOf("FREQ1"), 0);
    // The mode switched while the page shows changes nothing until it shows again.
    main->ProtectedMode = true;
    tick();
    EXPECT_FALSE(form->pcMain->isTabVisible(kTest));
    select(port(0));
    select(port(0)->child(0));
    form = qobject_cast<TDevicePage*>(page());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->pcMain->isTabVisible(kTest));
    main->ProtectedMode = false;
    tick();
    EXPECT_TRUE(form->pcMain->isTabVisible(kTest));
}

TEST_F(IoModulesBrensa430Page, InInitModeANewAddressIsWrittenButTheNodeKeepsItsAddressAndCaption)
{
    const QString caption = form->CaptionLabel();
    sim::setIoModuleInitMode(*device, true);
    tick();
    enter("edAddress", QStringLiteral("7"));
    EXPECT_EQ(writesTo("NETADDR"), QStringList{QStringLiteral("7")});
    EXPECT_EQ(form->CaptionLabel(), caption);
    // The module still answers where it did, and holds the address it was given.
    tick();
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("7"));
}

// The keyboard alone: Tab walks from the reference to the commands in
// their order, the space bar works the toggle, and Ctrl+Tab leaves the tab.
TEST_F(IoModulesBrensa430Commands, TheKeyboardReachesEveryCommandInOrder)
{
    auto* edit = control<TEdit>("edTemp");
    focus(edit);
    QStringList walked;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"btSetTemp", "btSetOdd", "btSetEven", "btSetAll", "btLightOdd", "btLightEven",
                                   "btUnLight", "sbTestInd"}));
    device->received.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(control<QAbstractButton>("sbTestInd")->isChecked());
    EXPECT_EQ(writesTo("ICON1"), QStringList{QStringLiteral("2")});
    // A refused reference holds the keyboard until it is mended.
    edit->setText(QStringLiteral("77"));
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->Refused());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btSetTemp"));
    EXPECT_FALSE(edit->Refused());
    // Ctrl+Tab turns to the first tab, the reference left as typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->pcMain->currentIndex(), kInterface);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
}
