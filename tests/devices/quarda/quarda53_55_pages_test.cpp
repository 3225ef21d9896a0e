// The pages of the Quarda53 tachometer and the Quarda55 counter: the
// tachometer's layout following its variant on every tick, its measured
// value and thousandths; the counter's seven-decimal reals, its exact
// entries up to seven decimals, the scaling multiplier's bounds compared as
// typed, and its configuration file across locales.

#include "app/PageFixture.h"

#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/quarda/Quarda55Unit.h"
#include "devices/quarda/prQuarda.h"
#include "sim/SimQuarda.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <limits>
#include <optional>
#include <span>

using namespace quarda;

// Both models' file-writing tests hand this text to expectConfigLoads as the message a load must
// end with.
const QString kInterfaceLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                                "Параметры вкладки \"Интерфейс связи\" необходимо установить "
                                                "самостоятельно.");

// Fixture for both models. A test calls open53 or open55 first and then showTab for the tab whose
// controls it drives; choose, expectEntries and refused look controls up by name in the open page.
class QuardaCounterPage : public PageTest {
protected:
    void open53() { open(TprQuarda53::kTypeCode, TprQuarda53::Registers()); }
    void open55() { open(TprQuarda55::kTypeCode, TprQuarda55::Registers()); }
    // Reads the edit's own refusal flag, which expectEntries compares before escape() leaves the
    // entry.
    bool refused(const char* name) const { return control<TEdit>(name)->Refused(); }
    // The user picks an item of a list with the arrow keys.
    void choose(const char* name, int index)
    {
        // The base helper takes the item's text, so the index is turned into text here. The call
        // must be qualified because this method's name hides the base one. Running the pending
        // events lets handlers finish before the test reads the register.
        auto* box = control<TComboBox>(name);
        AppTest::choose(box, box->itemText(index));
        QCoreApplication::processEvents();
    }

    // Put into the register before an entry is typed. No row of the tables expects 1234 as its
    // written value, so finding it afterwards means that nothing was written, and an accepted
    // entry cannot pass by leaving the old value in place.
    static constexpr int kUntouched = 1234;
    // One typed text and its effect on the register. The written value is the raw content, not the
    // scaled number: "5,5" with two decimals is 550. It is a double so that integer settings and
    // the Quarda55's real multiplier fit the same table.
    struct EntryCase {
        const char* edit;
        const char* key;
        int digits; // the decimal point the instrument holds
        const char* typed;
        std::optional<double> written; // none: refused with a beep
    };
    // Each entry typed and confirmed; what the instrument then holds, or a
    // refusal that wrote nothing.
    void expectEntries(std::span<const EntryCase> cases)
    {
        // Write and beep counts are taken anew for each row and compared as differences, so rows
        // do not depend on what earlier ones did.
        for (const EntryCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.edit << " at d = " << c.digits << ": " << c.typed);
            set("DECIMALPOINT", c.digits);
            set(c.key, kUntouched);
            // Lets the page take up the new decimal point before the text is typed, because the
            // scaling of the entry depends on it.
            tick();
            const int writes = int(writesTo(c.key).size());
            const int beeps = test::beeper().beeps;
            enter(c.edit, QString::fromUtf8(c.typed));
            // Exactly one write for an accepted entry and none for a refused one; a repeated write
            // of the right value would fail here although the register looked correct.
            EXPECT_EQ(int(writesTo(c.key).size()) - writes, c.written ? 1 : 0);
            EXPECT_EQ(test::beeper().beeps - beeps, c.written ? 0 : 1);
            EXPECT_EQ(refused(c.edit), !c.written);
            // For a refused row this falls back to 1234, the value set before typing.
            EXPECT_EQ(get(c.key), c.written.value_or(kUntouched));
            // Leaves the entry before the next row, which often uses the same edit.
            escape(c.edit);
        }
    }
};

// ---------------------------------------------------------------- Quarda53

TEST_F(QuardaCounterPage, TheTachometersLayoutFollowsItsVariantOnEveryTabAndEveryTick)
{
    open53();
    // The current flag is the expected layout: true where output 1 is shown as a current output,
    // false where it is shown as a relay.
    struct Case {
        const char* what;
        int variant; // 0: MODIFICATION does not answer
        bool current;
    };
    // The order matters: the last row returns to two relays after the unreadable variant, which
    // shows that the layout switches back. Variants 2 and 3 share the relay layout, and an
    // unreadable variant gets the current-output one.
    const Case cases[] = {{"two relays", 2, false},
                          {"relay and current output", 1, true},
                          {"variant unreadable", 0, true},
                          {"two relays again", 3, false}};
    const char* currentOutput[] = {"lbCurrOut1Low",  "edCurrOut1Low",  "lbCurrOut1High",
                                   "edCurrOut1High", "lbCurrOut1Mode", "cbCurrOut1Mode"};
    // Output 1 is either a relay or a current output, so these controls must be enabled exactly
    // when the current-output ones above are disabled.
    const char* comparator1[] = {"lbComparator1", "edSetPoint1", "cbFunc1", "edOut1LockTime", "chbOut1Pending"};
    set("OUT1STATE", 123);
    // The same widgets are checked whichever tab is open, so the layout must also be right for
    // controls that lie on another tab.
    for (const int tab : {0, 1, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " on tab " << tab);
            if (c.variant)
                set("MODIFICATION", c.variant);
            else
                device->input.erase(row("MODIFICATION").modbusRegister);
            showTab(tab);
            // isHidden() reports a widget's own hidden state, whereas isVisible() would also be
            // false merely because its tab is not the current one.
            EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("edOut1State"))->isHidden(), !c.current);
            // The lamp is checked through its parent, since it is the container that is hidden in
            // the current-output variant.
            EXPECT_EQ(control<TLightCheck>("lcOut1State")->parentWidget()->isHidden(), c.current);
            EXPECT_EQ(control<QLabel>("lbOut1State")->isHidden(), !c.current);
            for (const char* name : currentOutput)
                EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), c.current) << name;
            for (const char* name : comparator1)
                EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), !c.current) << name;
        }
    }
    // Output 1 reports tenths in the current-output variant; a failed read
    // says so whatever the variant.
    set("MODIFICATION", 1);
    showTab(1);
    // The raw 123 set at the start of the test is read as tenths, which gives 12,3.
    EXPECT_EQ(textOf("edOut1State"), QStringLiteral("12,3"));
    device->input.erase(row("OUT1STATE").modbusRegister);
    tick();
    EXPECT_EQ(textOf("edOut1State"), rsNoData);
    // The lamp goes grey on the failed read even though this variant hides its container.
    EXPECT_EQ(control<TLightCheck>("lcOut1State")->State(), TLightCheck::cbGrayed);
}

TEST_F(QuardaCounterPage, TheMeasuredValueShowsItsStatusOrItsScaledNumber)
{
    open53();
    showTab(1);
    // The status codes are judged on the raw value before scaling: -1 means no signal at two
    // decimals and at none, while -2 is an ordinary -0,02. The value 9999 is still a number, and
    // 10000 is already an overflow whatever the decimal point.
    struct Case {
        int digits;
        int value;
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {2, 1234, "12,34"}, {2, -2, "-0,02"}, {2, -1, "Нет сигнала"}, {0, -1, "Нет сигнала"},
        {2, 9999, "99,99"}, {2, 10000, "Переполнение"}, {3, 32767, "Переполнение"}, {0, 17, "17"},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("DECIMALPOINT", c.digits);
        set("INPUTVALUE", c.value);
        tick();
        EXPECT_EQ(textOf("edInputValue"), QString::fromUtf8(c.shown)) << c.value << " at d = " << c.digits;
    }
    // The lamps: inputs lit while active (0), outputs and boxes while on.
    set("INCOUNTSTATE", 0);
    set("INSTROBESTATE", 1);
    set("OUT2STATE", 1);
    set("INRESET2", 1);
    set("MODIFICATION", 2);
    tick();
    EXPECT_TRUE(control<TLightCheck>("lcInCountState")->Checked());
    EXPECT_FALSE(control<TLightCheck>("lcStrobeState")->Checked());
    EXPECT_TRUE(control<TLightCheck>("lcOut2State")->Checked());
    EXPECT_EQ(control<QCheckBox>("chbInReset2")->checkState(), Qt::Checked);
    EXPECT_EQ(control<QCheckBox>("chbInReset1")->checkState(), Qt::Unchecked);
}

TEST_F(QuardaCounterPage, TheTachometersEntriesAreScaledExactly)
{
    open53();
    set("MODIFICATION", 2);
    // Variant 2 is set first because the set point and lock time of comparator 1 are disabled in
    // the current-output variant.
    showTab(3);
    // Surplus decimals are cut, not rounded: "5,7" without decimals is written as 5. With three
    // decimals "9,999" gives 9999, the largest accepted value, and "10" would give 10000 and is
    // refused.
    const EntryCase comparators[] = {
        {"edSetPoint1", "SETPOINT1", 2, "5,5", 550},     {"edSetPoint2", "SETPOINT2", 0, "5,7", 5},
        {"edSetPoint2", "SETPOINT2", 3, "9,999", 9999},  {"edSetPoint2", "SETPOINT2", 3, "10", std::nullopt},
        {"edOut2LockTime", "OUT2LOCKTIME", 1, "0,3", 3}, {"edOut1LockTime", "OUT1LOCKTIME", 1, "-1", std::nullopt},
    };
    expectEntries(comparators);
    set("MODIFICATION", 1);
    // Variant 1 enables the current-output edits used in the last row. The multiplier is in
    // thousandths whatever the decimal point: "1" gives 1000, "9,9999" is cut to 9999 and "10" is
    // refused. "0,0005" would be cut to zero, which is refused too. The divider takes whole
    // numbers, with 0 and 10000 just outside its range.
    showTab(2);
    // clang-format off
    const EntryCase count[] = {
        {"edScaleMult", "SCALEMULT", 2, "0,0005", std::nullopt}, {"edScaleMult", "SCALEMULT", 0, "1", 1000},
        {"edScaleMult", "SCALEMULT", 0, "9,9999", 9999},         {"edScaleMult", "SCALEMULT", 0, "10", std::nullopt},
        {"edPreDiv", "PREDIV", 2, "0", std::nullopt},            {"edPreDiv", "PREDIV", 2, "10000", std::nullopt},
        {"edPreDiv", "PREDIV", 2, "9999", 9999},                 {"edCurrOut1High", "CURROUT1HIGH", 2, "99,99", 9999},
    };
    // clang-format on
    expectEntries(count);
    set("SCALEMULT", 1000);
    tick();
    EXPECT_EQ(textOf("edScaleMult"), QStringLiteral("1,000"));
    // Lists: codes from the item, some counted from one.
    choose("cbStrobeMode", 3);
    choose("cbCurrOut1Mode", 0);
    choose("cbMeasureMode", 12);
    // STROBEMODE and CURROUT1MODE hold the item index plus one, so index 3 gave 4 and index 0 gave
    // 1; MEASUREMODE holds the index itself.
    EXPECT_EQ(get("STROBEMODE"), 4);
    EXPECT_EQ(get("CURROUT1MODE"), 1);
    EXPECT_EQ(get("MEASUREMODE"), 12);
    showTab(0);
    set("DEVICEBAUDRATE", 3);
    tick();
    // The opposite direction: a code placed in the instrument selects the matching item on the
    // next tick.
    EXPECT_EQ(control<TComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
    choose("cbBaud", 7);
    EXPECT_EQ(get("DEVICEBAUDRATE"), 7);
}

// ---------------------------------------------------------------- Quarda55

TEST_F(QuardaCounterPage, TheCountersValuesShowInTheirOwnFormats)
{
    open55();
    showTab(1);
    // The main and total counts are padded to seven decimals whatever the decimal point, while the
    // group count is a whole number. Its 4000000000 is beyond a signed 32-bit integer.
    EXPECT_EQ(textOf("edMainCount"), QStringLiteral("123456,5000000"));
    EXPECT_EQ(textOf("edTotalCount"), QStringLiteral("9876543,2500000"));
    EXPECT_EQ(textOf("edGroupCount"), QStringLiteral("4000000000"));
    set("COUNTMAIN", std::numeric_limits<double>::quiet_NaN());
    tick();
    // A reply that holds no number gives rsError, unlike the rsNoData of a failed read.
    EXPECT_EQ(textOf("edMainCount"), rsError);
    EXPECT_TRUE(control<TLightCheck>("lcInReset1State")->Checked());
    EXPECT_FALSE(control<TLightCheck>("lcInReset2State")->Checked());

    showTab(2);
    EXPECT_EQ(textOf("edScaleMult"), QStringLiteral("0,5000000"));
    // With the decimal point at 3 the raw -1500 shows as -1,500; the multiplier above keeps its
    // seven decimals.
    EXPECT_EQ(textOf("edCountBegin"), QStringLiteral("-1,500"));
    EXPECT_EQ(control<TComboBox>("cbDecimalPoint")->currentText(), QStringLiteral("00000,000"));
    // Without a decimal point the boundaries show unscaled on that tick.
    device->holding.erase(row("DECIMALPOINT").modbusRegister);
    // The page must not go on scaling with the 3 it read earlier.
    tick();
    EXPECT_EQ(textOf("edCountBegin"), QStringLiteral("-1500"));

    // Comparator 2 counts whole groups while it watches the group counter.
    set("DECIMALPOINT", 3);
    showTab(3);
    EXPECT_EQ(control<TComboBox>("cbComp2Source")->currentText(), QStringLiteral("Счетчик групп"));
    // The raw 7 stays unscaled here, while set point 1 beside it is shown with three decimals.
    // Lock times are in tenths regardless of the decimal point.
    EXPECT_EQ(textOf("edSetPoint2"), QStringLiteral("7"));
    EXPECT_EQ(textOf("edSetPoint1"), QStringLiteral("25,000"));
    EXPECT_EQ(textOf("edComp2LockTime"), QStringLiteral("1000,0"));
    choose("cbComp2Source", 1);
    // The list's codes start at one, so index 1 writes 2.
    EXPECT_EQ(get("COMP2SOURCE"), 2);
    tick();
    // The same raw 7 is now scaled by three decimals, because comparator 2 no longer watches the
    // groups.
    EXPECT_EQ(textOf("edSetPoint2"), QStringLiteral("0,007"));
}

TEST_F(QuardaCounterPage, TheCountersEntriesAreExactUpToSevenDecimals)
{
    open55();
    // The limits apply to the raw integer, from -9999999 to 99999999, so what may be typed moves
    // with the decimal point. With seven decimals "9,9999999" is 99999999 and passes, while "10"
    // would be 100000000. "0,00000019" is 1.9 units and is cut to 1.
    showTab(2);
    // clang-format off
    const EntryCase bounds[] = {
        {"edCountBegin", "COUNTBEGIN", 7, "9,9999999", 99999999},
        {"edCountBegin", "COUNTBEGIN", 7, "10", std::nullopt},
        {"edCountBegin", "COUNTBEGIN", 7, "0,00000019", 1},
        {"edCountEnd", "COUNTEND", 0, "-9999999", -9999999},
        {"edCountEnd", "COUNTEND", 0, "-10000000", std::nullopt},
        {"edCountEnd", "COUNTEND", 3, "-1,5", -1500},
    };
    // clang-format on
    expectEntries(bounds);
    showTab(3);
    // Lock times are written in tenths even with three or five decimals set. The cut comes before
    // the upper bound is checked: "1000,05" becomes 10000 and passes, "1000,1" becomes 10001 and
    // is refused. The last row relies on the group counter being comparator 2's source when the
    // page opens.
    const EntryCase comparators[] = {
        {"edComp1LockTime", "COMP1LOCKTIME", 3, "1000,05", 10000},
        {"edComp1LockTime", "COMP1LOCKTIME", 3, "1000,1", std::nullopt},
        {"edComp2LockTime", "COMP2LOCKTIME", 3, "0,29", 2},
        {"edSetPoint1", "SETPOINT1", 5, "-99,99999", -9999999},
        // Comparator 2 on the group counter takes whole groups.
        {"edSetPoint2", "SETPOINT2", 5, "99999999", 99999999},
    };
    expectEntries(comparators);
}

// The bounds are the decimals the user reads, so a text just beyond one is
// refused even where its nearest double is the bound itself.
TEST_F(QuardaCounterPage, TheScalingMultiplierIsBoundedAsTypedAndWrittenAsTyped)
{
    open55();
    showTab(2);
    // Unlike the counts, the multiplier is not cut to a fixed number of decimals: all ten digits
    // of "0,1234567891" reach the register, although the page shows seven. Exponents, "nan" and a
    // decimal point in place of the comma are refused as typed text.
    const EntryCase cases[] = {
        {"edScaleMult", "SCALEMULT", 0, "0,00000005", std::nullopt},
        {"edScaleMult", "SCALEMULT", 0, "0,0000001", 1e-07},
        {"edScaleMult", "SCALEMULT", 0, "1e-7", std::nullopt},
        {"edScaleMult", "SCALEMULT", 0, "0,000000099999999999999999", std::nullopt},
        {"edScaleMult", "SCALEMULT", 0, "99999999", 99999999},
        {"edScaleMult", "SCALEMULT", 0, "99999999,000000000000000001", std::nullopt},
        {"edScaleMult", "SCALEMULT", 0, "100000000", std::nullopt},
        {"edScaleMult", "SCALEMULT", 0, "0,1234567891", 0.1234567891},
        {"edScaleMult", "SCALEMULT", 0, "-1", std::nullopt},
        {"edScaleMult", "SCALEMULT", 0, "nan", std::nullopt},
        {"edScaleMult", "SCALEMULT", 0, "1.5", std::nullopt},
    };
    expectEntries(cases);
    // The comparison is by value, not by length: a trailing zero in the eighth decimal still
    // equals the lower bound.
    EXPECT_TRUE(ScaleMultWithin(QStringLiteral("0,00000010")));
    EXPECT_FALSE(ScaleMultWithin(QStringLiteral("0")));
}

TEST_F(QuardaCounterPage, TheCountersListsWriteTheirCodes)
{
    open55();
    // Index and code are kept apart because COMP2SOURCE counts from one; in the other rows they
    // are equal.
    struct Case {
        int tab;
        const char* list;
        int index;
        const char* key;
        int code;
    };
    // clang-format off
    const Case cases[] = {
        {0, "cbParity", 2, "MODBUSFORMAT", 2},         {0, "cbBaud", 0, "DEVICEBAUDRATE", 0},
        {2, "cbDecimalPoint", 7, "DECIMALPOINT", 7},   {2, "cbCountTotalMode2", 5, "COUNTTOTAL2MODE", 5},
        {2, "cbReset3Mode", 1, "RESET3MODE", 1},       {3, "cbComp2Inv", 0, "COMP2INV", 0},
        {3, "cbComp2Source", 0, "COMP2SOURCE", 1},     {4, "cbPermissionsConfig", 0, "PASSCONFIG", 0},
        {4, "cbPermissionsControl", 1, "PASSCONTROL", 1}, {4, "cbOperParam5", 8, "OPERPARAM5", 8},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The tab is opened before the choice, as the lists are spread over four tabs.
        showTab(c.tab);
        choose(c.list, c.index);
        EXPECT_EQ(get(c.key), c.code);
    }
    showTab(4);
    EXPECT_EQ(control<TComboBox>("cbPermissionsControl")->currentText(), QStringLiteral("Защищен паролем"));
    EXPECT_EQ(textOf("edDaysOnline"), QStringLiteral("412"));
}

// A file saved where the decimal separator is a point loads where it is a
// comma: the real settings are taken with either.
TEST_F(QuardaCounterPage, TheCountersFileCarriesItsRealsAcrossLocales)
{
    open55();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("counter.xml"));
    // Supplies the path the save action will ask for; it is given again before the load.
    test::files().answers = {file};
    find<QAction>("miSaveConfig")->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    QList<QByteArray> regs;
    for (const QByteArray& row : bytes.split('\n'))
        if (row.trimmed().startsWith("<reg "))
            regs << row.trimmed();
    // The same number as the model's ParamNames, so a setting dropped from the file is noticed.
    ASSERT_EQ(regs.size(), 34);
    EXPECT_EQ(regs.at(0), QByteArray("<reg name=\"DECIMALPOINT\" value=\"3\"/>"));
    // The real is saved with the comma of the running locale; the load below gets a point instead.
    EXPECT_EQ(regs.at(1), QByteArray("<reg name=\"SCALEMULT\" value=\"0,5\"/>"));
    EXPECT_EQ(regs.at(26), QByteArray("<reg name=\"PASSCONFIG\" value=\"1\"/>"));

    // The number is changed along with its separator, so finding 2.25 in the register proves it
    // came from the file and is not the old 0.5.
    bytes.replace("name=\"SCALEMULT\" value=\"0,5\"", "name=\"SCALEMULT\" value=\"2.25\"");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // Forgets the traffic so far, so that the keys checked at the end are those the load wrote.
    device->received.clear();
    test::files().answers = {file};
    find<QAction>("miLoadConfig")->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                                             "Параметры вкладки \"Интерфейс связи\" необходимо "
                                                             "установить самостоятельно."));
    EXPECT_EQ(get("SCALEMULT"), 2.25);
    // The decimal point goes first, in the order of the file.
    EXPECT_EQ(writtenKeys().front(), QStringLiteral("DECIMALPOINT"));
    EXPECT_EQ(writtenKeys().size(), 34);
}

// A file writes only what the page could: scaled entries in their units,
// the multiplier within the bounds it is typed against.
TEST_F(QuardaCounterPage, TheCountersFileWritesOnlyWhatItsPageCould)
{
    // File values are raw, so the counts meet the same integer limits as typed entries. The
    // multiplier may use an exponent here, though the page refuses one when typed: 1E-07 is the
    // lower bound and passes, 1E-08 does not.
    open55();
    // clang-format off
    const ConfigCase cases[] = {
        {"SCALEMULT", "0", false},           {"SCALEMULT", "1E-08", false},   {"SCALEMULT", "1E-07", true},
        {"SCALEMULT", "99999999", true},     {"SCALEMULT", "100000000", false}, {"COUNTBEGIN", "-10000000", false},
        {"COUNTEND", "99999999", true},      {"DECIMALPOINT", "8", false},
    };
    // clang-format on
    expectConfigLoads(cases, kInterfaceLoaded);
}

TEST_F(QuardaCounterPage, TheTachometersFileWritesOnlyWhatItsPageCould)
{
    open53();
    // Raw values again: 9999 is the top for the set point and the multiplier. STROBEMODE counts
    // from one, so 0 is no valid code, while 4 is the code of the fourth item.
    const ConfigCase cases[] = {
        {"SETPOINT1", "10000", false}, {"SETPOINT1", "9999", true}, {"SCALEMULT", "0", false},
        {"SCALEMULT", "9999", true},   {"STROBEMODE", "0", false},  {"STROBEMODE", "4", true},
    };
    expectConfigLoads(cases, kInterfaceLoaded);
}

TEST_F(QuardaCounterPage, TheTachometersFileCarriesItsTwentyOneSettings)
{
    open53();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tacho.xml"));
    test::files().answers = {file};
    find<QAction>("miSaveConfig")->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> regs;
    for (const QByteArray& row : f.readAll().split('\n'))
        if (row.trimmed().startsWith("<reg "))
            regs << row.trimmed();
    ASSERT_EQ(regs.size(), 21);
    EXPECT_EQ(regs.at(2), QByteArray("<reg name=\"SETPOINT1\" value=\"1500\"/>"));
    // This multiplier is an integer count of thousandths, 1000 for 1,000, so no decimal separator
    // enters the file, unlike the Quarda55's real.
    EXPECT_EQ(regs.at(6), QByteArray("<reg name=\"SCALEMULT\" value=\"1000\"/>"));
}
