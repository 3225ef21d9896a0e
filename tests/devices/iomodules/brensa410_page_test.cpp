// The Brensa-410's page against the simulated module: the frame's three
// tabs (link, indication, common) and the module's own (inputs, their
// parameters, their scaling), what each shows of the module and what the
// user's entries, lists, boxes and buttons write.

#include "app/PageFixture.h"

#include "core/nodes/prIoModule.h"
#include "core/page/RegisterNames.h"
#include "core/registers/TimeText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/Brensa410Unit.h"
#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QSet>
#include <limits>
#include <optional>

// GoogleTest finds this printer by argument-dependent lookup, so it stands in the global namespace
// beside QStringList and not in the unnamed one below. A failed comparison of lists then prints
// its entries on one line.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// These are positions on pcMain, in the order of the first six captions checked by the tabs test.
// A tab inserted among them shifts the numbers passed to showTab, so the two lists have to change
// together.
enum { kInterface, kInputs, kIndication, kParams, kScaling, kCommon };

} // namespace

// Tests on this fixture change the simulated module with set or erase, let the page refresh by
// tick or showTab, and then compare the widgets or the recorded requests. A changed register shows
// on the page only after such a refresh.
class IoModulesBrensa410Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa410::kTypeCode, TprBrensa410::Registers());
    }
    // The cast is unchecked and rests on SetUp having opened the page on an I/O module model.
    TprIoModule& module() const { return static_cast<TprIoModule&>(form->Model()); }
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    // Takes the register out of the simulated module, so that reading it fails. A later set puts
    // it back, and the table of input rules relies on that between its cases.
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
    // The writes among the requests from mark on.
    QStringList writesSince(int mark) const
    {
        // A recorded read ends in a question mark and a write has the form KEY=value, so the
        // equals sign alone tells them apart. Order and repeats are kept.
        QStringList writes;
        for (const QString& r : requests(mark))
            if (r.contains(QLatin1Char('=')))
                writes << r;
        return writes;
    }
};

TEST_F(IoModulesBrensa410Page, ThePageShowsTheFramesTabsUnderTheModelsCaption)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa410Form"));
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
    EXPECT_EQ(form->property("HelpContext").toInt(), 7);
    const QStringList tabs = {QStringLiteral("Интерфейс связи"), QStringLiteral("Входы"),
                              QStringLiteral("Индикация"),       QStringLiteral("Параметры входов"),
                              QStringLiteral("Масштабирование"), QStringLiteral("Общие"),
                              QStringLiteral("Доп.: входы"),     QStringLiteral("Служебные")};
    // The count is asserted first because the loop runs over the expected captions and would not
    // notice an extra tab.
    ASSERT_EQ(form->pcMain->count(), int(tabs.size()));
    for (int i = 0; i < int(tabs.size()); ++i)
        EXPECT_EQ(form->pcMain->tabText(i), tabs[i]);
    EXPECT_EQ(control<TLightCheck>("lcInitStatus")->property("HelpContext").toInt(), 369);
    for (const char* edit : {"edAddress", "edName", "edDisplay", "edIndTime", "edDays", "edWD"})
        EXPECT_NE(control<TEdit>(edit), nullptr) << edit;
}

TEST_F(IoModulesBrensa410Page, TheInterfaceTabReadsTheInitModeFirstAndTheAddressHeedsIt)
{
    // The number of requests recorded so far serves as the mark, so the list below holds just what
    // this one tick sends. The diagnostic word has to come first, since the init mode is taken
    // from it.
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark),
              (QStringList{QStringLiteral("SLFDGNS?"), QStringLiteral("NETADDR?"), QStringLiteral("NETBDRT?"),
                           QStringLiteral("MDBFMT?"), QStringLiteral("DCSFMT?")}));
    EXPECT_EQ(module().InitMode, 0);
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(control<QComboBox>("cbParity")->currentText(), QStringLiteral("Нет"));

    // 248 and 0 lie just outside 1 to 247, the range of Modbus unit addresses, and the last text
    // is no number. One beep for each refusal makes the three counted below.
    for (const char* wrong : {"248", "0", "abc"}) {
        enter("edAddress", QString::fromLatin1(wrong));
        EXPECT_TRUE(control<TEdit>("edAddress")->Refused()) << wrong;
        EXPECT_TRUE(writesTo("NETADDR").isEmpty()) << wrong;
    }
    EXPECT_EQ(test::beeper().beeps, 3);

    // In INIT mode the module takes the address but answers where it did.
    sim::setIoModuleInitMode(*device, true);
    tick();
    EXPECT_EQ(module().InitMode, 1);
    // The caption is kept to show that it stays as it was: the address is written to the module,
    // but the model goes on using 1, where the module still answers.
    const QString shown = form->CaptionLabel();
    enter("edAddress", QStringLiteral("247"));
    EXPECT_EQ(writesTo("NETADDR"), QStringList{QStringLiteral("247")});
    EXPECT_EQ(form->Model().Address, 1u);
    EXPECT_EQ(form->CaptionLabel(), shown);

    // Outside INIT mode the new address takes effect at once, so the model must follow it or the
    // next tick would ask at the old one. The caption is rebuilt too, in another form than at
    // opening.
    sim::setIoModuleInitMode(*device, false);
    tick();
    EXPECT_EQ(module().InitMode, 0);
    enter("edAddress", QStringLiteral("12"));
    EXPECT_EQ(form->Model().Address, 12u);
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" -  (адрес: 12)"));
    tick();
    EXPECT_EQ(control<TEdit>("edAddress")->text(), QStringLiteral("12"));

    // No answer about the mode is INIT mode.
    erase("SLFDGNS");
    // The mode was 0 after the last good read, so the 1 below can come only from the failed one.
    tick();
    EXPECT_EQ(module().InitMode, 1);
}

TEST_F(IoModulesBrensa410Page, CodesAndWordsShowAsTheirItemsTextsAndLamps)
{
    // The cases run in order on one module and inherit what earlier ones set: the second omits
    // ICON3, which still holds 0 from the first. The error code leaves bits 8 and 15 out, so
    // 0x0300 shows as 0200 and 0x8001 as 0001. In a channel's format the decimals sit above the
    // low four bits, so 0x31 gives 3.
    const struct {
        int tab;
        std::vector<std::pair<const char*, double>> values;
        const char* control;
        const char* shown;
    } cases[] = {
        {kIndication, {{"ICON1", 8}, {"ICON2", 1}, {"ICON3", 0}}, "cbIndControl", "Входы"},
        // Bit 1 wins over bit 2.
        {kIndication, {{"ICON1", 6}, {"ICON2", 0}}, "cbIndControl", "Тест"},
        {kIndication, {{"ICON1", 8}, {"ICON2", 0x20}, {"ICON3", 4}}, "cbIndControl", "Сутки во включенном состоянии"},
        {kIndication, {{"ICON1", 8}, {"ICON2", 0}, {"ICON3", 0}}, "cbIndControl", ""},
        {kIndication, {{"IFCH3", 0x31}}, "cbDecPoint3", "3"},
        {kInterface, {{"MDBFMT", 1}}, "cbParity", ""},
        {kInterface, {{"MDBFMT", 3}}, "cbParity", "Нечетность"},
        {kInterface, {{"NETBDRT", 11}}, "cbBaud", ""},
        // Bit 8 is the cold-junction compensation, no error; bit 15 INIT mode.
        {kCommon, {{"SLFDGNS", 0x8001}}, "edSelfDiag", "Код ошибки: 0001"},
        {kCommon, {{"SLFDGNS", 0x0100}}, "edSelfDiag", "Нет ошибок"},
        {kCommon, {{"SLFDGNS", 0x0300}}, "edSelfDiag", "Код ошибки: 0200"},
        {kCommon, {{"HOURS", 24}}, "edTime", "Ошибка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        for (const auto& [key, value] : c.values)
            set(key, value);
        // The tab is shown after the registers are set, so its refresh already reads the case's
        // values.
        showTab(c.tab);
        // The lookup gives null where the named control is no combo box, as for edSelfDiag and
        // edTime, and the text is then read the general way.
        const auto* box = control<QComboBox>(c.control);
        EXPECT_EQ(box ? box->currentText() : textOf(c.control), QString::fromUtf8(c.shown));
    }
    set("SLFDGNS", 0x8001);
    showTab(kCommon);
    EXPECT_EQ(lamp("lcInitStatus"), TLightCheck::cbChecked);
    set("SLFDGNS", 0x0100);
    tick();
    EXPECT_EQ(lamp("lcInitStatus"), TLightCheck::cbUnchecked);
    EXPECT_EQ(lamp("lcRestartStatus"), TLightCheck::cbChecked);
    EXPECT_EQ(lamp("lcWDStatus"), TLightCheck::cbUnchecked);
    set("HOURS", 12);
    tick();
    // With 24 hours the table above got an error, for no clock time has that hour. With 12 the
    // module's 34 minutes and 56 seconds make a valid time again.
    EXPECT_EQ(textOf("edTime"), timetext::TimeText(QTime(12, 34, 56)));
    EXPECT_EQ(textOf("edVersion"), QStringLiteral("2.17"));

    // Each of the three indication bytes is needed; a failed channel format
    // greys its box and leaves its list empty.
    erase("ICON2");
    erase("IFCH2");
    showTab(kIndication);
    EXPECT_EQ(control<QComboBox>("cbIndControl")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("cbDecPoint2")->currentIndex(), -1);
    EXPECT_EQ(control<QCheckBox>("chbChPercent2")->checkState(), Qt::PartiallyChecked);
    // Channel 1 still answers, and its list shows that the failure stays with channel 2 and does
    // not empty its neighbours.
    EXPECT_EQ(control<QComboBox>("cbDecPoint1")->currentText(), QStringLiteral("1"));
}

// The clock stops at its first field that does not answer; the version is
// shown even while the user is in it.
TEST_F(IoModulesBrensa410Page, TheCommonTabReadsItsClockUntilAFieldFails)
{
    showTab(kCommon);
    erase("MINTS");
    const int mark = requestsSince(0);
    tick();
    const QStringList asked = requests(mark);
    ASSERT_GE(asked.size(), 3);
    // The seconds are read first. Once the minutes fail, the rest of the clock is skipped and the
    // tick goes straight on to the name, so one dead field does not stop the tab.
    EXPECT_EQ(asked.mid(0, 3),
              (QStringList{QStringLiteral("SECNS?"), QStringLiteral("MINTS?"), QStringLiteral("MNAME?")}));
    EXPECT_EQ(textOf("edTime"), QStringLiteral("Н/Д"));

    // Focus is put into the field before the text changes, so the tick has to overwrite it under
    // the user.
    focus(control<TEdit>("edVersion"));
    device->setModbusText(sim::Table::Holding, row("MVERSION").modbusRegister, "2.18", 6, true);
    tick();
    EXPECT_EQ(textOf("edVersion"), QStringLiteral("2.18"));
}

TEST_F(IoModulesBrensa410Page, EntriesWriteOnlyWhatTheirRangesTake)
{
    // Limits are tried from both sides: for the indication time 1 and 255 are taken while 0 and
    // 256 are refused, and for the days 65535 is taken while 65536 is refused. Zero is a valid
    // entry for the watchdog time, not for the indication time.
    const struct {
        int tab;
        const char* edit;
        const char* key;
        const char* text;
        const char* written; // null: refused
    } cases[] = {
        {kIndication, "edIndTime", "TINDICATION", "255", "255"},
        {kIndication, "edIndTime", "TINDICATION", "1", "1"},
        {kIndication, "edIndTime", "TINDICATION", "0", nullptr},
        {kIndication, "edIndTime", "TINDICATION", "256", nullptr},
        {kIndication, "edDisplay", "DISPLAY", "Oven 2", "Oven 2"},
        {kCommon, "edDays", "DAYS", "65535", "65535"},
        {kCommon, "edDays", "DAYS", "65536", nullptr},
        {kCommon, "edWD", "NETWDT", "0", "0"},
        {kCommon, "edWD", "NETWDT", "-1", nullptr},
        {kCommon, "edName", "MNAME", "Shelf 12", "Shelf 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        showTab(c.tab);
        // The record is emptied after the tab is shown, so the checks below see only what this
        // entry sends.
        device->received.clear();
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromUtf8(c.text));
        // A text register is checked by its key and by the characters the module then holds, over
        // the register's full string size. A numeric one is checked by the value in its write
        // request.
        if (c.written && row(c.key).type == rtASCIIZ) {
            const RegDef& r = row(c.key);
            EXPECT_EQ(writtenKeys(), QStringList{QString::fromLatin1(c.key)});
            EXPECT_EQ(device->modbusText(sim::Table::Holding, r.modbusRegister, int(r.stringSize), true),
                      QByteArray(c.written));
        } else if (c.written) {
            EXPECT_EQ(writesTo(c.key), QStringList{QString::fromUtf8(c.written)});
            EXPECT_FALSE(control<TEdit>(c.edit)->Refused());
        } else {
            EXPECT_TRUE(writtenKeys().isEmpty());
            EXPECT_TRUE(control<TEdit>(c.edit)->Refused());
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
        }
    }
}

// A box toggles its bit in the value last read, or last written by an
// earlier click of the same tick; a refresh that sets a box writes nothing.
TEST_F(IoModulesBrensa410Page, ABoxTogglesItsBitInTheValueLastReadOrWritten)
{
    // Showing the tab reads the registers once, and the clicks below start from those values.
    showTab(kIndication);
    // Indicator 1 is bit 1 of group 1, which holds 2.
    EXPECT_TRUE(control<QCheckBox>("chbInd1")->isChecked());
    // Two clicks with no tick between them: 2 with bit 1 toggled gives 0, and 0 toggled again
    // gives 2. Were the second click based on the last read value, it would write 0 again.
    input::click(control<QCheckBox>("chbInd1"));
    input::click(control<QCheckBox>("chbInd1"));
    EXPECT_EQ(writesTo("GR1IND"), (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    // Indicator 5 is bit 0 of group 2, indicator 8 its bit 6.
    input::click(control<QCheckBox>("chbInd5"));
    // The register held 4, so toggling bit 6 adds 64 and writes 68.
    input::click(control<QCheckBox>("chbPhase8"));
    EXPECT_EQ(writesTo("GR2IND"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(writesTo("GR2INDPH"), QStringList{QStringLiteral("68")});
    // A channel shown, in percent, and its decimals, the other bits kept.
    input::click(control<QCheckBox>("chbChInd3"));
    // Channel 3 is bit 2, and clearing it in 255 leaves 251.
    EXPECT_EQ(writesTo("CHINDICATION"), QStringList{QStringLiteral("251")});
    input::click(control<QCheckBox>("chbChPercent2"));
    // The percent flag is bit 0, so clearing it turns 33 into 32 and leaves the decimals, 2 in the
    // upper half, as they were.
    EXPECT_EQ(writesTo("IFCH2"), QStringList{QStringLiteral("32")});
    const int mark = requestsSince(0);
    choose(control<QComboBox>("cbDecPoint5"), QStringLiteral("2"));
    // 33 is 0x21: the chosen 2 in the upper half, with the percent bit kept. Just the last write
    // is compared, because the items passed on the way write too.
    EXPECT_EQ(writesSince(mark).back(), QStringLiteral("IFCH5=33"));

    // The module's values change under the page: ticks show them, writing nothing.
    set("GR1IND", 0xAA);
    set("CHINDICATION", 0);
    set("IFCH1", 0x31);
    set("DCSFMT", 64);
    // Emptied before the tabs are shown, so that a box set by a refresh and mistaken for a click
    // would leave a write behind.
    device->received.clear();
    for (const int tab : {kInterface, kIndication, kCommon, kIndication})
        showTab(tab);
    EXPECT_TRUE(writtenKeys().isEmpty());
    // 0xAA has bits 1, 3, 5 and 7 set, so indicator 4 must now be shown as on.
    EXPECT_TRUE(control<QCheckBox>("chbInd4")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chbChInd1")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("chbChPercent1")->isChecked());

    // Without a value last read, a click writes nothing.
    erase("GR1INDFL");
    // The refresh is needed for the failed read to replace the value held so far. Without it the
    // click would still have an older value to toggle.
    showTab(kIndication);
    device->received.clear();
    input::click(control<QCheckBox>("chbFlash2"));
    EXPECT_TRUE(writtenKeys().isEmpty());
}

TEST_F(IoModulesBrensa410Page, ListsAndButtonsWriteTheirCodes)
{
    const struct {
        int tab;
        // The list is worked as a user would, by the text of its item, and the order of the
        // expected writes counts.
        const char* list;
        const char* item;
        QStringList writes; // "KEY=value" in order, the item's own
    } cases[] = {
        {kInterface, "cbBaud", "115200", {"NETBDRT=10"}},
        {kInterface, "cbParity", "8-N-1", {"MDBFMT=4"}},
        {kInterface, "cbParity", "Четность", {"MDBFMT=2"}},
        // The highest byte first.
        {kIndication, "cbIndControl", "Тест", {"ICON3=0", "ICON2=0", "ICON1=2"}},
        {kIndication, "cbIndControl", "Сутки во включенном состоянии", {"ICON3=4", "ICON2=32", "ICON1=8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        showTab(c.tab);
        const int mark = requestsSince(0);
        choose(control<QComboBox>(c.list), QString::fromUtf8(c.item));
        // Taken from the mark on, since the record is not emptied between the cases. The check
        // then compares as many writes from the end as the item itself should make.
        const QStringList writes = writesSince(mark);
        // The keyboard passes the items on the way, and each writes.
        EXPECT_EQ(writes.mid(writes.size() - c.writes.size()), c.writes);
    }
    // The checksum box writes its two codes, on a module of an older revision.
    set("REVID", 3);
    // The form is shown again after the revision is changed, so that the checksum box is tried on
    // a page opened for revision 3.
    form->FormShow();
    showTab(kInterface);
    device->received.clear();
    input::click(control<QCheckBox>("chbLRC"));
    EXPECT_EQ(writesTo("DCSFMT"), QStringList{QStringLiteral("64")});

    showTab(kCommon);
    // Each button clears its status by writing 0 to its own register, and the record is emptied
    // between the two so that neither can answer for the other.
    for (const auto& [button, key] :
         {std::pair{"bbWDStatusReset", "NWDTSTATUS"}, std::pair{"bbRestartStatusReset", "RSTSTATUS"}}) {
        device->received.clear();
        control<QPushButton>(button)->click();
        EXPECT_EQ(writesTo(key), QStringList{QStringLiteral("0")}) << button;
    }
}

// The common tab lets pending messages through between the name and the
// version; a release of the page asked then waits for the tick's end.
TEST_F(IoModulesBrensa410Page, APageReleasedWhileItsTickYieldsLivesToTheTicksEnd)
{
    showTab(kCommon);
    // A guarded pointer turns null when the page is destroyed, so it can be asked afterwards where
    // a plain pointer would dangle.
    QPointer<TDevicePage> page = form;
    const quint16 name = row("MNAME").modbusRegister;
    const quint16 version = row("MVERSION").modbusRegister;
    bool aliveAtVersion = false;
    // The hook runs inside the tick, at the moment a request reaches the module. Bytes 2 and 3 of
    // a Modbus request hold the register address, high byte first, and tell the name's read from
    // the version's.
    device->onRequest = [&](sim::Instrument&, const QByteArray& request) {
        const int reg = (quint8(request[2]) << 8) | quint8(request[3]);
        if (reg == name)
            QMetaObject::invokeMethod(
                qApp,
                [page] {
                    // Queued, this runs once the tick lets messages through. Sending the deferred
                    // deletion by hand tries to destroy the page right there, while its tick is
                    // still on the stack.
                    page->deleteLater();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                },
                Qt::QueuedConnection);
        else if (reg == version)
            aliveAtVersion = !page.isNull();
    };
    // Called directly and not through the timer, so the tick has surely ended when this returns.
    form->MainTimerTimer();
    EXPECT_TRUE(aliveAtVersion);
    // The release is still pending here, as the page survives its own tick. It is carried out when
    // the posted events are worked off below.
    ASSERT_FALSE(page.isNull());
    // The hook captures this test's local variables by reference, so it must be gone before they
    // are.
    device->onRequest = {};
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    // The page no longer exists, and the fixture must not be left with a pointer to it.
    form = nullptr;
}

// Each input shows the first rule that holds for it, and its value is read
// only where none does.
TEST_F(IoModulesBrensa410Page, AnInputShowsItsFirstRuleOrItsValue)
{
    // Taken from a fresh field, so the comparison holds under whatever palette the tests run with.
    const QColor windowText = TEdit().palette().color(QPalette::Text);
    // Input 1 is polled, a thermocouple, and reads 215,5.
    const struct {
        const char* name;
        // The two flag words are laid out in opposite ways. For input 1 the upper alarm bound is
        // bit 0 of OVRDN and the upper bound bit 8, while the lower alarm bound is bit 8 of UNRDN
        // and the lower bound bit 0.
        std::vector<std::pair<const char*, double>> values;
        // These registers are erased after the values are set, so a case can show that a flag or
        // priority which would have replaced the value counts for nothing once it cannot be read.
        std::vector<const char*> unread;
        const char* shown;
        bool purple;
    } cases[] = {
        {"switched off, its flags set too",
         {{"PRIOR1", 0}, {"OVRDN", 0x0101}, {"UNRDN", 0x0101}},
         {},
         "Канал отключен",
         false},
        {"both alarm bounds", {{"OVRDN", 0x0001}, {"UNRDN", 0x0100}}, {}, "Верхняя аварийная граница", true},
        {"both bounds", {{"OVRDN", 0x0100}, {"UNRDN", 0x0001}}, {}, "Верхняя граница", true},
        {"the lower alarm bound", {{"UNRDN", 0x0100}}, {}, "Нижняя аварийная граница", true},
        {"the lower bound", {{"UNRDN", 0x0001}}, {}, "Нижняя граница", true},
        {"upper flags unreadable", {{"OVRDN", 0x0101}}, {"OVRDN"}, "215,5", false},
        {"priority unreadable", {{"PRIOR1", 0}}, {"PRIOR1"}, "215,5", false},
        {"type 5", {{"INPTYPE1", 5}}, {}, "215,500", false},
        {"type unreadable", {}, {"INPTYPE1"}, "215,500", false},
        {"value unreadable", {}, {"ANALOGINPUT1"}, "Н/Д", false},
        {"value no number", {{"ANALOGINPUT1", std::numeric_limits<double>::quiet_NaN()}}, {}, "Ошибка", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same five values. Setting them also restores what the case
        // before erased.
        for (const auto& [key, value] :
             {std::pair{"PRIOR1", 3.0}, {"INPTYPE1", 6.0}, {"OVRDN", 0.0}, {"UNRDN", 0.0}, {"ANALOGINPUT1", 215.5}})
            set(key, value);
        for (const auto& [key, value] : c.values)
            set(key, value);
        for (const char* key : c.unread)
            erase(key);
        showTab(kInputs);
        // Showing the tab may already have read the inputs, so the record is emptied to count the
        // reads of the single tick that follows.
        device->received.clear();
        tick();
        const auto* edit = control<TEdit>("edInputValue1");
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit->palette().color(QPalette::Text), c.purple ? QColor(128, 0, 128) : windowText);
        // A rule that holds saves the read of the value. Where none holds it is asked exactly
        // once, even if the answer fails or is no number.
        EXPECT_EQ(readsOf("ANALOGINPUT1"), c.purple || std::string(c.shown) == "Канал отключен" ? 0 : 1);
        // Input 2 keeps its own way: a thermocouple at 230,25.
        EXPECT_EQ(textOf("edInputValue2"), QStringLiteral("230,3"));
    }
    EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("23,50"));
    erase("CJT");
    tick();
    EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("Н/Д"));
}

// A tick asks the priorities, the types, the two flag words, each value
// not replaced by a rule, then the cold junction.
TEST_F(IoModulesBrensa410Page, ATickOfTheInputsCostsNineteenToTwentySevenExchanges)
{
    showTab(kInputs);
    // Input 8 is not polled as the module starts, so all eight get a priority other than 0 and
    // none is skipped as switched off.
    for (int n = 1; n <= 8; ++n)
        set(QStringLiteral("PRIOR%1").arg(n).toLatin1().constData(), 2);
    int mark = requestsSince(0);
    tick();
    const QStringList all = requests(mark);
    // Eight priorities, eight types, two flag words, eight values and the cold junction make 27.
    // The first 16 come before the flags, which is why the slice below starts there.
    EXPECT_EQ(all.size(), 27);
    EXPECT_EQ(all.mid(16, 3),
              (QStringList{QStringLiteral("OVRDN?"), QStringLiteral("UNRDN?"), QStringLiteral("ANALOGINPUT1?")}));
    EXPECT_EQ(all.back(), QStringLiteral("CJT?"));
    set("OVRDN", 0xFF);
    mark = requestsSince(0);
    tick();
    // 0xFF raises the upper alarm flag of all eight inputs, so their values are not asked and 27
    // falls to 19.
    EXPECT_EQ(requests(mark).size(), 19);
}

TEST_F(IoModulesBrensa410Page, ABoundIsWrittenAsTypedWhenItsSinglePrecisionValueIsTaken)
{
    showTab(kScaling);
    const struct {
        const char* text;
        // The refused numbers 1e38 and 34e36 would both fit single precision, whose limit is about
        // 3.4e38, so the page's own limit is narrower than the type's.
        std::optional<double> held; // none: refused
    } cases[] = {
        {"1e38", std::nullopt},
        {"abc", std::nullopt},
        {"34e36", std::nullopt},
        {"9999999999999999", double(9999999999999999.0f)},
        {"-999999999999999", double(-999999999999999.0f)},
        {"2,5", 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        device->received.clear();
        const int beeps = test::beeper().beeps;
        enter("edHMarginTarget3", QString::fromUtf8(c.text));
        if (c.held) {
            EXPECT_EQ(writtenKeys(), QStringList{QStringLiteral("HBT3")});
            // The module keeps the bound in single precision, so the typed number is compared
            // after the same rounding: 9999999999999999 is held as 10000000272564224.
            EXPECT_EQ(get("HBT3"), *c.held);
            EXPECT_FALSE(control<TEdit>("edHMarginTarget3")->Refused());
        } else {
            EXPECT_TRUE(writtenKeys().isEmpty());
            EXPECT_TRUE(control<TEdit>("edHMarginTarget3")->Refused());
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
        }
    }
}

TEST_F(IoModulesBrensa410Page, AScalingBoxTogglesItsBitInTheLastValueRead)
{
    set("SQRT", 5);
    showTab(kScaling);
    // 5 has bits 0 and 2 set, and the box of input 3 carries its bit number 2 in Tag. Clearing
    // that bit leaves the 1 written below.
    EXPECT_TRUE(control<QCheckBox>("chbSqrt3")->isChecked());
    EXPECT_EQ(control<QCheckBox>("chbSqrt3")->property("Tag").toInt(), 2);
    input::click(control<QCheckBox>("chbSqrt3"));
    EXPECT_EQ(writesTo("SQRT"), QStringList{QStringLiteral("1")});
    input::click(control<QCheckBox>("chbEnableScale1"));
    // The register held 16, and bit 0 for input 1 makes it 17. The bit of the other input has to
    // survive the click.
    EXPECT_EQ(writesTo("MAPENABLE"), QStringList{QStringLiteral("17")});
    // After a failed read every box of the register is grey and a click writes nothing.
    erase("SQRT");
    tick();
    // The box of input 1 is looked at though input 3 was the one clicked: the failure concerns the
    // whole register.
    EXPECT_EQ(control<QCheckBox>("chbSqrt1")->checkState(), Qt::PartiallyChecked);
    device->received.clear();
    input::click(control<QCheckBox>("chbSqrt3"));
    EXPECT_TRUE(writtenKeys().isEmpty());
    // A bound shows the module's text as it is.
    EXPECT_EQ(textOf("edHMarginSource5"), QStringLiteral("20"));
}

// Each bound is heard, and named in a message, by its channel and by the
// bound it is, though only the lower row shows the channel and the bound
// stands in a label of its own.
TEST_F(IoModulesBrensa410Page, EveryBoundIsNamedByItsChannelAndItsBound)
{
    showTab(kScaling);
    const RegisterNames names = form->RegisterNaming();
    QSet<QString> heard;
    for (int n = 1; n <= 8; ++n) {
        const struct {
            const char* edit;
            const char* key;
            QString name;
        } bounds[] = {
            {"edLMarginSource", "LBS", QStringLiteral("Нижняя граница %1: Источник").arg(n)},
            {"edLMarginTarget", "LBT", QStringLiteral("Нижняя граница %1: Результат").arg(n)},
            {"edHMarginSource", "HBS", QStringLiteral("Верхняя граница %1: Источник").arg(n)},
            {"edHMarginTarget", "HBT", QStringLiteral("Верхняя граница %1: Результат").arg(n)},
        };
        for (const auto& b : bounds) {
            SCOPED_TRACE(b.edit + std::to_string(n));
            auto* edit = control<QWidget>((b.edit + std::to_string(n)).c_str());
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->accessibleName(), b.name);
            heard.insert(edit->accessibleName());
            const QString key = QLatin1String(b.key) + QString::number(n);
            // The message name ends in the same words as the heard one, with a comma for the
            // colon: "Нижняя граница 3: Источник" becomes "Нижняя граница 3, Источник". Only the
            // ending is compared, as the caption may have more in front.
            EXPECT_TRUE(
                names.caption(key).endsWith(QString(b.name).replace(QStringLiteral(": "), QStringLiteral(", "))))
                << qPrintable(names.caption(key));
        }
    }
    // Four bounds for each of eight channels. A set drops repeats, so 32 entries mean that no two
    // fields are heard alike.
    EXPECT_EQ(heard.size(), 32);
}

TEST_F(IoModulesBrensa410Page, AFailedListReadBlanksAListTheUserIsIn)
{
    showTab(kParams);
    auto* type = control<QComboBox>("cbInpType2");
    EXPECT_EQ(type->currentText(), QStringLiteral("ТХА (K), -100...1300"));
    EXPECT_EQ(control<QComboBox>("cbPriority8")->currentText(), QStringLiteral("Нет опроса"));
    focus(type);
    set("INPTYPE2", 13);
    tick();
    // The module now holds 13, but a good read does not move a list the user is in, so the old
    // choice stays.
    EXPECT_EQ(type->currentIndex(), 6);
    erase("INPTYPE2");
    tick();
    // A failed read is stronger than the focus: the list goes blank, so that it does not show a
    // type the module no longer confirms.
    EXPECT_EQ(type->currentIndex(), -1);

    device->received.clear();
    choose(control<QComboBox>("cbFilter4"), QStringLiteral("5"));
    choose(control<QComboBox>("cbPriority1"), QStringLiteral("Нет опроса"));
    // The keyboard passes the items on the way, and each writes.
    ASSERT_FALSE(writesTo("FILTER4").isEmpty());
    EXPECT_EQ(writesTo("FILTER4").back(), QStringLiteral("5"));
    ASSERT_FALSE(writesTo("PRIOR1").isEmpty());
    EXPECT_EQ(writesTo("PRIOR1").back(), QStringLiteral("0"));
}

TEST_F(IoModulesBrensa410Page, EveryTabFitsAndIsLookedAt)
{
    // The smallest size the window allows is the tightest fit for the texts, so this is where a
    // cut one would show.
    main->resize(main->minimumSize());
    for (int t = 0; t < form->pcMain->count(); ++t) {
        SCOPED_TRACE(t);
        showTab(t);
        // Compared with an empty list and not just tested for emptiness, so that a failure prints
        // which texts do not fit.
        EXPECT_EQ(test::unfitTexts(form), QStringList());
        test::snapshot(main.get(), QStringLiteral("Brensa410-tab%1").arg(t));
    }
}
