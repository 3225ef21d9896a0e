// The self-return module's page against the simulated module: what each
// tab reads per tick, its output functions and self-return times shown and
// written, the test tab that follows protected mode on every tick, and its
// configuration files.

#include "app/PageFixture.h"

#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/LoopBackTest.h"
#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace discrete;

// GoogleTest finds PrintTo through the namespace of its argument, so this stands in the global
// namespace and not in the anonymous one below. A failed comparison then prints a list on one
// line.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
const QString kLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                       "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Built from the source directory set at compile time, so the working directory of the test run
// does not matter.
QString golden(const char* name)
{
    return QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/discrete"))
        .filePath(QStringLiteral("golden/") + QString::fromLatin1(name));
}

} // namespace

class DiscreteBrensa422Page : public PageTest {
protected:
    QTemporaryDir dir;

    // Protected mode is on by default because the test tab is shown only then; tests that are
    // about files or about the mode itself pass false.
    void openModule(bool protectedMode = true)
    {
        open(TprBrensa422::kTypeCode, TprBrensa422::Registers(), protectedMode);
    }
    // Takes the register out of the simulated module altogether, which is different from setting
    // it to zero: the page then has no value to show.
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void save(const QString& to)
    {
        test::messages().shown.clear();
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
    }
    // Returns the text of every message shown during the load, in order, so one comparison checks
    // both the wording and that nothing else was said.
    QStringList load(const QString& from)
    {
        test::messages().shown.clear();
        test::files().answers = {from};
        find<QAction>("miLoadConfig")->trigger();
        QStringList texts;
        for (const test::RecordedMessage& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

TEST_F(DiscreteBrensa422Page, EachTabReadsItsRegistersOnceAndNoRevisionIsAsked)
{
    openModule();
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa422Form"));
    EXPECT_STREQ(form->metaObject()->className(), "TBrensa422Form");
    // Showing read the interface tab alone: no revision decides a tab here.
    EXPECT_EQ(requests(0).size(), 5);
    ASSERT_EQ(form->pcMain->count(), 7);
    EXPECT_EQ(form->pcMain->tabText(TBrensa422Form::tabOutputFunctions), QStringLiteral("Функции выходов"));
    // Expected requests for one tick of each tab, in tab order. The output functions tab needs 32:
    // sixteen OUTDIGFUNC rows and sixteen SRTIME rows, each read once.
    const int perTick[] = {5, 14, 8, 20, 10, 32, 3};
    for (int t = 0; t < 7; ++t) {
        SCOPED_TRACE(t);
        form->pcMain->setCurrentIndex(t);
        // Taken after the switch, so that requests caused by changing the tab are not counted as
        // the tick's.
        const int mark = requestsSince(0);
        tick();
        EXPECT_EQ(requestsSince(mark), perTick[t]);
        EXPECT_TRUE(form->pcMain->isTabVisible(t));
    }
    form->pcMain->setCurrentIndex(TBrensa422Form::tabOutputFunctions);
    const int mark = requestsSince(0);
    tick();
    // The functions are read before the times, so index 15 is the sixteenth function and index 16
    // the first time.
    EXPECT_EQ(requests(mark).mid(15, 3),
              (QStringList{QStringLiteral("OUTDIGFUNC16?"), QStringLiteral("SRTIME1?"), QStringLiteral("SRTIME2?")}));
    // findChild compares names exactly, including case, so these spellings have to match the
    // form's object names as they are.
    for (const char* name : {"BbbResetCounter10", "lcOverflow16", "cbOutDigFunc16", "edSRTime16", "lcErr16"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // These names must be absent from this module's page.
    for (const char* name : {"lcLOverflow1", "BitBtn16", "edCounterB1", "edPWM1", "edHostPower1", "TabSheet6"})
        EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // Tag carries the channel number of a control, here 7 for both controls of channel 7.
    EXPECT_EQ(control<QWidget>("edSRTime7")->property("Tag").toInt(), 7);
    EXPECT_EQ(control<QWidget>("cbOutDigFunc7")->property("Tag").toInt(), 7);
}

TEST_F(DiscreteBrensa422Page, FunctionsShowTheirItemAndTimesATimeOfDay)
{
    openModule();
    // A function value of 3 has no item, so the box shows an empty text. The largest time, 65535
    // s, is 18 * 3600 + 12 * 60 + 15, shown as 18:12:15.
    const struct {
        int tab;
        const char* key;
        double value;
        const char* control;
        const char* shown;
    } cases[] = {
        {TBrensa422Form::tabOutputFunctions, "OUTDIGFUNC3", 0, "cbOutDigFunc3", "Без автовозврата, по сети"},
        {TBrensa422Form::tabOutputFunctions, "OUTDIGFUNC3", 2, "cbOutDigFunc3", "Автовозврат в состояние Вкл"},
        {TBrensa422Form::tabOutputFunctions, "OUTDIGFUNC3", 3, "cbOutDigFunc3", ""},
        // The locale's long format: a Russian one writes the hours in two digits.
        {TBrensa422Form::tabOutputFunctions, "SRTIME5", 90, "edSRTime5", "00:01:30"},
        {TBrensa422Form::tabOutputFunctions, "SRTIME5", 0, "edSRTime5", "00:00:00"},
        {TBrensa422Form::tabOutputFunctions, "SRTIME5", 65535, "edSRTime5", "18:12:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.value));
        set(c.key, c.value);
        showTab(c.tab);
        // Null for the time entries, which are not combo boxes; their text is taken by textOf
        // instead.
        const auto* box = control<QComboBox>(c.control);
        EXPECT_EQ(box ? box->currentText() : textOf(c.control), QString::fromUtf8(c.shown));
    }
    erase("SRTIME5");
    showTab(TBrensa422Form::tabOutputFunctions);
    EXPECT_EQ(textOf("edSRTime5"), rsNoData);
    // The overflow lamps carry the names of the one counters' tab.
    set("OVFFLAGS", 8);
    // Flag n - 1 belongs to lamp n: the value 8 is bit 3 alone, so lamp 4 is lit and lamp 3 stays
    // dark.
    showTab(TBrensa420Form::tabCounters);
    EXPECT_TRUE(control<TLightCheck>("lcOverflow4")->Checked());
    EXPECT_FALSE(control<TLightCheck>("lcOverflow3")->Checked());
}

// Seconds or a time of day reach the module as seconds; a time refused
// turns red without the beep the other entries sound.
TEST_F(DiscreteBrensa422Page, ASelfReturnTimeIsWrittenInSecondsOrRefusedInSilence)
{
    openModule();
    showTab(TBrensa422Form::tabOutputFunctions);
    // The limit is what 16 bits hold: 18:12:15 is 65535 and passes, one second more is 65536 and
    // is refused. A time of day needs all three parts, so 1:30 is refused too.
    const struct {
        const char* text;
        const char* written; // null: refused
    } cases[] = {
        {"90", "90"},       {"00:01:30", "90"}, {"18:12:15", "65535"}, {"18:12:16", nullptr},
        {"70000", nullptr}, {"1:30", nullptr},  {"abc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared before each entry, so that an empty list proves that a refused text caused no
        // traffic at all.
        device->received.clear();
        // The counter runs on through the whole test, so only the difference from here tells
        // whether this entry beeped.
        const int beeps = test::beeper().beeps;
        enter("edSRTime3", QString::fromUtf8(c.text));
        auto* edit = control<TEdit>("edSRTime3");
        EXPECT_EQ(test::beeper().beeps, beeps);
        EXPECT_EQ(edit->Refused(), !c.written);
        if (c.written)
            EXPECT_EQ(writesTo("SRTIME3"), QStringList{QString::fromLatin1(c.written)});
        else
            EXPECT_TRUE(device->received.isEmpty());
    }
    // The other entries of the page still beep.
    showTab(TBrensa420Form::tabCounters);
    // 70000 does not fit the 16-bit counter either, but this entry answers a refusal with exactly
    // one beep.
    const int beeps = test::beeper().beeps;
    enter("edCounter3", QStringLiteral("70000"));
    EXPECT_EQ(test::beeper().beeps, beeps + 1);
}

TEST_F(DiscreteBrensa422Page, AFunctionIsWrittenAsItsItemAndACounterResetAsItsBit)
{
    openModule();
    set("OUTDIGFUNC2", 0);
    showTab(TBrensa422Form::tabOutputFunctions);
    // Cleared after the tab is shown, so its own reads are left out.
    device->received.clear();
    // Two steps down the list: each item is written as it is reached.
    choose(control<QComboBox>("cbOutDigFunc2"), QStringLiteral("Автовозврат в состояние Вкл"));
    EXPECT_EQ(writesTo("OUTDIGFUNC2"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    showTab(TBrensa420Form::tabCounters);
    device->received.clear();
    control<QPushButton>("bbResetCounter1")->click();
    // Counter 1 is bit 0 of COUNTRESET, hence the value 1.
    EXPECT_EQ(writesTo("COUNTRESET"), QStringList{QStringLiteral("1")});
}

// Protected mode reaches the test tab at the next tick, both ways; with it
// gone under the user the page goes back to its first tab.
TEST_F(DiscreteBrensa422Page, TheTestTabFollowsProtectedModeOnEveryTick)
{
    // Starts unprotected so that the tab has to appear during the run, not when the page opens.
    openModule(false);
    EXPECT_FALSE(form->pcMain->isTabVisible(TBrensa422Form::tabTest));
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(form->pcMain->isTabVisible(TBrensa422Form::tabTest));
    // The test tab has to be the current one when the mode is switched off, otherwise the return
    // to the first tab would not be exercised.
    showTab(TBrensa422Form::tabTest);
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(form->pcMain->isTabVisible(TBrensa422Form::tabTest));
    EXPECT_EQ(form->pcMain->currentIndex(), TBrensa420Form::tabInterface);
}

// Two identity entries and 55 parameters whatever the firmware; a file of
// another model is refused with nothing written, both ways.
TEST_F(DiscreteBrensa422Page, ItsFileHoldsTwoIdentitiesAndLoadsOnlyIntoItsModel)
{
    ASSERT_TRUE(dir.isValid());
    openModule(false);
    save(path("b422.xml"));
    EXPECT_TRUE(test::messages().shown.isEmpty());
    const QByteArray saved = readAll(path("b422.xml"));
    // Compared byte for byte, so a change in key order, line ends or spacing shows up as well as a
    // changed value.
    EXPECT_EQ(saved, readAll(golden("Brensa422.xml")));
    EXPECT_EQ(saved.count("<chk "), 2);
    EXPECT_EQ(saved.count("<reg "), 55);

    // Drops the requests made by opening and saving, so that the keys counted next were written by
    // the load.
    device->received.clear();
    EXPECT_EQ(load(path("b422.xml")), QStringList{kLoaded});
    EXPECT_EQ(writtenKeys().size(), 55);

    // The same parameters under a sixteen-channel module's identity.
    QByteArray b421 = saved;
    // Only the identity changes: 207 becomes 201 and a REVID entry is added. The 55 parameters
    // stay valid, so a refusal can only come from the identity.
    b421.replace("<chk name=\"KELVOID2\" value=\"207\"/>",
                 "<chk name=\"KELVOID2\" value=\"201\"/>\r\n  <chk name=\"REVID\" value=\"17\"/>");
    QFile f(path("b421.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b421);
    f.close();
    device->received.clear();
    const QStringList refused = load(path("b421.xml"));
    ASSERT_EQ(refused.size(), 1);
    // Only the beginning is compared, since the message may go on after it.
    EXPECT_TRUE(refused.front().startsWith(kCheckFailed)) << refused.front().toStdString();
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// The opposite direction: the stored file of the self-return module is offered to the
// sixteen-channel one, which must write nothing.
TEST_F(DiscreteBrensa422Page, ASixteenChannelModuleRefusesItsFile)
{
    open(TprBrensa421::kTypeCode, TprBrensa421::Registers(), false);
    device->received.clear();
    test::messages().shown.clear();
    test::files().answers = {golden("Brensa422.xml")};
    find<QAction>("miLoadConfig")->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown.front().text.startsWith(kCheckFailed));
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// A file holds only what the page could have written.
TEST_F(DiscreteBrensa422Page, ValuesThePageNeverWritesKeepAFileOut)
{
    openModule(false);
    // Each row is a key, the value put into the file and whether the file may load. Limits are
    // tried from both sides, 65535 against 65536. In a file a time is a plain number of seconds,
    // so 0:01:30 is refused although the entry on the page takes a time of day.
    const ConfigCase cases[] = {
        {"OUTDIGFUNC3", "3", false}, {"OUTDIGFUNC3", "0", true}, {"SRTIME2", "65536", false},
        {"SRTIME2", "65535", true},  {"SRTIME2", "-1", false},   {"SRTIME2", "0:01:30", false},
    };
    expectConfigLoads(cases, kLoaded);
}

// Every channel an output, every output function back to 0 with no
// revision asked, seventeen patterns; the defaults of the sixteen-channel
// module.
TEST_F(DiscreteBrensa422Page, TheLoopBackTestSetsEveryFunctionToZeroWithoutARevision)
{
    openModule();
    showTab(TBrensa422Form::tabTest);
    set("DIRECTION", 0);
    // Marked after DIRECTION is set and the tab is shown, so the list starts with what the test
    // button causes.
    const int mark = requestsSince(0);
    int patterns = 0;
    // Counts only the pauses of pattern length. The handler holds a reference to the local
    // counter, so it is taken off again right after the click.
    test::clock().onSleep = [&](qint64 ms) { patterns += ms == kPatternPauseMs; };
    control<QPushButton>("bbTest")->click();
    test::clock().onSleep = nullptr;
    EXPECT_EQ(patterns, 17 + 1);
    const QStringList sent = requests(mark);
    // This module's table has no REVID row, so a question for that register would be listed by its
    // number, 14, instead of by a key.
    EXPECT_FALSE(sent.contains(QStringLiteral("#14?")));
    // Requests with an equals sign are writes, those with a question mark are reads; only the
    // writes are kept, in the order they were sent.
    QStringList setup;
    for (const QString& r : sent)
        if (r.contains(QLatin1Char('=')))
            setup << r;
    // The writes must come in exactly this order before the first pattern. 65535 has all sixteen
    // bits set, which makes every channel an output.
    QStringList expected{"NETWDT=0",  "DIRECTION=65535", "DIGOUTPUT=0", "FILTER1=0",
                         "FILTER2=0", "FILTER3=0",       "FILTER4=0",   "INPUTLOGIC=0"};
    for (int n = 1; n <= 16; ++n)
        expected << QStringLiteral("OUTDIGFUNC%1=0").arg(n);
    EXPECT_EQ(setup.mid(0, expected.size()), expected);
    QStringList outputs;
    for (const QString& r : setup)
        if (r.startsWith(QStringLiteral("DIGOUTPUT=")))
            outputs << r.mid(10);
    // The set-up's, the seventeen patterns, off, and back as found.
    EXPECT_EQ(outputs.size(), 1 + 17 + 1 + 1);
    // Index 0 is the zero from the set-up, so the patterns take indexes 1 to 17. The last is
    // 32768, bit 15, which is output 16 alone.
    EXPECT_EQ(outputs.at(17), QStringLiteral("32768"));
    const QStringList log = control<QPlainTextEdit>("mTest")->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(log, (QStringList{"Тест запущен.", "Установка режимов... Завершено успешно.",
                                "Тест индикации... Завершено.", "Тест входов-выходов... Завершено успешно.",
                                "Тест закончен. ", "Восстановление параметров... Завершено успешно."}));

    // Cleared so that the restoring writes of the test are not counted among the defaults.
    device->received.clear();
    control<QPushButton>("bbDefault")->click();
    EXPECT_EQ(writtenKeys(), (QStringList{"DIRECTION", "COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION"}));
}

TEST_F(DiscreteBrensa422Page, EveryTabFitsAndIsLookedAt)
{
    openModule();
    // The smallest allowed window is the hardest case for the texts; one that fits here has room
    // in a larger window.
    main->resize(main->minimumSize());
    for (int t = 0; t < form->pcMain->count(); ++t) {
        SCOPED_TRACE(t);
        showTab(t);
        // Comparing with an empty list, and not just testing for emptiness, prints the texts that
        // do not fit.
        EXPECT_EQ(test::unfitTexts(form), QStringList());
        test::snapshot(main.get(), QStringLiteral("Brensa422-tab%1").arg(t));
    }
}
