// The Brensa-413's page against the simulated module: the frame's tabs in
// the form of this module, what stands in place of an input's value, the
// bounds of the scaling, the calibration button by protected mode, and the
// configuration file with both of its identity codes.

#include "app/PageFixture.h"

#include "core/widgets/PageControls.h"
#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

using test::shownTexts;

// It stays in the global namespace, outside the unnamed one below, because GoogleTest finds it
// through the namespace of the list's own type. With it a failed comparison prints the entries
// joined by bars.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Tab positions as showTab() takes them. The order must follow the page's, which the first test
// checks against the captions.
enum { kInterface, kInputs, kIndication, kParams, kScaling, kCommon };

QString golden()
{
    return QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/iomodules"))
        .filePath(QStringLiteral("golden/Brensa413.xml"));
}

// An unreadable file gives a marker instead of empty bytes, so a failed comparison tells a missing
// file from an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class IoModulesBrensa413Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa413::kTypeCode, TprBrensa413::Registers());
    }
    // Removing the register makes the next read of the key fail; a later set() puts it back. For a
    // two-word float only the first word goes, which is enough to fail the read.
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
};

TEST_F(IoModulesBrensa413Page, ThePageShowsItsTabsAndTheCalibrationFollowsProtectedMode)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa413Form"));
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" -  (адрес: 1)"));
    EXPECT_EQ(form->property("HelpContext").toInt(), 7);
    const QStringList tabs = {QStringLiteral("Интерфейс связи"), QStringLiteral("Входы"),
                              QStringLiteral("Индикация"),       QStringLiteral("Параметры входов"),
                              QStringLiteral("Масштабирование"), QStringLiteral("Общие")};
    ASSERT_EQ(form->pcMain->count(), int(tabs.size()));
    for (int i = 0; i < int(tabs.size()); ++i)
        EXPECT_EQ(form->pcMain->tabText(i), tabs[i]);
    // The two names ending in 8 show that the page was built for eight inputs. The two looked up
    // after this loop must be absent, which control() reports as null.
    for (const char* name : {"chbLRC", "cbIndControl", "edDisplay", "edInputValue8", "cbInpType8"})
        EXPECT_NE(control<QWidget>(name), nullptr) << name;
    EXPECT_EQ(control<QWidget>("chbSqrt1"), nullptr);
    EXPECT_EQ(control<QWidget>("edCoolJunction"), nullptr);

    showTab(kInputs);
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
    // The flag alone changes nothing on the button; the page looks at it on the next tick, hence a
    // tick() after each change.
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());

    // Every bit but INIT mode's is an error code.
    set("SLFDGNS", 0x0100);
    showTab(kCommon);
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 0100"));
}

// The first rule that holds for an input stands in place of its value, read
// only when none holds; a flag byte or a priority that does not answer
// raises nothing.
TEST_F(IoModulesBrensa413Page, AnInputShowsItsFirstRuleOrItsValue)
{
    // Taken from a fresh edit rather than written as a constant, since the default text colour
    // depends on the platform's palette.
    const QColor windowText = TEdit().palette().color(QPalette::Text);
    // Input 3 is polled and reads 2,5.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, double>> values;
        // Keys removed after the values are set, so a row can give a register a telling value and
        // still make it unanswerable.
        std::vector<const char*> unread;
        const char* shown;
        bool purple;
        bool valueRead;
    } cases[] = {
        {"switched off with its break", {{"PRIOR3", 0}, {"TCOD", 0x04}}, {}, "Канал отключен", false, false},
        {"a break above its range", {{"TCOD", 0x04}, {"OVRD", 0x04}}, {}, "Обрыв датчика", true, false},
        {"above and below", {{"OVRD", 0x04}, {"UNRD", 0x04}}, {}, "Верхняя граница", true, false},
        {"below", {{"UNRD", 0x04}}, {}, "Нижняя граница", true, false},
        {"breaks unreadable", {{"TCOD", 0x04}}, {"TCOD"}, "2,500", false, true},
        {"priority unreadable", {{"PRIOR3", 0}}, {"PRIOR3"}, "2,500", false, true},
        {"another input's flags", {{"TCOD", 0x08}, {"UNRD", 0x02}}, {}, "2,500", false, true},
        {"value unreadable", {}, {"ANALOGINPUT3"}, "Н/Д", false, true},
        {"value no number", {{"ANALOGINPUT3", std::numeric_limits<double>::quiet_NaN()}}, {}, "Ошибка", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run on one page, so each starts from the same state: input 3 polled, no flags,
        // value 2,5. This also brings back registers that an earlier row erased.
        for (const auto& [key, value] :
             {std::pair{"PRIOR3", 1.0}, {"TCOD", 0.0}, {"OVRD", 0.0}, {"UNRD", 0.0}, {"ANALOGINPUT3", 2.5}})
            set(key, value);
        for (const auto& [key, value] : c.values)
            set(key, value);
        // It has to follow the set() calls, which would restore the register. In "breaks
        // unreadable" TCOD is 0x04, input 3's bit, and then vanishes, so the page must show 2,500
        // and no break.
        for (const char* key : c.unread)
            erase(key);
        showTab(kInputs);
        // Showing the tab may read the inputs by itself; clearing after it leaves only the tick's
        // reads to be counted below.
        device->received.clear();
        tick();
        const auto* edit = control<TEdit>("edInputValue3");
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        // The order of rows matters here: "below" leaves the text purple, and "breaks unreadable"
        // right after it must return to the window's colour.
        EXPECT_EQ(edit->palette().color(QPalette::Text), c.purple ? QColor(128, 0, 128) : windowText);
        EXPECT_EQ(readsOf("ANALOGINPUT3"), c.valueRead ? 1 : 0);
        // Input 6 keeps its own way.
        EXPECT_EQ(textOf("edInputValue6"), QStringLiteral("-12,125"));
    }
}

// The priorities, the three flag bytes, then each value not replaced.
TEST_F(IoModulesBrensa413Page, ATickOfTheInputsCostsElevenToNineteenExchanges)
{
    showTab(kInputs);
    // Input 8 starts unpolled and would cost no value read, so it gets priority 3. With TCOD at 0
    // no break replaces a value either.
    for (const char* key : {"PRIOR8", "TCOD"})
        set(key, key[0] == 'P' ? 3 : 0);
    // The number of requests so far serves as a mark, and requests(mark) then returns only the
    // later ones.
    int mark = requestsSince(0);
    tick();
    const QStringList all = requests(mark);
    // 8 priorities, 3 flag bytes and 8 values make 19. Indexes 0 to 7 are the priorities, 8 to 10
    // the flags, and the values begin at 11, which the slice from 7 covers.
    ASSERT_EQ(all.size(), 19);
    EXPECT_EQ(all.mid(7, 5), (QStringList{QStringLiteral("PRIOR8?"), QStringLiteral("TCOD?"), QStringLiteral("OVRD?"),
                                          QStringLiteral("UNRD?"), QStringLiteral("ANALOGINPUT1?")}));
    set("TCOD", 0xFF);
    mark = requestsSince(0);
    tick();
    // 0xFF raises the break of all eight inputs, so no value is read and 8 + 3 = 11 requests
    // remain.
    EXPECT_EQ(requests(mark).size(), 11);
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("Обрыв датчика"));
}

// A bound shows five decimals, the user's text in a bound kept through the
// ticks; a failed read shows "Н/Д" even there.
TEST_F(IoModulesBrensa413Page, BoundsShowFiveDecimalsAndAFocusedOneKeepsItsText)
{
    set("LBS2", 2.5);
    int mark = requestsSince(0);
    showTab(kScaling);
    // Opening the tab reads four bounds for each of eight inputs and the one MAPENABLE byte: 4 * 8
    // + 1 = 33.
    EXPECT_EQ(requests(mark).size(), 33);
    EXPECT_EQ(textOf("edLMarginSource2"), QStringLiteral("2,50000"));
    EXPECT_EQ(textOf("edHMarginTarget4"), QStringLiteral("100,00000"));
    EXPECT_TRUE(control<QCheckBox>("chbEnableScale4")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chbEnableScale2")->isChecked());

    auto* bound = control<TEdit>("edLMarginSource2");
    // The focus must come before the text, since it is what keeps the ticks from replacing 7,2
    // with the register's new value 3.
    focus(bound);
    bound->setText(QStringLiteral("7,2"));
    set("LBS2", 3);
    tick();
    tick();
    EXPECT_EQ(bound->text(), QStringLiteral("7,2"));
    input::key(bound, Qt::Key_Return);
    // Exactly one write shows that neither the typed text nor the two ticks wrote anything; Enter
    // did.
    ASSERT_EQ(writesTo("LBS2").size(), 1);
    EXPECT_FLOAT_EQ(float(get("LBS2")), 7.2F);
    erase("LBS2");
    tick();
    EXPECT_EQ(bound->text(), QStringLiteral("Н/Д"));

    input::click(control<QCheckBox>("chbEnableScale1"));
    // The byte holds one bit per input and is written whole. It was 8, input 4 alone, and input 1
    // adds bit 0: 8 + 1 = 9, so input 4 stays scaled.
    EXPECT_EQ(writesTo("MAPENABLE"), QStringList{QStringLiteral("9")});
}

// An item's position in the list is the code the register holds, so a missing or moved item would
// write a wrong type: "В, 0...10" stands at 11 and must write 11.
TEST_F(IoModulesBrensa413Page, TheListsHoldTheModulesFourteenTypes)
{
    showTab(kParams);
    auto* type = control<QComboBox>("cbInpType4");
    ASSERT_EQ(type->count(), 14);
    EXPECT_EQ(type->itemText(0), QStringLiteral("мВ, -150...150"));
    EXPECT_EQ(type->itemText(7), QStringLiteral("мА, -20...20"));
    EXPECT_EQ(type->currentText(), QStringLiteral("мА, 4...20"));
    EXPECT_EQ(control<QComboBox>("cbPriority8")->currentText(), QStringLiteral("Нет опроса"));
    EXPECT_EQ(control<QComboBox>("cbFilter4")->currentText(), QStringLiteral("2"));
    device->received.clear();
    choose(type, QStringLiteral("В, 0...10"));
    ASSERT_FALSE(writesTo("INPTYPE4").isEmpty());
    // The last write is the one that counts, being what the module is left with.
    EXPECT_EQ(writesTo("INPTYPE4").back(), QStringLiteral("11"));
}

// The file names both codes, byte for byte as the golden file has it.
TEST_F(IoModulesBrensa413Page, ItsConfigurationCarriesBothCodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString to = dir.filePath(QStringLiteral("Brensa413.xml"));
    test::files().answers = {to};
    find<QAction>("miSaveConfig")->trigger();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    const QByteArray saved = readAll(to);
    EXPECT_EQ(saved, readAll(golden()));
    // Checked apart from the golden file, so the two codes, their order and the CRLF line ends are
    // also pinned down here in the test itself.
    EXPECT_TRUE(
        saved.contains("  <chk name=\"KELVOID\" value=\"200\"/>\r\n  <chk name=\"KELVOID2\" value=\"206\"/>\r\n"));
    EXPECT_EQ(saved.count("<reg "), 80);

    test::messages().shown.clear();
    device->received.clear();
    test::files().answers = {to};
    find<QAction>("miLoadConfig")->trigger();
    // As many keys are written on loading as there are reg records in the file, so none is
    // skipped.
    EXPECT_EQ(writtenKeys().size(), 80);
}

// A file holds only what the page could have written: the fourteen types,
// four priorities and six filters.
TEST_F(IoModulesBrensa413Page, ValuesThePageNeverWritesKeepAFileOut)
{
    // clang-format off
    const ConfigCase cases[] = {
        {"INPTYPE1", "13", true}, {"INPTYPE1", "14", false}, {"PRIOR2", "3", true},  {"PRIOR2", "4", false},
        {"FILTER3", "5", true},   {"FILTER3", "6", false},   {"HBS1", "1e39", false}, {"LBT8", "-2,5", true},
    };
    // clang-format on
    expectConfigLoads(cases, QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                            "Параметры вкладки \"Интерфейс связи\" необходимо установить "
                                            "самостоятельно."));
}

// The window's minimum size leaves the captions the least room, so a text that fits there fits in
// larger windows. The loop goes by the page's own tab count, which takes in a tab added later.
TEST_F(IoModulesBrensa413Page, EveryTabFitsAndIsLookedAt)
{
    main->resize(main->minimumSize());
    for (int t = 0; t < form->pcMain->count(); ++t) {
        SCOPED_TRACE(t);
        showTab(t);
        EXPECT_EQ(test::unfitTexts(form), QStringList());
        test::snapshot(main.get(), QStringLiteral("Brensa413-tab%1").arg(t));
    }
}

// A Brensa-410 checks the file's codes against its own and writes nothing.
class IoModulesBrensa413FileOnA410 : public PageTest {};

TEST_F(IoModulesBrensa413FileOnA410, IsRefusedWithNothingWritten)
{
    open(TprBrensa410::kTypeCode, TprBrensa410::Registers());
    // Opening the page leaves its own traffic in the list; without it, the final check speaks for
    // the load alone.
    device->received.clear();
    test::files().answers = {golden()};
    find<QAction>("miLoadConfig")->trigger();
    // Asserted because the next check indexes the first message. Only that message's beginning is
    // compared, leaving the details after it free to differ.
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Ошибка при проверке файла конфигурации.")))
        << shownTexts()[0].toStdString();
    EXPECT_TRUE(writtenKeys().isEmpty());
}
