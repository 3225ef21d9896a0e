// The Brensa-45X outputs' live tabs over a simulated module: the current
// outputs' forty values read in order and formatted whatever the focus,
// the regulators' work modes shown only, and the module's discrete signals
// as lamps, each by its bit of one unsigned word.

#include "devices/brensa45x/Brensa45XPageTest.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "support/TextFit.h"

#include <QComboBox>
#include <QTest>
#include <limits>

namespace {

constexpr int kAnalogOutputs = TBrensa45XForm::kAnalogOutputsTab;
constexpr int kDiscreteOutputs = TBrensa45XForm::kDiscreteOutputsTab;

// The lamps of the discrete signals and the bit of DOUTS each shows.
struct Lamp {
    const char* name;
    int bit;
};
// clang-format off
constexpr Lamp kLamps[] = {
    {"lcPWM1", 24}, {"lcPWM2", 25}, {"lcPWM3", 26}, {"lcPWM4", 27},
    {"lcTP1", 28}, {"lcTP2", 29}, {"lcTP3", 30}, {"lcTP4", 31},
    {"lcRT1", 16}, {"lcRT2", 17}, {"lcRT3", 18}, {"lcRT4", 19},
    {"lcFS", 12},
    {"lcH1", 8}, {"lcH2", 9}, {"lcH3", 10}, {"lcH4", 11},
    {"lcDOut1", 0}, {"lcDOut2", 1}, {"lcDOut3", 2}, {"lcDOut4", 3},
};
// clang-format on

} // namespace

class Brensa45XOutputs : public Brensa45XPageTest {
protected:
    // A Brensa-450, or the module of another device code, its page then
    // made anew as when the user selects it again.
    void openVariant(int deviceCode = TprBrensa45X::kBrensa450)
    {
        if (!device)
            openModule();
        if (deviceCode == int(get("DEVICECODE")))
            return;
        set("DEVICECODE", deviceCode);
        reopen();
    }
    TLightCheck* lamp(const char* name) const { return control<TLightCheck>(name); }
    QStringList ticked()
    {
        const int mark = requestsSince(0);
        tick();
        return requests(mark);
    }
    // The lamps lit, and those grey, by name.
    QStringList lamps(TLightCheck::TCheckBoxState state) const
    {
        QStringList out;
        for (const Lamp& l : kLamps)
            if (lamp(l.name) && lamp(l.name)->State() == state)
                out << QString::fromLatin1(l.name);
        return out;
    }
};

// A tick of the current outputs' tab reads each value of the four channels
// in turn, the work modes last, and writes nothing; every value shows in
// its row's format, also while the user is in its field.
TEST_F(Brensa45XOutputs, TheCurrentOutputsShowFortyValuesInTheirFormatsWhateverTheFocus)
{
    openVariant();
    EXPECT_EQ(textOf("edPIDPower1"), QStringLiteral("Н/Д"));
    form->pcMain->setCurrentIndex(kAnalogOutputs);
    QStringList expected;
    for (const char* stem : {"PIDPOWER", "OUTVALUE", "PIDCURSP", "PIDDIFFSTATE", "PIDIOUT", "PIDEOUT", "CONVCURDIFF",
                             "CONVIOUT", "CONVCURPCNT", "WORKMODE"})
        for (int n = 1; n <= 4; ++n)
            expected << QString::fromLatin1(stem) + QString::number(n) + u'?';
    EXPECT_EQ(ticked(), expected);

    const struct {
        const char* key;
        const char* edit;
        double value;
        const char* shown;
    } cases[] = {
        {"PIDPOWER2", "edPIDPower2", 42.6, "43"},
        {"OUTVALUE3", "edOutValue3", -0.25, "-0,250"},
        {"PIDCURSP4", "edPidCurSP4", 1.5, "1,500"},
        {"PIDDIFFSTATE1", "edPidDiffState1", 123.4567, "123,457"},
        {"PIDIOUT2", "edPidIOut2", 20, "20,000"},
        {"PIDEOUT3", "edEoutPID3", 12.34, "12,3"},
        {"CONVCURDIFF4", "edConvCurDiff4", -5, "-5,000"},
        {"CONVIOUT1", "edConvIout1", 7.76, "7,760"},
        {"CONVCURPCNT2", "edConvCurPcnt2", 99.9999, "100,000"},
    };
    for (const auto& c : cases)
        set(c.key, c.value);
    tick();
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.edit), QString::fromUtf8(c.shown)) << c.edit;

    // The user's focus in a field keeps nothing from it.
    for (const char* edit : {"edPIDPower2", "edEoutPID3", "edOutValue3"}) {
        SCOPED_TRACE(edit);
        focus(control<TEdit>(edit));
        ASSERT_TRUE(control<TEdit>(edit)->hasFocus());
        set("PIDPOWER2", 7.2);
        set("PIDEOUT3", 0.06);
        set("OUTVALUE3", 4);
        tick();
        EXPECT_EQ(textOf("edPIDPower2"), QStringLiteral("7"));
        EXPECT_EQ(textOf("edEoutPID3"), QStringLiteral("0,1"));
        EXPECT_EQ(textOf("edOutValue3"), QStringLiteral("4,000"));
        set("PIDPOWER2", 0);
        set("PIDEOUT3", 0);
        set("OUTVALUE3", 0);
        tick();
    }
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// A value that cannot be read shows "Н/Д", one that is no number "Ошибка",
// and each field alone.
TEST_F(Brensa45XOutputs, AValueUnreadOrNoNumberShowsAloneInItsField)
{
    openVariant();
    drop("PIDEOUT4");
    set("CONVIOUT2", std::numeric_limits<double>::quiet_NaN());
    set("PIDPOWER1", std::numeric_limits<double>::infinity());
    set("PIDEOUT3", 50);
    showTab(kAnalogOutputs);
    EXPECT_EQ(textOf("edEoutPID4"), QStringLiteral("Н/Д"));
    EXPECT_EQ(textOf("edConvIout2"), QStringLiteral("Ошибка"));
    EXPECT_EQ(textOf("edPIDPower1"), QStringLiteral("Ошибка"));
    EXPECT_EQ(textOf("edEoutPID3"), QStringLiteral("50,0"));
    EXPECT_EQ(textOf("edConvIout1"), QStringLiteral("7,760"));
}

// The regulators' work modes are shown only: disabled lists that follow the
// module, no item for a code past the list or a failed read.
TEST_F(Brensa45XOutputs, TheWorkModesAreShownOnly)
{
    openVariant();
    set("WORKMODE2", 3);
    set("WORKMODE3", 4);
    drop("WORKMODE4");
    showTab(kAnalogOutputs);
    const struct {
        const char* name;
        int index;
    } cases[] = {{"cbWorkModeState1", 1}, {"cbWorkModeState2", 3}, {"cbWorkModeState3", -1}, {"cbWorkModeState4", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(list(c.name), nullptr);
        EXPECT_FALSE(list(c.name)->isEnabled());
        EXPECT_EQ(list(c.name)->currentIndex(), c.index);
    }
    EXPECT_EQ(list("cbWorkModeState2")->currentText(), QStringLiteral("АВТОНАСТРОЙКА"));
    set("WORKMODE2", 0);
    tick();
    EXPECT_EQ(list("cbWorkModeState2")->currentText(), QStringLiteral("СТОП"));
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// One read of DOUTS per tick lights each lamp by its own bit, bit 31
// included (the word is unsigned), and no lamp for the bits not shown; a
// failed read greys all 22.
TEST_F(Brensa45XOutputs, EachLampShowsItsBitOfTheSignalWord)
{
    openVariant(TprBrensa45X::kBrensa451);
    form->pcMain->setCurrentIndex(kDiscreteOutputs);
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("DOUTS?")});
    EXPECT_EQ(lamps(TLightCheck::cbChecked), (QStringList{"lcPWM1", "lcH1", "lcDOut1"}));

    for (int bit = 0; bit < 32; ++bit) {
        SCOPED_TRACE(bit);
        set("DOUTS", double(quint32(1) << bit));
        tick();
        QStringList lit;
        for (const Lamp& l : kLamps)
            if (l.bit == bit)
                lit << QString::fromLatin1(l.name);
        EXPECT_EQ(lamps(TLightCheck::cbChecked), lit);
        EXPECT_EQ(lamps(TLightCheck::cbUnchecked).size(), int(std::size(kLamps)) - lit.size());
    }
    for (const Lamp& l : kLamps)
        EXPECT_EQ(lamp(l.name)->property("Tag").toInt(), l.bit) << l.name;

    set("DOUTS", 2147483648.0);
    tick();
    EXPECT_EQ(lamps(TLightCheck::cbChecked), QStringList{"lcTP4"});
    set("DOUTS", 4096);
    tick();
    EXPECT_EQ(lamps(TLightCheck::cbChecked), QStringList{"lcFS"});
    set("DOUTS", 4294967295.0);
    tick();
    EXPECT_EQ(lamps(TLightCheck::cbChecked).size(), int(std::size(kLamps)));

    drop("DOUTS");
    tick();
    EXPECT_EQ(lamps(TLightCheck::cbGrayed).size(), int(std::size(kLamps)));
    set("DOUTS", 4096);
    tick();
    EXPECT_EQ(lamps(TLightCheck::cbChecked), QStringList{"lcFS"});
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// Both tabs fit the smallest window, the discrete signals on the variant
// that shows them; Tab leads from the tree through that tab and back.
TEST_F(Brensa45XOutputs, BothTabsFitTheSmallestWindow)
{
    const auto expectFits = [this](int tab) {
        SCOPED_TRACE(tab);
        main->resize(main->minimumSize());
        showTab(tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->pcMain->currentIndex(), tab);
        test::snapshot(main.get(), QStringLiteral("brensa45x-outputs-tab%1").arg(tab));
        const QStringList unfit = test::unfitTexts(main.get());
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(QLatin1Char('\n')).toStdString();
    };
    openVariant();
    expectFits(kAnalogOutputs);
    openVariant(TprBrensa45X::kBrensa451);
    expectFits(kDiscreteOutputs);

    tree()->setFocus();
    int pressed = 0;
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
    } while (QApplication::focusWidget() != tree() && ++pressed < 50);
    EXPECT_EQ(QApplication::focusWidget(), tree());
}
