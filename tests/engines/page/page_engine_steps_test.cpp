// Values counted in a step, fixed or following another read; whole seconds
// shown as a time of day; captions that follow a read with or without a
// list; a follow-up after a control's write. Declared in the test over the synthetic instrument on the bus.

#include "app/PageFixture.h"

#include "core/features/TimeOfDay.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"
#include "core/widgets/PageControls.h"
#include "devices/meters/MetersParts.h"
#include "kits/unbound/CommandToggle.h"
#include "kits/unbound/LocalEntry.h"
#include "synthetic/SyntheticRegistration.h"
#include "synthetic/prSynthetic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace page;

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class PageEngineSteps : public PageTest {
protected:
    std::unique_ptr<TDevicePage> custom;

    void SetUp() override
    {
        PageTest::SetUp();
        synthetic::registerFamily();
        open(TprSynthetic::kTypeCode, TprSynthetic::Registers());
        custom = std::make_unique<TDevicePage>(form->Model(), nullptr);
    }
    void TearDown() override
    {
        custom.reset();
        PageTest::TearDown();
    }
    TabSheet& sheet() { return custom->AddTab(QStringLiteral("Проба")); }
    void showCustom()
    {
        custom->show();
        QApplication::setActiveWindow(custom.get());
    }
    template <class T>
    T* own(const char* name) const
    {
        return custom->findChild<T*>(QString::fromLatin1(name));
    }
    QString ownText(const char* name) const { return own<TEdit>(name)->text(); }
    void type(const char* name, const QString& text)
    {
        auto* e = own<TEdit>(name);
        focus(e);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

TEST_F(PageEngineSteps, AValueInAStepShowsTimesItAndIsEnteredDividedToTheNearest)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("ALERTFUNC"))
        .choice("cbFunc", QStringLiteral("Функция:"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    // Step 0,5 for function 1, no unit for function 2.
    tab.read(QStringLiteral("ALERTTHRESHOLD2"))
        .stepped("edFollowing", QStringLiteral("Следующий:"),
                 StepFollows(*custom, QStringLiteral("ALERTFUNC"), [](qint64 code) -> std::optional<Step> {
                     if (code == 1)
                         return Step{0.5f, 1, DecimalRange(0, 100)};
                     return std::nullopt;
                 }));
    tab.read(QStringLiteral("ALERTTHRESHOLD1"))
        .stepped("edFixed", QStringLiteral("Шаг 0,08:"), Step{0.08f, 2, DecimalRange(0.08, 8)});
    set("ALERTTHRESHOLD1", 25);
    set("ALERTTHRESHOLD2", 9);
    set("ALERTFUNC", 1);
    showCustom();
    EXPECT_EQ(ownText("edFixed"), QStringLiteral("2,00"));
    EXPECT_EQ(ownText("edFollowing"), QStringLiteral("4,5"));

    const struct {
        const char* edit;
        const char* typed;
        const char* written; // nullptr: refused with a beep
    } cases[] = {
        {"edFixed", "0,4", "5"},           {"edFixed", "8", "100"},     {"edFixed", "0,05", nullptr},
        {"edFixed", "0,3", "4"},           {"edFixed", "abc", nullptr}, {"edFollowing", "12,25", "25"},
        {"edFollowing", "100,5", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        device->received.clear();
        test::beeper().beeps = 0;
        type(c.edit, QString::fromUtf8(c.typed));
        const char* key = QByteArray(c.edit) == "edFixed" ? "ALERTTHRESHOLD1" : "ALERTTHRESHOLD2";
        EXPECT_EQ(writesTo(key), c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList{});
        EXPECT_EQ(test::beeper().beeps, c.written ? 0 : 1);
    }

    // Without a unit: shown as read, an entry goes unwritten and unrefused.
    TDevicePage::FocusParent(own<TEdit>("edFollowing"));
    set("ALERTFUNC", 2);
    custom->MainTimerTimer();
    EXPECT_EQ(ownText("edFollowing"), QStringLiteral("25"));
    device->received.clear();
    test::beeper().beeps = 0;
    type("edFollowing", QStringLiteral("3"));
    EXPECT_TRUE(device->received.isEmpty());
    EXPECT_EQ(test::beeper().beeps, 0);
    EXPECT_FALSE(own<TEdit>("edFollowing")->hasFocus());

    // Unknown after a failed read: shown as read, an entry refused.
    device->holding.erase(row("ALERTFUNC").modbusRegister);
    custom->MainTimerTimer();
    EXPECT_EQ(ownText("edFollowing"), QStringLiteral("25"));
    device->received.clear();
    type("edFollowing", QStringLiteral("3"));
    EXPECT_TRUE(device->received.isEmpty());
    EXPECT_EQ(test::beeper().beeps, 1);
    EXPECT_TRUE(own<TEdit>("edFollowing")->hasFocus());
}

// No entry takes a number written with an exponent: "1e3" would be a
// thousand where 1,3 was meant. A real, an integer, a stepped, a scaled and
// a two-register entry refuse it with a beep and write nothing, and take
// the same value written out; a name takes such a text as it is. A value
// the page holds from a file keeps its exponent (CheckRange alone).
TEST_F(PageEngineSteps, NoEntryTakesAnExponent)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("IOUTHOST")).input("edReal", QStringLiteral("Ток:"), DecimalRange(-10000, 10000));
    tab.read(QStringLiteral("DEVICEFUNCTION")).input("edInteger", QStringLiteral("Функция:"), IntRange(0, 9999));
    tab.read(QStringLiteral("ALERTTHRESHOLD1"))
        .stepped("edStepped", QStringLiteral("Шаг:"), Step{0.5f, 1, DecimalRange(0, 100)});
    meters::ScaledInput(tab.read(QStringLiteral("ALERTTHRESHOLD2")), "edScaled", QStringLiteral("Порог:"), 0, 255,
                        [] { return 2; });
    tab.read({QStringLiteral("ALERTFUNC"), QStringLiteral("FILTER")}, JoinParts(1))
        .input("edParts", QStringLiteral("Части:"), DecimalRange(0, 255))
        .writes(write::Parts{1});
    tab.read(QStringLiteral("DEVICENAME")).text("edName", QStringLiteral("Имя:"));
    showCustom();
    const struct {
        const char* edit;
        const char* key;
        const char* exponent;
        const char* plain;
        const char* written;
    } cases[] = {
        {"edReal", "IOUTHOST", "1e1", "10", "10"},
        {"edReal", "IOUTHOST", "1,5E1", "15", "15"},
        {"edInteger", "DEVICEFUNCTION", "1e3", "1000", "1000"},
        {"edStepped", "ALERTTHRESHOLD1", "2e1", "20", "40"},
        {"edScaled", "ALERTTHRESHOLD2", "1e0", "1", "10"},
        {"edParts", "ALERTFUNC", "1e1", "10", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exponent);
        device->received.clear();
        test::beeper().beeps = 0;
        type(c.edit, QString::fromLatin1(c.exponent));
        EXPECT_TRUE(device->received.isEmpty());
        EXPECT_EQ(test::beeper().beeps, 1);
        type(c.edit, QString::fromUtf8(c.plain));
        EXPECT_EQ(writesTo(c.key), QStringList{QString::fromLatin1(c.written)});
        EXPECT_EQ(test::beeper().beeps, 1);
    }
    device->received.clear();
    type("edName", QStringLiteral("1e3"));
    EXPECT_EQ(writesTo("DEVICENAME"), QStringList{QStringLiteral("1e3")});
    EXPECT_NO_THROW(CheckRange(DecimalRange(0, 10000), QStringLiteral("1e3")));
}

TEST_F(PageEngineSteps, CaptionsFollowAReadAloneOrKeepTheirTextsAfterAFailure)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("IOUTHOST")).display("edHost", QStringLiteral("Задание:")).labelName("lbHost");
    tab.read(QStringLiteral("INPUTVALUE")).display("edValue", QStringLiteral("Значение:")).labelName("lbValue");
    tab.read(QStringLiteral("CLBU")).display("edLimit", QStringLiteral("Граница:")).labelName("lbLimit");
    const auto texts = [](const QString& stem) {
        return [stem](std::optional<qint64> code) {
            return QStringList{code ? stem + QStringLiteral(", ед. %1:").arg(*code) : stem + u':'};
        };
    };
    tab.read(QStringLiteral("FILTER")).captions({QStringLiteral("lbValue")}, texts(QStringLiteral("Значение")));
    tab.read(QStringLiteral("ALERTFUNC"))
        .choice("cbFunc", QStringLiteral("Функция:"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")})
        .captionsFollow({QStringLiteral("lbHost")}, texts(QStringLiteral("Задание")))
        .captionsOnFailure(CaptionsAfterFailure::kept());
    // A failed read shows texts of its own; a value that does not convert,
    // the plain ones.
    tab.read(QStringLiteral("DEVICENAME"))
        .choice("cbLimit", QStringLiteral("Граница по:"), {QStringLiteral("0"), QStringLiteral("1")})
        .captionsFollow({QStringLiteral("lbLimit")}, texts(QStringLiteral("Граница преобразования")))
        .captionsOnFailure(CaptionsAfterFailure::showing({QStringLiteral("Граница:")}));
    set("FILTER", 3);
    set("ALERTFUNC", 2);
    setText("DEVICENAME", "1");
    showCustom();
    EXPECT_EQ(own<QLabel>("lbValue")->text(), QStringLiteral("Значение, ед. 3:"));
    EXPECT_EQ(own<QLabel>("lbHost")->text(), QStringLiteral("Задание, ед. 2:"));
    EXPECT_EQ(own<QLabel>("lbLimit")->text(), QStringLiteral("Граница преобразования, ед. 1:"));
    device->holding.erase(row("FILTER").modbusRegister);
    device->holding.erase(row("ALERTFUNC").modbusRegister);
    setText("DEVICENAME", "x");
    custom->MainTimerTimer();
    EXPECT_EQ(own<QLabel>("lbValue")->text(), QStringLiteral("Значение:"));
    EXPECT_EQ(own<QLabel>("lbHost")->text(), QStringLiteral("Задание, ед. 2:"));
    EXPECT_EQ(own<QLabel>("lbLimit")->text(), QStringLiteral("Граница преобразования:"));
    for (int r = 0; r < 4; ++r)
        device->holding.erase(std::uint16_t(row("DEVICENAME").modbusRegister + r));
    custom->MainTimerTimer();
    EXPECT_EQ(own<QLabel>("lbLimit")->text(), QStringLiteral("Граница:"));
    EXPECT_THROW(tab.read(QStringLiteral("FILTER"))
                     .choice("cbPlain", QStringLiteral("Без подписей:"), {QStringLiteral("0")})
                     .captionsOnFailure(CaptionsAfterFailure::showing({QStringLiteral("-")})),
                 std::logic_error);
}

TEST_F(PageEngineSteps, AFollowUpRunsAfterTheControlsWriteWhateverItsResult)
{
    TabSheet& tab = sheet();
    const FollowUp command = [](TDevicePage& p) {
        p.Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(0x40));
        platform::sleepMs(250);
        p.Write(QStringLiteral("CALIBRATIONCOMMAND"), QStringLiteral("29"));
    };
    tab.read(QStringLiteral("FILTER")).input("edFilter", QStringLiteral("Фильтр:"), IntRange(0, 9)).followedBy(command);
    tab.read(QStringLiteral("DEVICEFUNCTION")).functionBit("chbBit", QStringLiteral("Бит 2"), 2).followedBy(command);
    set("DEVICEFUNCTION", 1);
    showCustom();

    const qint64 start = test::clock().nowMs();
    type("edFilter", QStringLiteral("4"));
    EXPECT_EQ(writtenKeys(), (QStringList{QStringLiteral("FILTER"), QStringLiteral("CALIBRATIONENABLE"),
                                          QStringLiteral("CALIBRATIONCOMMAND")}));
    EXPECT_EQ(writesTo("CALIBRATIONENABLE"), QStringList{QStringLiteral("64")});
    EXPECT_GE(test::clock().nowMs() - start, 3 * form->Model().WritePauseMs() + 250);

    // A refused entry writes nothing and runs nothing after it.
    device->received.clear();
    type("edFilter", QStringLiteral("10"));
    EXPECT_TRUE(device->received.isEmpty());

    // A failed write still takes the follow-up.
    device->faults.loseReplies = 1;
    auto* box = own<QCheckBox>("chbBit");
    focus(box);
    box->click();
    EXPECT_EQ(writtenKeys(), (QStringList{QStringLiteral("DEVICEFUNCTION"), QStringLiteral("CALIBRATIONENABLE"),
                                          QStringLiteral("CALIBRATIONCOMMAND")}));
    EXPECT_EQ(writesTo("DEVICEFUNCTION"), QStringList{QStringLiteral("5")});
}

// Whole seconds show as a time of day and are typed either way; a silent
// entry refuses in red without the beep that a plain one sounds.
TEST_F(PageEngineSteps, SecondsShowAsATimeOfDayAndASilentEntryRefusesWithoutABeep)
{
    const SecondsParser parse = [](const QString& text, int& seconds) {
        return timetext::ParseSeconds(text, seconds, 65535);
    };
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("DIAGNOSTICS"))
        .input("edSilent", QStringLiteral("Тихое:"), RangeSource{}, SecondsAsTime())
        .writes(WritesSeconds(QStringLiteral("DIAGNOSTICS"), parse))
        .refusedSilently();
    tab.read(QStringLiteral("DEVICEFUNCTION"))
        .input("edLoud", QStringLiteral("Громкое:"), RangeSource{}, SecondsAsTime())
        .writes(WritesSeconds(QStringLiteral("DEVICEFUNCTION"), parse));
    // The locale's long format: a Russian one writes the hours in two digits.
    // clang-format off
    const struct { double value; const char* shown; } shown[] = {
        {90, "00:01:30"}, {0, "00:00:00"}, {65535, "18:12:15"},
    };
    // clang-format on
    set("DIAGNOSTICS", 90);
    showCustom();
    for (const auto& c : shown) {
        set("DIAGNOSTICS", c.value);
        custom->MainTimerTimer();
        EXPECT_EQ(ownText("edSilent"), QString::fromUtf8(c.shown)) << c.value;
    }
    // A locale of the 12-hour clock shows a span on the 24-hour one, which
    // reads back as the same seconds.
    {
        const QLocale russian;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString span = SecondsAsTime()(QStringLiteral("90"));
        int seconds = 0;
        const bool readBack = timetext::ParseSeconds(span, seconds, 65535);
        QLocale::setDefault(russian);
        EXPECT_EQ(span, QStringLiteral("0:01:30"));
        EXPECT_TRUE(readBack);
        EXPECT_EQ(seconds, 90);
    }
    // What no time of day can show is no value for it.
    for (const char* value : {"86400", "-1", "12,5", ""})
        EXPECT_THROW(SecondsAsTime()(QString::fromUtf8(value)), EConvertError) << value;

    // clang-format off
    const struct { const char* edit; const char* key; const char* text; const char* written; int beeps; } typed[] = {
        {"edSilent", "DIAGNOSTICS", "0:01:30", "90", 0},
        {"edSilent", "DIAGNOSTICS", "75", "75", 0},
        {"edSilent", "DIAGNOSTICS", "18:12:16", nullptr, 0},
        {"edSilent", "DIAGNOSTICS", "abc", nullptr, 0},
        {"edLoud", "DEVICEFUNCTION", "abc", nullptr, 1},
        {"edLoud", "DEVICEFUNCTION", "1:00:00", "3600", 0},
    };
    // clang-format on
    for (const auto& c : typed) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        device->received.clear();
        const int beeps = test::beeper().beeps;
        type(c.edit, QString::fromUtf8(c.text));
        auto* edit = own<TEdit>(c.edit);
        EXPECT_EQ(test::beeper().beeps - beeps, c.beeps);
        EXPECT_EQ(edit->Refused(), !c.written);
        if (c.written) {
            EXPECT_EQ(writesTo(c.key), QStringList{QString::fromLatin1(c.written)});
            EXPECT_FALSE(edit->hasFocus());
        } else {
            EXPECT_TRUE(writesTo(c.key).isEmpty());
            // The typed text stays for the user to mend.
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        }
    }
}

// A box bound to no register: no read sets it, and only the user's click
// runs its command, with the state the click gave it.
TEST_F(PageEngineSteps, ACommandBoxRunsItsCommandWithTheStateTheUserClicked)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("FILTER")).input("edFilter", QStringLiteral("Фильтр:"), IntRange(0, 9));
    QList<bool> states;
    TCheckBox* box = tab.commandBox("chbHost", QStringLiteral("По сети"), [&states](TDevicePage& p, bool checked) {
        states << checked;
        p.Write(QStringLiteral("CALIBRATIONCOMMAND"), checked ? QStringLiteral("30") : QStringLiteral("31"));
    });
    showCustom();
    custom->MainTimerTimer();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_TRUE(writtenKeys().isEmpty());

    focus(box);
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_NE(QApplication::focusWidget(), box);
    // A tick leaves it as the user left it, and setting it by hand runs nothing.
    custom->MainTimerTimer();
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    focus(box);
    box->click();
    EXPECT_EQ(states, (QList<bool>{true, true}));
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND"), (QStringList{QStringLiteral("30"), QStringLiteral("30")}));
    box->click();
    EXPECT_EQ(states.back(), false);
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").back(), QStringLiteral("31"));
}

// A button that stays down bound to no register: each click runs the
// command with the state it left, and no read moves it.
TEST_F(PageEngineSteps, ACommandToggleStaysDownUntilClickedAgain)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("FILTER")).input("edFilter", QStringLiteral("Фильтр:"), IntRange(0, 9));
    QList<bool> states;
    QAbstractButton* toggle =
        AddCommandToggle(tab, "sbTest", QStringLiteral("Тест"), [&states](TDevicePage& p, bool down) {
            states << down;
            p.Write(QStringLiteral("CALIBRATIONCOMMAND"), down ? QStringLiteral("2") : QStringLiteral("8"));
        });
    showCustom();
    EXPECT_TRUE(toggle->isCheckable());
    focus(toggle);
    toggle->click();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_NE(QApplication::focusWidget(), toggle);
    custom->MainTimerTimer();
    EXPECT_TRUE(toggle->isChecked());
    focus(toggle);
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(states, (QList<bool>{true, false}));
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND"), (QStringList{QStringLiteral("2"), QStringLiteral("8")}));
}

// An entry bound to no register: no read sets it; leaving it with a text
// outside its range turns it red, silently, and brings the focus back; the
// command that takes it tests it again, so a click on the command's
// button after a refused exit sends nothing.
TEST_F(PageEngineSteps, ALocalEntryIsTestedOnLeavingAndByTheCommandThatTakesIt)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("FILTER")).input("edFilter", QStringLiteral("Фильтр:"), IntRange(0, 9));
    const LocalEntry reference =
        AddLocalEntry(tab, "edReference", QStringLiteral("Опора:"), QStringLiteral("25"), IntRange(0, 50));
    tab.button("btTake", QStringLiteral("Взять"), QString(), [reference](TDevicePage& p) {
        if (const std::optional<QString> text = reference.take())
            p.Write(QStringLiteral("FILTER"), *text);
    });
    showCustom();
    custom->MainTimerTimer();
    auto* edit = own<TEdit>("edReference");
    auto* other = own<TEdit>("edFilter");
    EXPECT_EQ(edit->text(), QStringLiteral("25"));

    const struct {
        const char* text;
        const char* written; // nullptr: refused
    } cases[] = {{"30", "30"},    {"+7", "7"},      {"0", "0"},       {"50", "50"}, {"51", nullptr},
                 {"-1", nullptr}, {"abc", nullptr}, {"2,5", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        device->received.clear();
        const int beeps = test::beeper().beeps;
        edit->setText(QString::fromUtf8(c.text));
        // Leaving by Tab for another control of the page.
        focus(edit);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->Refused(), c.written == nullptr);
        EXPECT_EQ(edit->hasFocus(), c.written == nullptr);
        // The button clicked all the same, as a mouse would after the exit.
        own<QPushButton>("btTake")->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(writesTo("FILTER"), c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList());
        EXPECT_EQ(edit->Refused(), c.written == nullptr);
        EXPECT_EQ(test::beeper().beeps, beeps);
        custom->MainTimerTimer();
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
    }
    // A text mended and left again is black once more.
    edit->setText(QStringLiteral("40"));
    focus(other);
    QCoreApplication::processEvents();
    EXPECT_FALSE(edit->Refused());
    EXPECT_TRUE(other->hasFocus());
}
