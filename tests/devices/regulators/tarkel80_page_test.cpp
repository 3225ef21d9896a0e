// The Tarkel-80 page over a simulated regulator of each variant: the frame
// and protected mode, the interface and general tabs, the calibration and
// check buttons, and the configuration file.

#include "app/PageFixture.h"

#include "core/page/DialogRegistry.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel8X.h"
#include "sim/SimModels.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using test::shownTexts;

// GoogleTest looks for PrintTo in the namespace of the printed type. QString lives in the global
// namespace, so this has to stay outside the anonymous namespace below; moved inside, the lookup
// would miss it and a failed comparison would lose its readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// Puts a whole request list on one line, joined by " | ", in place of GoogleTest's
// element-by-element container output. An empty list prints nothing.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

constexpr const char* kCalibrate = "TTarkel80_2AT_2TCalibrateForm";
constexpr const char* kCheck = "TTarkel80_2AT_2TCheckForm";
const QString kModeUnknown = QStringLiteral("Не удалось определить режим работы прибора.\r\nНастройка невозможна!");
const QString kInCheckMode = QStringLiteral("Прибор находится в режиме Поверка.\r\nНастройка невозможна!");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");
const QString kCaption = QStringLiteral("Tarkel-80-2AT/2Р/1Р - регулятор микропроцессорный измерительный");

// The general tab's place on each variant's page.
constexpr int kCommonAnalog = 8;

// Builds the expected side of a comparison with requests(), where a read appears as the key and a
// question mark and a write as KEY=value. For example, FIRMWARE becomes "FIRMWARE?". The lists are
// compared whole, so the order of the keys counts too.
QStringList reads(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << QString::fromLatin1(k) + u'?';
    return out;
}

// A file that cannot be opened yields a marker instead of an empty array, so a failed save shows
// up plainly in the comparison. Should both files be absent, the markers would match, but the
// entry counts checked after the comparison would still fail.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Adds to PageTest the steps these tests share: opening a variant, making a register unreadable,
// replacing the two modal dialogs and driving the configuration actions with prepared file names.
class RegulatorsTarkel80Page : public PageTest {
protected:
    // Object names of the dialogs run since the last clear, in order. It is filled by the script
    // that standInDialogs installs, so without that call it stays empty.
    QStringList opened;
    // Qt removes this directory together with the fixture object, so a saved configuration does
    // not reach the next test.
    QTemporaryDir dir;

    void openRegulator(bool protectedMode = false, int code = TprTarkel8X::kTarkel80_2AT_2T)
    {
        open(code, TprTarkel8X::Registers(), protectedMode);
    }
    // Takes the register out of the simulated instrument's map, so the next read of it fails. The
    // page learns of this at its next request, which is why most tests tick before they look at
    // the result.
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    void click(const char* name) const
    {
        // Clicks eight pixels from the left edge at half height, where the check mark is. The
        // middle of a wide box may lie beyond its caption, and a Qt check box does not react
        // there.
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
    // Returns what went over the bus during the action alone. requestsSince(0) gives the number of
    // requests so far, and that number then serves as the starting index for requests().
    QStringList sentBy(const std::function<void()>& action)
    {
        const int mark = requestsSince(0);
        action();
        return requests(mark);
    }
    void standInDialogs()
    {
        // The lambda copies the formClass pointer, which points to a string literal, so the
        // factory stays valid after the loop and after this method returns.
        for (const char* formClass : {kCalibrate, kCheck})
            dialogs::Register(QString::fromLatin1(formClass), [formClass](const dialogs::Context&) {
                auto* d = new QDialog;
                d->setObjectName(QString::fromLatin1(formClass));
                return d;
            });
        // Answers a modal dialog at once, so no test waits for a user. It notes the name and
        // returns 0, the value of QDialog::Rejected.
        test::modal().script = [this](QDialog* d) {
            opened << d->objectName();
            return 0;
        };
    }
    void TearDown() override
    {
        for (const char* formClass : {kCalibrate, kCheck})
            dialogs::Register(QString::fromLatin1(formClass), {});
        PageTest::TearDown();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void expectTabs(bool analog);
    void save(const QString& to)
    {
        // The answer has to be in place before the action is triggered, because the file name is
        // asked for while trigger() runs.
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
    }
    void load(const QString& from)
    {
        // Drops earlier messages first, so that shownTexts() afterwards holds those of this load
        // alone.
        test::messages().shown.clear();
        test::files().answers = {from};
        find<QAction>("miLoadConfig")->trigger();
    }
};

// Each variant's tabs by name, caption and help, in the page's order; the
// discrete-output variant has no converters tab.
void RegulatorsTarkel80Page::expectTabs(bool analog)
{
    struct Tab {
        const char* name;
        const char* caption;
        // Zero stands for a tab without a help topic; a widget lacking the property also reads as
        // 0 through toInt().
        int help;
    };
    // clang-format off
    const Tab tabs[] = {
        {"TabSheet1", "Интерфейс связи", 324}, {"TabSheet2", "Входы и выходы", 325},
        {"TabSheet3", "Параметры входов", 326}, {"TabSheet6", "Регулятор 1", 0}, {"TabSheet8", "Регулятор 2", 0},
        {"TabSheet9", "Нормирующие преобразователи", 0}, {"TabSheet10", "Компараторы", 0},
        {"TabSheet11", "Параметры выходов", 0}, {"TabSheet4", "Общие", 327},
        {"TabSheet5", "Оперативные параметры", 328}, {"TabSheet7", "Служебные", 0},
    };
    // clang-format on
    openRegulator(false, analog ? TprTarkel8X::kTarkel80_2AT_2T : TprTarkel8X::kTarkel80_2R_2R);
    EXPECT_EQ(form->objectName(),
              analog ? QStringLiteral("Tarkel80_2AT_2TForm") : QStringLiteral("Tarkel80_2R_2RForm"));
    ASSERT_EQ(form->pcMain->count(), analog ? 11 : 10);
    int index = 0;
    for (const Tab& t : tabs) {
        // Skips the row without advancing index, so the tabs after it move down by one: TabSheet10
        // is expected at 6 on the analog variant and at 5 on the discrete one.
        if (!analog && QByteArray(t.name) == "TabSheet9")
            continue;
        EXPECT_EQ(form->pcMain->widget(index)->objectName(), QString::fromLatin1(t.name));
        EXPECT_EQ(form->pcMain->tabText(index), QString::fromUtf8(t.caption));
        EXPECT_EQ(form->pcMain->widget(index)->property("HelpContext").toInt(), t.help);
        ++index;
    }
    EXPECT_EQ(form->HelpContext(), 323);
    EXPECT_EQ(form->pcMain->currentIndex(), 0);
    // After the loop index equals the number of tabs, so index - 1 is the last one, the service
    // tab. It exists but stays hidden, as the page was opened without protected mode.
    EXPECT_FALSE(form->pcMain->isTabVisible(index - 1));
    EXPECT_TRUE(form->CaptionLabel().endsWith(QStringLiteral(" /адрес: 1")));
    test::snapshot(main.get(), analog ? QStringLiteral("tarkel80-interface") : QStringLiteral("tarkel80r-interface"));
}

TEST_F(RegulatorsTarkel80Page, TheAnalogVariantShowsElevenTabs) { expectTabs(true); }

TEST_F(RegulatorsTarkel80Page, TheDiscreteVariantHasNoConvertersTab)
{
    expectTabs(false);
    EXPECT_EQ(form->CaptionLabel(),
              QStringLiteral("Tarkel-80-2Р/2Р/1Р - регулятор микропроцессорный измерительный /адрес: 1"));
}

// Protected mode shows the service tab and enables calibration within a
// tick, and takes both away again.
TEST_F(RegulatorsTarkel80Page, ProtectedModeTakesOneTick)
{
    openRegulator();
    showTab(1);
    auto* calibrate = control<QPushButton>("bbCalibrate");
    EXPECT_FALSE(calibrate->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(form->pcMain->isTabVisible(10));
    EXPECT_TRUE(calibrate->isEnabled());
    // Makes the service tab the current one before the mode ends, so the test also covers hiding a
    // tab the user is looking at.
    form->pcMain->setCurrentIndex(10);
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(form->pcMain->isTabVisible(10));
    EXPECT_FALSE(calibrate->isEnabled());
}

TEST_F(RegulatorsTarkel80Page, TheInterfaceTabReadsAndWritesTheLinkSettings)
{
    openRegulator();
    int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark), reads({"DEVICEADDRESS", "DEVICEBAUDRATE", "MODBUSFORMAT"}));
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(control<QComboBox>("cbParity")->currentText(), QStringLiteral("8-N-1"));
    EXPECT_EQ(control<QComboBox>("cbProtocol"), nullptr);
    // Codes without an item must clear the selection instead of leaving the previous one. The
    // codes seen below that do have items are 7 for 19200, 10 for 115200 and 3 for 8-O-1.
    for (const auto& [key, value, list] : {std::tuple{"DEVICEBAUDRATE", 5, "cbBaud"},
                                           {"DEVICEBAUDRATE", 11, "cbBaud"},
                                           {"MODBUSFORMAT", 4, "cbParity"}}) {
        set(key, value);
        tick();
        EXPECT_EQ(control<QComboBox>(list)->currentIndex(), -1) << key << value;
    }
    choose(control<QComboBox>("cbBaud"), QStringLiteral("115200"));
    EXPECT_EQ(writesTo("DEVICEBAUDRATE").last(), QStringLiteral("10"));
    choose(control<QComboBox>("cbParity"), QStringLiteral("8-O-1"));
    EXPECT_EQ(writesTo("MODBUSFORMAT").last(), QStringLiteral("3"));
    // A list the user has dropped down is left alone by the ticks.
    auto* baud = control<QComboBox>("cbBaud");
    baud->showPopup();
    set("DEVICEBAUDRATE", 7);
    tick();
    EXPECT_EQ(baud->currentText(), QStringLiteral("115200"));
    baud->hidePopup();
    // With the list closed again, this tick shows the 7 that was held back while it was open.
    tick();
    EXPECT_EQ(baud->currentText(), QStringLiteral("19200"));
}

// 248 is refused and Escape leaves it; 5 → 7 moves the page and its
// caption; a write the instrument does not echo moves neither.
TEST_F(RegulatorsTarkel80Page, TheAddressTakesOneTo247AndMovesThePage)
{
    openRegulator();
    enter("edAddress", QStringLiteral("5"));
    // The simulated instrument itself has moved to 5; if it had not, the later steps would be
    // talking to the wrong address.
    ASSERT_EQ(device->address, 5);
    tick();
    const int beeps = test::beeper().beeps;
    enter("edAddress", QStringLiteral("248"));
    EXPECT_TRUE(control<TEdit>("edAddress")->Refused());
    EXPECT_EQ(test::beeper().beeps, beeps + 1);
    EXPECT_EQ(writesTo("DEVICEADDRESS"), QStringList{QStringLiteral("5")});
    escape("edAddress");
    tick();
    EXPECT_FALSE(control<TEdit>("edAddress")->Refused());
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("5"));
    enter("edAddress", QStringLiteral("7"));
    EXPECT_EQ(form->CaptionLabel(), kCaption + QStringLiteral(" -  (адрес: 7)"));
    const int mark = requestsSince(0);
    tick();
    // The three reads of the interface tab: address, baud rate and format.
    ASSERT_EQ(requestsSince(mark), 3);
    // A Modbus RTU frame begins with the address of the instrument, so byte 0 shows whom the page
    // is asking. The cast keeps the byte unsigned whatever the sign of char.
    for (int i = mark; i < int(bus.traffic.size()); ++i)
        EXPECT_EQ(quint8(bus.traffic[i][0]), 7);
    // The instrument stops answering, so the write of 9 gets no echo. The page has to stay at 7,
    // or it would lose an instrument that never moved.
    device->faults.silent = true;
    enter("edAddress", QStringLiteral("9"));
    EXPECT_EQ(form->CaptionLabel(), kCaption + QStringLiteral(" -  (адрес: 7)"));
    device->faults.silent = false;
    tick();
    EXPECT_EQ(quint8(bus.traffic.back()[0]), 7);
}

TEST_F(RegulatorsTarkel80Page, TheGeneralTabReadsItsThirteenRegisters)
{
    openRegulator();
    // Switches without a tick, so that the marked tick is the one whose reads are compared.
    form->pcMain->setCurrentIndex(kCommonAnalog);
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark), reads({"DEVICENAME", "FIRMWARE", "DEVICECODE", "OPERATINGTIME", "CONFIGPASS", "OPERPASS",
                                     "DEVICEFUNCTION", "STARTDELAY", "INDICATIONCYCLE", "ALARMMASK", "ALARMDELAY",
                                     "DEVICEDIAG", "VERIFYCRC"}));
    EXPECT_EQ(textOf("edDeviceName"), QStringLiteral("Печь 1"));
    EXPECT_EQ(textOf("edVersion"), QStringLiteral("2.03"));
    // 60h is 96, the decimal value that the configuration file keeps under DEVICECODE.
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("60h: Tarkel-80-2АТ/2Р/1Р"));
    EXPECT_EQ(textOf("edDaysOnline"), QStringLiteral("412"));
    EXPECT_EQ(textOf("edDelayF"), QStringLiteral("5"));
    // ALARMMASK 1: the first input's sensor break is kept out.
    EXPECT_TRUE(box("chbBurn1")->isChecked());
    for (const char* name : {"chbBurn2", "chbOvr1", "chbOvr2", "chbUnr1", "chbUnr2", "chbShort1", "chbShort2"})
        EXPECT_FALSE(box(name)->isChecked()) << name;
    // The diagnosis leaves out the status bits and the upper word: 516 is 0x0204 and shows 0200, 8
    // and 16 show no error, and 0x80000001 shows 0001. The checksum is four upper-case hexadecimal
    // digits with leading zeros, so 10 becomes 000A.
    const struct {
        double word;
        const char* diagnosis;
        double crc;
        const char* code;
    } cases[] = {
        {16, "Нет ошибок", 48879, "BEEF"},
        {516, "Код ошибки: 0200", 10, "000A"},
        {8, "Нет ошибок", 0x3A7C, "3A7C"},
        {double(0x80000001u), "Код ошибки: 0001", 0, "0000"},
    };
    for (const auto& c : cases) {
        set("DEVICEDIAG", c.word);
        set("VERIFYCRC", c.crc);
        tick();
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(c.diagnosis)) << c.word;
        EXPECT_EQ(textOf("edVerifyCRC"), QString::fromLatin1(c.code)) << c.crc;
    }
    test::snapshot(main.get(), QStringLiteral("tarkel80-common"));
}

// The protection boxes are ticked while their bit is clear; a click sets or
// clears that bit alone, and nothing is written after a failed read. The
// alarm boxes write their bit of ALARMMASK.
TEST_F(RegulatorsTarkel80Page, TheBoxesOfTheGeneralTabWriteTheirBitAlone)
{
    openRegulator();
    set("DEVICEFUNCTION", 2);
    set("ALARMMASK", 0x101);
    showTab(kCommonAnalog);
    EXPECT_TRUE(box("chbOperPass")->isChecked());
    EXPECT_FALSE(box("chbConfigPass")->isChecked());
    // Bit 1 is set in the value 2, so the box starts unticked; the click clears that bit and 0 is
    // sent.
    EXPECT_EQ(sentBy([this] { click("chbConfigPass"); }), QStringList{QStringLiteral("DEVICEFUNCTION=0")});
    tick();
    // 0x101 is 257. The box owns bit 5, worth 32, so 289 is sent and the two bits already set
    // survive.
    EXPECT_EQ(sentBy([this] { click("chbOvr2"); }), QStringList{QStringLiteral("ALARMMASK=289")});
    tick();
    drop("DEVICEFUNCTION");
    tick();
    EXPECT_EQ(box("chbOperPass")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(sentBy([this] { click("chbOperPass"); }).isEmpty());
}

TEST_F(RegulatorsTarkel80Page, TheGeneralTabsEntriesTakeTheirRanges)
{
    openRegulator();
    showTab(kCommonAnalog);
    struct Case {
        const char* edit;
        const char* key;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"edStartBlockTime", "STARTDELAY", "0", false},
        {"edStartBlockTime", "STARTDELAY", "255", true},
        {"edIndicationCycle", "INDICATIONCYCLE", "256", false},
        {"edConfigPass", "CONFIGPASS", "0", true},
        {"edOperPass", "OPERPASS", "100", false},
        {"edDelayF", "ALARMDELAY", "9999", true},
        {"edDelayF", "ALARMDELAY", "-1", false},
        {"edDeviceName", "DEVICENAME", "Kotel 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        // The writes add up over the rows, so the count before the entry is kept and must grow by
        // one for a taken text and by none for a refused one.
        const QStringList before = writesTo(c.key);
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), !c.taken);
        EXPECT_EQ(writesTo(c.key).size(), before.size() + (c.taken ? 1 : 0));
        // Ends the edit, so that a refused text is not carried into the next row, which may use
        // the same entry.
        escape(c.edit);
    }
    EXPECT_EQ(writesTo("DEVICENAME"), QStringList{QStringLiteral("Kotel 2")});
}

TEST_F(RegulatorsTarkel80Page, CalibrationIsRefusedUnlessTheModeIsKnownAndNotCheck)
{
    // Opened in protected mode, since the calibration button is disabled without it.
    openRegulator(true);
    standInDialogs();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString box;
    };
    const Case cases[] = {
        {"ordinary", [] {}, QString()},
        {"check mode", [this] { set("DEVICEDIAG", 8); }, kInCheckMode},
        {"mode unknown", [this] { drop("DEVICEDIAG"); }, kModeUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills the model afresh for each row, so that the status word 8 of one case does not
        // reach the next.
        sim::populateModel(*device, TprTarkel8X::kTarkel80_2AT_2T);
        c.prepare();
        opened.clear();
        test::messages().shown.clear();
        showTab(1);
        control<QPushButton>("bbCalibrate")->click();
        // A row ends either in the dialog or in a message, not in both: an empty box text means
        // the dialog is expected.
        EXPECT_EQ(opened, c.box.isEmpty() ? QStringList{QString::fromLatin1(kCalibrate)} : QStringList());
        EXPECT_EQ(shownTexts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
    }
    // The check asks nothing first.
    opened.clear();
    // The status register is still missing from the last row, and the check opens all the same.
    control<QPushButton>("bbCheck")->click();
    EXPECT_EQ(opened, QStringList{QString::fromLatin1(kCheck)});
}

// The file of the analog-output variant, saved under a comma locale, byte
// for byte; it loads back into its instrument and into no other variant.
TEST_F(RegulatorsTarkel80Page, TheConfigurationFileMatchesTheGoldenFileAndKeepsToItsVariant)
{
    ASSERT_TRUE(dir.isValid());
    openRegulator();
    // Clears the traffic of opening the page, so that the count below covers the save alone: 2
    // identity entries and 123 registers, one read for each.
    bus.traffic.clear();
    save(path("r.xml"));
    EXPECT_TRUE(test::messages().shown.isEmpty());
    const QByteArray golden =
        readAll(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/regulators/golden/Tarkel80_2AT_2T.xml"));
    EXPECT_EQ(readAll(path("r.xml")), golden);
    EXPECT_EQ(golden.count("<chk "), 2);
    EXPECT_EQ(golden.count("<reg "), 123);
    EXPECT_EQ(requests(0).size(), 2 + 123);
    set("SETPOINT1", 90);
    device->received.clear();
    load(path("r.xml"));
    EXPECT_EQ(shownTexts(), QStringList{kLoaded});
    // The 123 register entries are written back, while the two identity entries are compared and
    // not written. The set point returns from 90 to the 80 held in the file.
    EXPECT_EQ(writtenKeys().size(), 123);
    EXPECT_EQ(get("SETPOINT1"), 80);
    // A regulator of the other output variant: the refusal names the
    // identity entry, the file's value and the regulator's.
    set("DEVICECODE", 102);
    device->received.clear();
    load(path("r.xml"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(test::namesRefused(shownTexts()[0], kCheckFailed + QStringLiteral("\r\n"),
                                   QStringLiteral("DEVICECODE = \"96\": в приборе \"102\".")))
        << shownTexts()[0].toStdString();
    // The identity is compared before the first write, so a refused file leaves the instrument as
    // it was.
    EXPECT_TRUE(writtenKeys().isEmpty());
}
