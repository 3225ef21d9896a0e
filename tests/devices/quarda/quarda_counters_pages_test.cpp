// The pages of the Quarda54 reversible counter and the Quarda52 two-channel
// counter, for what sets them apart from the Quarda51 page: the second
// count input, the operating mode and the reset inputs of the one, each
// channel's own decimal point on the other, the caption after an address
// change, masked passwords and the settings their files carry.

#include "app/PageFixture.h"

#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/quarda/prQuarda.h"
#include "sim/SimQuarda.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <map>

// Works on the write and traffic logs of PageTest: the helpers remember how long a log was, act on
// the page, and look at what was added since. That lets one test make many entries to the same
// register without emptying the logs between them.
class QuardaCountersPage : public PageTest {
protected:
    void open52() { open(TprQuarda52::kTypeCode, TprQuarda52::Registers()); }
    void open54() { open(TprQuarda54::kTypeCode, TprQuarda54::Registers()); }
    bool refused(const char* name) const { return control<TEdit>(name)->Refused(); }
    // Folds each logged word into a signed 16-bit number, so expectations can be written with a
    // minus sign: 64537 comes back as -999, while 29 or an already signed -999 stays as it is.
    QStringList signedWrites(const char* key) const
    {
        QStringList texts;
        for (const QString& w : writesTo(key))
            texts << QString::number(qint16(w.toInt()));
        return texts;
    }
    // A choice by keyboard passes every item on its way, and each is written.
    QString lastWrite(const char* key) const
    {
        const QStringList writes = writesTo(key);
        return writes.isEmpty() ? QString() : writes.back();
    }
    // One entry and its outcome. The typed text uses a decimal comma, and the written text is the
    // signed raw register value, so "-9,99" at two decimals pairs with "-999".
    struct Entered {
        const char* edit;
        const char* key;
        const char* typed;
        const char* written; // nullptr: refused
    };
    // The user types into the edit on the tab shown; the instrument gets
    // the written text or nothing.
    void expectEntry(const Entered& c)
    {
        const int before = int(writesTo(c.key).size());
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(signedWrites(c.key).mid(before),
                  c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList());
        // A refusal has three signs that must come together: no write, the edit's refused mark and
        // exactly one beep. An accepted entry gives one write, no mark and no beep.
        EXPECT_EQ(refused(c.edit), !c.written);
        EXPECT_EQ(test::beeper().beeps - beeps, c.written ? 0 : 1);
        if (!c.written)
            escape(c.edit);
    }
    QStringList tickReads(int tab)
    {
        // The mark must precede showTab, because showing the tab already sends the requests; no
        // separate tick is made, so the result holds one round of reads.
        const int mark = int(bus.traffic.size());
        showTab(tab);
        return requests(mark);
    }
};

// What both pages do alike, on each of them.
class QuardaBothCounters : public QuardaCountersPage, public testing::WithParamInterface<int> {
protected:
    bool q52() const { return GetParam() == TprQuarda52::kTypeCode; }
    void SetUp() override
    {
        QuardaCountersPage::SetUp();
        q52() ? open52() : open54();
    }
};

INSTANTIATE_TEST_SUITE_P(Quarda, QuardaBothCounters, testing::Values(TprQuarda52::kTypeCode, TprQuarda54::kTypeCode));

TEST_P(QuardaBothCounters, EveryTickReadsItsScalesFirstThenTheShownTab)
{
    const char* scales = q52() ? "DECIMALPOINT1? DECIMALPOINT2?" : "DECIMALPOINT? COMP2SOURCE?";
    // Reads beyond the two scales, indexed by tab. On the Quarda54's tab 2 this is 19, so 21
    // requests in all, the same 21 that the test of its reading order spells out; the Quarda52's
    // tab 2 gives 2 + 22 = 24.
    const std::vector<int> reads = q52() ? std::vector<int>{3, 12, 22, 8, 3} : std::vector<int>{3, 13, 19, 9, 4};
    // An assertion rather than an expectation, since reads holds five numbers and a sixth tab
    // would index past its end.
    ASSERT_EQ(form->pcMain->count(), 5);
    for (int tab = 0; tab < form->pcMain->count(); ++tab) {
        const QStringList asked = tickReads(tab);
        EXPECT_EQ(asked.mid(0, 2).join(QLatin1Char(' ')), QString::fromLatin1(scales)) << tab;
        EXPECT_EQ(asked.size(), 2 + reads[std::size_t(tab)]) << tab;
    }
}

TEST_F(QuardaCountersPage, TheReversibleCounterReadsItsInputsAndCountingInItsOrder)
{
    open54();
    EXPECT_EQ(tickReads(1).join(QLatin1Char(' ')),
              QStringLiteral("DECIMALPOINT? COMP2SOURCE? INCOUNT1STATE? INCOUNT2STATE? INDISABLESTATE? "
                             "INRESET1STATE? INRESET2STATE? OUT1STATE? OUT2STATE? INDISABLE? INRESET1? INRESET2? "
                             "COUNTMAIN? COUNTTOTAL? COUNTGROUP?"));
    // DECIMALPOINT stands here twice: first as a scale read ahead of the tab, then as the setting
    // behind the tab's own list. Dropping the repeat would break this order.
    EXPECT_EQ(tickReads(2).join(QLatin1Char(' ')),
              QStringLiteral("DECIMALPOINT? COMP2SOURCE? ACTIVEFRONT1? ACTIVEFRONT2? MINPULSE? COUNTHILOWMODE? "
                             "RESETMODE1? RESETMODE2? PREDIV? PREDIV1? PREDIV2? DECIMALPOINT? SCALEMULT? "
                             "SCALEMULT1? SCALEMULT2? COUNTLOW? COUNTHIGH? COUNTLOCKTIME? COUNTLOCKPULSES? "
                             "RESETFUNC2? COUNTMODE?"));
}

TEST_F(QuardaCountersPage, TheTwoChannelCounterReadsItsChannelsSideBySide)
{
    open52();
    EXPECT_EQ(tickReads(2).join(QLatin1Char(' ')),
              QStringLiteral("DECIMALPOINT1? DECIMALPOINT2? ACTIVEFRONT1? ACTIVEFRONT2? MINPULSE1? MINPULSE2? "
                             "COUNTHILOWMODE1? COUNTHILOWMODE2? PREDIV1? PREDIV2? DECIMALPOINT1? DECIMALPOINT2? "
                             "SCALEMULT1? SCALEMULT2? COUNTLOW1? COUNTLOW2? COUNTHIGH1? COUNTHIGH2? "
                             "COUNTLOCKTIME1? COUNTLOCKTIME2? COUNTLOCKPULSES1? COUNTLOCKPULSES2? "
                             "COUNTDIRECTION1? COUNTDIRECTION2?"));
}

// Each channel's values follow that channel's decimal point only.
TEST_F(QuardaCountersPage, EachChannelEntersInItsOwnScale)
{
    open52();
    struct Case {
        int d1;
        int d2;
        int tab;
        Entered entry;
    };
    // Scaled values are cut, not rounded: "0,015" at two decimals is 1.5 and goes out as 1, and
    // "9,999" at none goes out as 9. "-10" at two decimals is -1000 and falls outside the range
    // that takes -999. Lock times ignore the point and count tenths, so "99,95" is 999.5 and goes
    // out as 999, while "100" would be 1000 and is refused.
    const Case cases[] = {
        {2, 0, 3, {"edSetPoint1", "SETPOINT1", "-9,99", "-999"}},
        {2, 0, 3, {"edSetPoint1", "SETPOINT1", "-10", nullptr}},
        {2, 0, 3, {"edSetPoint1", "SETPOINT1", "0,015", "1"}},
        {2, 0, 3, {"edSetPoint2", "SETPOINT2", "-999", "-999"}},
        {2, 0, 3, {"edSetPoint2", "SETPOINT2", "0,5", "0"}},
        {0, 2, 3, {"edOut2LockPulses", "OUT2LOCKPULSES", "0,29", "29"}},
        {0, 2, 3, {"edOut1LockPulses", "OUT1LOCKPULSES", "29", "29"}},
        {2, 0, 3, {"edOut1LockTime", "OUT1LOCKTIME", "99,95", "999"}},
        {2, 0, 2, {"edCountLockTime1", "COUNTLOCKTIME1", "99,95", "999"}},
        {2, 0, 2, {"edCountLockTime2", "COUNTLOCKTIME2", "100", nullptr}},
        {0, 3, 2, {"edScaleMult2", "SCALEMULT2", "9,999", "9999"}},
        {0, 3, 2, {"edScaleMult2", "SCALEMULT2", "0", nullptr}},
        {0, 3, 2, {"edScaleMult1", "SCALEMULT1", "9,999", "9"}},
        {1, 0, 2, {"edCountLow1", "COUNTLOW1", "-99,9", "-999"}},
        {1, 0, 2, {"edCountLow2", "COUNTLOW2", "-99,9", "-99"}},
        {1, 1, 2, {"edCountHigh2", "COUNTHIGH2", "-0,1", nullptr}},
        {2, 2, 2, {"edCountLockPulses2", "COUNTLOCKPULSES2", "1,5", "150"}},
        {2, 0, 2, {"edPreDiv1", "PREDIV1", "0,5", nullptr}},
        {2, 0, 2, {"edPreDiv2", "PREDIV2", "9999", "9999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry.edit << " " << c.entry.typed << " d1=" << c.d1 << " d2=" << c.d2);
        set("DECIMALPOINT1", c.d1);
        set("DECIMALPOINT2", c.d2);
        // The points are set first, so the reads that showing the tab brings hand the page the new
        // scale before anything is typed.
        showTab(c.tab);
        expectEntry(c.entry);
    }
}

TEST_F(QuardaCountersPage, EachChannelShowsInItsOwnScale)
{
    open52();
    set("DECIMALPOINT1", 2);
    set("DECIMALPOINT2", 0);
    set("COUNT1", 1234);
    set("COUNT2", 1234);
    showTab(1);
    EXPECT_EQ(textOf("edCount1"), QStringLiteral("12,34"));
    EXPECT_EQ(textOf("edCount2"), QStringLiteral("1234"));
    // Channel 1 gets two decimals from the next tick on; channel 2 keeps its own.
    showTab(2);
    set("DECIMALPOINT1", 0);
    tick();
    choose(control<QComboBox>("cbDecimalPoint1"), QStringLiteral("00,00"));
    EXPECT_EQ(lastWrite("DECIMALPOINT1"), QStringLiteral("2"));
    set("SETPOINT1", 1500);
    set("SETPOINT2", 1500);
    // No set() gives channel 1 its two decimals back: the code 2 came from the choice above and
    // was stored by the simulated instrument, so 15,00 shows the whole way from list to register
    // to display.
    showTab(3);
    EXPECT_EQ(textOf("edSetPoint1"), QStringLiteral("15,00"));
    EXPECT_EQ(textOf("edSetPoint2"), QStringLiteral("1500"));
    // An unread point shows its channel unscaled and refuses its scaled entries.
    device->holding.erase(row("DECIMALPOINT1").modbusRegister);
    tick();
    EXPECT_EQ(textOf("edSetPoint1"), QStringLiteral("1500"));
    expectEntry({"edSetPoint1", "SETPOINT1", "5", nullptr});
    expectEntry({"edSetPoint2", "SETPOINT2", "5", "5"});
    // Lock times are in fixed tenths, so 5 still becomes 50 although channel 1's point is unread.
    expectEntry({"edOut1LockTime", "OUT1LOCKTIME", "5", "50"});
}

TEST_F(QuardaCountersPage, TheTwoChannelCountersControlsCarryTheirChannel)
{
    open52();
    for (const char* name : {"cbMinPulse2", "edPreDiv2", "edScaleMult2", "cbCountHighLowMode2", "edCountLockPulses2",
                             "edSetPoint2", "cbFunc2", "edOut2LockTime", "chbInReset2"})
        EXPECT_EQ(control<QWidget>(name)->property("Tag").toInt(), 2) << name;
    EXPECT_EQ(control<QWidget>("edCountLow1")->property("Tag").toInt(), 1);
    showTab(2);
    struct Choice {
        const char* box;
        const char* item;
        const char* key;
        const char* code;
    };
    // Each code is the register value behind an item, which need not resemble its text: "100 мс"
    // stands for 10. Boxes of both channels are mixed, so a list wired to the other channel would
    // show.
    for (const Choice& c : {Choice{"cbMinPulse2", "100 мс", "MINPULSE2", "10"},
                            Choice{"cbCountDirection1", "Декрементный (уменьшение)", "COUNTDIRECTION1", "2"},
                            Choice{"cbActiveFront2", "Передний", "ACTIVEFRONT2", "1"},
                            Choice{"cbCountHighLowMode1", "Останов на число импульсов", "COUNTHILOWMODE1", "3"}}) {
        choose(control<QComboBox>(c.box), QString::fromUtf8(c.item));
        EXPECT_EQ(lastWrite(c.key), QString::fromLatin1(c.code)) << c.box;
    }
    showTab(3);
    choose(control<QComboBox>("cbFunc2"), QStringLiteral("7"));
    EXPECT_EQ(lastWrite("COMP2FUNC"), QStringLiteral("7"));
    showTab(1);
    control<TCheckBox>("chbInReset2")->click();
    EXPECT_EQ(writesTo("INRESET2"), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(writesTo("INRESET1").isEmpty());
    // The two kinds of lamp have opposite senses: an input state lights at 0, an output state at
    // 1. The values chosen cover both levels for each kind.
    struct Lamp {
        const char* key;
        const char* light;
        int value;
        bool lit;
    };
    for (const Lamp& l :
         {Lamp{"INCOUNT2STATE", "lcInCount2State", 0, true}, Lamp{"INRESET2STATE", "lcInReset2State", 1, false},
          Lamp{"OUT2STATE", "lcOut2State", 1, true}, Lamp{"OUT1STATE", "lcOut1State", 0, false}}) {
        set(l.key, l.value);
        tick();
        EXPECT_EQ(control<TLightCheck>(l.light)->State(), l.lit ? TLightCheck::cbChecked : TLightCheck::cbUnchecked)
            << l.light;
    }
}

TEST_F(QuardaCountersPage, TheReversibleCounterHasTwoInputsAndTwoResets)
{
    open54();
    // Looking up an absent control gives nullptr, which is what is wanted here. lcInCountState,
    // lcInReset3State and chbInReset3 do exist on the Quarda51 page, so their absence tells the
    // two layouts apart.
    for (const char* gone :
         {"lcInReset3State", "chbInReset3", "cbCountDirection", "cbResetMode", "cbActiveFront", "lcInCountState"})
        EXPECT_EQ(control<QWidget>(gone), nullptr) << gone;
    showTab(2);
    struct Choice {
        const char* box;
        const char* item;
        const char* key;
        const char* code;
    };
    for (const Choice& c : {Choice{"cbCountMode", "4 - Реверсивный счет", "COUNTMODE", "4"},
                            Choice{"cbResetFunc2", "Сброс счетчика групп", "RESETFUNC2", "3"},
                            Choice{"cbResetMode2", "Разрешен с передней панели", "RESETMODE2", "2"},
                            Choice{"cbResetMode1", "Запрещен", "RESETMODE1", "0"},
                            Choice{"cbActiveFront2", "Передний", "ACTIVEFRONT2", "1"}}) {
        choose(control<QComboBox>(c.box), QString::fromUtf8(c.item));
        EXPECT_EQ(lastWrite(c.key), QString::fromLatin1(c.code)) << c.box;
    }
    set("COUNTMODE", 5);
    tick();
    EXPECT_EQ(control<QComboBox>("cbCountMode")->currentText(), QStringLiteral("5 - Квадратурный счет"));

    // clang-format off
    const Entered entries[] = {
        {"edScaleMult2", "SCALEMULT2", "2,5", "25"}, {"edScaleMult2", "SCALEMULT2", "0", nullptr},
        {"edScaleMult1", "SCALEMULT1", "999,9", "9999"}, {"edScaleMult", "SCALEMULT", "0,05", nullptr},
        {"edPreDiv1", "PREDIV1", "0,5", nullptr},    {"edPreDiv2", "PREDIV2", "12", "12"},
    };
    // clang-format on
    set("DECIMALPOINT", 1);
    // The entries count on one decimal: "2,5" goes out as 25 and "999,9" as 9999, while "0,05"
    // comes to half a raw unit and is refused like a typed 0. PREDIV1 refuses "0,5" although the
    // point would make 5 of it, because the dividers are not scaled.
    tick();
    for (const Entered& e : entries) {
        SCOPED_TRACE(testing::Message() << e.edit << " " << e.typed);
        expectEntry(e);
    }
    EXPECT_EQ(control<QWidget>("edScaleMult2")->property("Tag").toInt(), 2);

    set("INCOUNT2STATE", 0);
    set("INCOUNT1STATE", 1);
    showTab(1);
    EXPECT_EQ(control<TLightCheck>("lcInCount2State")->State(), TLightCheck::cbChecked);
    EXPECT_EQ(control<TLightCheck>("lcInCount1State")->State(), TLightCheck::cbUnchecked);
    control<TCheckBox>("chbInReset2")->click();
    EXPECT_EQ(writesTo("INRESET2"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(control<QWidget>("chbInReset2")->property("Tag").toInt(), 2);
}

// The shared comparators and counters behave as on the Quarda51, at the
// Quarda54's own registers.
TEST_F(QuardaCountersPage, TheReversibleCountersComparator2FollowsItsSource)
{
    open54();
    set("DECIMALPOINT", 2);
    set("COMP2SOURCE", 3);
    set("COUNTMAIN", 1234);
    set("COUNTGROUP", 1234);
    showTab(1);
    EXPECT_EQ(textOf("edMainCount"), QStringLiteral("12,34"));
    EXPECT_EQ(textOf("edGroupCount"), QStringLiteral("1234"));
    showTab(3);
    // With source 3 comparator 2 works on the group count, which has no point: "15" stays 15
    // there, while comparator 1 turns the same text into 1500 at two decimals.
    expectEntry({"edSetPoint2", "SETPOINT2", "15", "15"});
    expectEntry({"edSetPoint1", "SETPOINT1", "15", "1500"});
    expectEntry({"edSetPoint1", "SETPOINT1", "-1", nullptr});
    choose(control<QComboBox>("cbComp2Source"), QStringLiteral("Общий счетчик"));
    EXPECT_EQ(lastWrite("COMP2SOURCE"), QStringLiteral("2"));
    set("COMP2SOURCE", 2);
    tick();
    // In binary floating point 0.29 * 100 is 28.999999999999996, which cutting would turn into 28;
    // the expected 29 calls for exact decimal scaling.
    expectEntry({"edOut2LockPulses", "OUT2LOCKPULSES", "0,29", "29"});
}

TEST_P(QuardaBothCounters, TheCaptionTakesTheParenthesisedFormAfterAnAddressChange)
{
    SCOPED_TRACE(form->objectName().toStdString());
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
    showTab(0);
    // 248 lies just above 247, the highest unit address Modbus allows on a serial line, and must
    // not be written.
    expectEntry({"edAddress", "DEVICEADDRESS", "248", nullptr});
    expectEntry({"edAddress", "DEVICEADDRESS", "7", "7"});
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" -  (адрес: 7)"));
}

TEST_P(QuardaBothCounters, MenuPasswordsAreMaskedUntilRevealed)
{
    // The local takes the member function's name, so without this-> the initialiser would refer to
    // the variable itself.
    const bool q52 = this->q52();
    SCOPED_TRACE(form->objectName().toStdString());
    showTab(4);
    auto* config = control<QLineEdit>("edConfigPass");
    auto* operative = control<QLineEdit>("edControlPass");
    EXPECT_EQ(config->text(), q52 ? QStringLiteral("5252") : QStringLiteral("5454"));
    EXPECT_EQ(config->echoMode(), QLineEdit::Password);
    EXPECT_EQ(operative->echoMode(), QLineEdit::Password);
    control<QCheckBox>("chbShowPasswords")->click();
    EXPECT_EQ(config->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(operative->echoMode(), QLineEdit::Normal);
}

// A file carries every setting of the key list in its order, passwords
// included, and loads back in file order without the interface.
TEST_P(QuardaBothCounters, ConfigurationFilesCarryTheKeyListsInOrder)
{
    const bool q52 = this->q52();
    SCOPED_TRACE(form->objectName().toStdString());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("counter.xml"));
    // The path is queued before the trigger, as the answer to the request for a file name; loading
    // takes its own answer and so needs the path queued again below.
    test::files().answers = {file};
    find<QAction>("miSaveConfig")->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    QStringList keys;
    // Cuts the key out by hand: the prefix searched for is 11 characters long, and the text up to
    // the next quote is the key, so a line for COUNTMODE gives COUNTMODE whatever its value. The
    // list keeps file order.
    for (const QByteArray& row : lines)
        if (row.trimmed().startsWith("<reg name=\""))
            keys << QString::fromLatin1(row.trimmed().mid(11).split('"').front());
    auto& model = static_cast<TprModel&>(form->Node());
    EXPECT_EQ(keys, model.ParamNames);
    EXPECT_TRUE(
        lines.at(2).contains(q52 ? "<chk name=\"KELVOID\" value=\"13\"/>" : "<chk name=\"KELVOID\" value=\"16\"/>"));
    const QByteArray password =
        q52 ? "<reg name=\"PASSCONFIG\" value=\"5252\"/>" : "<reg name=\"PASSCONFIG\" value=\"5454\"/>";
    EXPECT_EQ(lines.at(3).trimmed(), password);

    device->received.clear();
    test::files().answers = {file};
    find<QAction>("miLoadConfig")->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                                             "Параметры вкладки \"Интерфейс связи\" необходимо "
                                                             "установить самостоятельно."));
    // Equality of whole lists covers three things at once: the order, no key written twice, and no
    // write to DEVICEADDRESS, which is in neither model's list.
    EXPECT_EQ(writtenKeys(), model.ParamNames);
}

// The keyboard alone walks the counting tab, the paired rows included,
// row by row, scrolling as it goes.
TEST_F(QuardaCountersPage, TabWalksTheReversibleCountersCountingTabInRows)
{
    open54();
    showTab(2);
    auto* first = control<QWidget>("cbMinPulse");
    focus(first);
    QStringList walked{first->objectName()};
    for (int i = 0; i < 18; ++i) {
        // Each key goes to whichever widget has the focus now, so the walk follows the page's own
        // tab order. 18 presses after the starting control give 19 names.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked.join(QLatin1Char(' ')),
              QStringLiteral("cbMinPulse edPreDiv edScaleMult cbDecimalPoint cbCountMode cbActiveFront1 "
                             "cbActiveFront2 edPreDiv1 edPreDiv2 edScaleMult1 edScaleMult2 edCountLow edCountHigh "
                             "cbCountHighLowMode edCountLockTime edCountLockPulses cbResetMode1 cbResetMode2 "
                             "cbResetFunc2"));
    auto* last = control<QWidget>("cbResetFunc2");
    // A control scrolled out of its viewport has an empty visible region, so this shows that the
    // page scrolled along with the focus.
    EXPECT_FALSE(last->visibleRegion().isEmpty());
}

// At the smallest window every counter of the counting models, at its
// longest, shows every digit or marks with "…" that it is cut (its tooltip
// then holds the whole value).
TEST_F(QuardaCountersPage, EveryCounterShowsEveryDigitOrMarksTheCut)
{
    const struct {
        int code;
        std::span<const RegDef> (*registers)();
    } models[] = {{TprQuarda51::kTypeCode, &TprQuarda51::Registers},
                  {TprQuarda52::kTypeCode, &TprQuarda52::Registers},
                  {TprQuarda54::kTypeCode, &TprQuarda54::Registers},
                  {TprQuarda55::kTypeCode, &TprQuarda55::Registers}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.code);
        open(m.code, m.registers());
        // Function 4 marks the input registers, which hold the counted values; settings such as
        // COUNTMODE share the prefix but are holding registers read by function 3 and stay as they
        // are.
        for (const RegDef& r : table) {
            if (!QByteArray(r.key).startsWith("COUNT") || r.modbusFunction != 4)
                continue;
            // The longest text of each type: -32768 has one character more than 32767. at() throws
            // for a type without an entry, so a counter of a new type fails here instead of going
            // unmeasured.
            const std::map<TRegisterType, double> longest = {{rtINT, -32768},
                                                             {rtUINT, 65535},
                                                             {rtLONG, -2147483648.0},
                                                             {rtULONG, 4294967295.0},
                                                             {rtDOUBLE, -4294967295.125}};
            set(r.key, longest.at(r.type));
        }
        main->resize(main->minimumSize());
        for (int tab = 0; tab < form->pcMain->count(); ++tab) {
            showTab(tab);
            // The tick brings the extreme values onto the page and the pending events settle
            // layout and painting, so the texts are measured at their final width.
            tick();
            QCoreApplication::processEvents();
            const QStringList cut = test::unfitTexts(form);
            EXPECT_TRUE(cut.isEmpty()) << "tab " << tab << ": " << cut.join(u'/').toStdString();
            test::snapshot(main.get(), QStringLiteral("counters-%1-tab%2").arg(m.code).arg(tab));
        }
        // The page goes before the bus is cleared and before the next model opens, so no old form
        // is left polling an instrument that is gone.
        main.reset();
        bus.clear();
    }
}
