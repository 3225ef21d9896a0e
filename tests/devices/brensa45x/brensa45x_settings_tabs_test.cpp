// The Brensa-45X tabs of the analog inputs' settings, the normalising
// converters and the comparators over a simulated module: what a refresh
// reads, the scale bounds and formats each channel's decimal point gives,
// the entries' ranges, the lists' codes, the bits each box owns in a shared
// word, and what a configuration file may carry.

#include "devices/brensa45x/Brensa45XPageTest.h"

#include "core/page/ConfigFileUnit.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"

#include <QComboBox>
#include <QTest>
#include <cmath>
#include <optional>

namespace {

constexpr int kInputParameters = 4;
constexpr int kConverters = 13;
constexpr int kComparators = 14;

QStringList reads(const QStringList& stems, int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        for (const QString& stem : stems)
            out << stem + QString::number(n) + u'?';
    return out;
}

// Row by row, unit by unit within a row.
QStringList rowsOfUnits(const QStringList& stems)
{
    QStringList out;
    for (const QString& stem : stems)
        out << reads({stem}, 1, 4);
    return out;
}

} // namespace

class Brensa45XSettingsTabs : public Brensa45XPageTest {
protected:
    TBrensa45XForm* page() const { return static_cast<TBrensa45XForm*>(form); }
    // The entry writes the text (value as the module holds it) or refuses it.
    void expectEntry(const char* edit, const char* key, const char* text, std::optional<double> value)
    {
        SCOPED_TRACE(testing::Message() << edit << " " << text);
        const QStringList before = writesTo(key);
        enter(edit, QString::fromUtf8(text));
        EXPECT_EQ(control<TEdit>(edit)->Refused(), !value);
        if (value) {
            ASSERT_EQ(writesTo(key).size(), before.size() + 1);
            // Single precision: about seven digits.
            EXPECT_NEAR(QLocale().toDouble(writesTo(key).last()), *value, std::abs(*value) * 1e-6);
        } else {
            EXPECT_EQ(writesTo(key), before);
        }
        escape(edit);
    }
};

// A tick of each tab reads its registers in order and writes nothing.
TEST_F(Brensa45XSettingsTabs, EachTabReadsItsRegistersInOrder)
{
    openModule();
    const struct {
        int tab;
        QStringList reads;
    } cases[] = {
        {kInputParameters, reads({"SENSORTYPE", "FILTER", "INPUTFUNC", "INPUTATTRIB", "DECIMALPOINT", "LBT", "HBT",
                                  "SHIFT", "CORRFACTOR"},
                                 1, 4)},
        {kConverters, rowsOfUnits({"CONVINPUT", "CONVREVERSE", "CONVSPHH", "CONVSPH", "PIDATTRIB"})},
        {kComparators, rowsOfUnits({"COMPINPUT", "COMPFUNC", "COMPSPHH", "COMPSPH", "CURCOMPSPHH", "CURCOMPSPH",
                                    "COMPDELAYON", "COMPDELAYOFF", "COMPATTRIB"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        showTab(c.tab);
        const int mark = requestsSince(0);
        tick();
        EXPECT_EQ(requests(mark), c.reads);
        test::snapshot(main.get(), QStringLiteral("brensa45x-tab%1").arg(c.tab));
    }
}

// Each channel's decimal point bounds its scale entries, four digits with
// the point, and formats its values from the tick that reads it; a point
// that cannot be read leaves both as they were.
TEST_F(Brensa45XSettingsTabs, TheDecimalPointBoundsAndFormatsItsChannel)
{
    openModule();
    set("DECIMALPOINT1", 0);
    set("DECIMALPOINT3", 2);
    set("DECIMALPOINT4", 3);
    set("LBT3", 1.5);
    showTab(kInputParameters);
    EXPECT_EQ(textOf("edScaleLow3"), QStringLiteral("1,50"));
    EXPECT_EQ(list("cbDecimalPoint3")->currentText(), QStringLiteral("00,00"));
    expectEntry("edScaleLow3", "LBT3", "-9,99", -9.99);
    expectEntry("edScaleLow3", "LBT3", "99,99", 99.99);
    expectEntry("edScaleLow3", "LBT3", "100", std::nullopt);
    expectEntry("edScaleLow3", "LBT3", "-10", std::nullopt);
    expectEntry("edScaleHigh4", "HBT4", "9,999", 9.999);
    expectEntry("edScaleHigh4", "HBT4", "10", std::nullopt);
    expectEntry("edScaleHigh1", "HBT1", "9999", 9999);
    expectEntry("edScaleHigh1", "HBT1", "1000", 1000);

    // The module's point moves: one decimal and its bounds from the next
    // tick, for the page's other tabs too.
    set("DECIMALPOINT1", 1);
    set("SHIFT1", 2.3);
    tick();
    EXPECT_EQ(textOf("edShift1"), QStringLiteral("2,3"));
    EXPECT_EQ(page()->ValueFormat(1), QStringLiteral("%.1f"));
    expectEntry("edScaleHigh1", "HBT1", "999,9", 999.9);
    expectEntry("edScaleHigh1", "HBT1", "1000", std::nullopt);
    expectEntry("edScaleLow1", "LBT1", "-99,9", -99.9);
    // The shift keeps its bounds whatever the point.
    expectEntry("edShift1", "SHIFT1", "1000", 1000);

    // No such item: five decimals and bounds to match.
    set("DECIMALPOINT1", 5);
    set("SHIFT1", 0.0125);
    tick();
    EXPECT_EQ(list("cbDecimalPoint1")->currentIndex(), -1);
    EXPECT_EQ(textOf("edShift1"), QStringLiteral("0,01250"));
    expectEntry("edScaleLow1", "LBT1", "-0,00999", -0.00999);
    expectEntry("edScaleHigh1", "HBT1", "0,09999", 0.09999);
    expectEntry("edScaleHigh1", "HBT1", "0,1", std::nullopt);

    // An unread point: no item, the last bounds and format kept.
    drop("DECIMALPOINT3");
    tick();
    EXPECT_EQ(list("cbDecimalPoint3")->currentIndex(), -1);
    EXPECT_EQ(textOf("edScaleLow3"), QStringLiteral("99,99"));
    EXPECT_EQ(page()->ValueFormat(3), QStringLiteral("%.2f"));
    expectEntry("edScaleLow3", "LBT3", "100", std::nullopt);
}

// The scale's bounds are this tab's alone: a point read elsewhere first
// formats the values but leaves the bounds at four digits.
TEST_F(Brensa45XSettingsTabs, UntilThisTabReadsThePointTheScaleTakesFourDigits)
{
    openModule();
    set("DECIMALPOINT2", 2);
    showTab(9 + 1); // regulator 2 reads its channel's point
    EXPECT_EQ(page()->ValueFormat(2), QStringLiteral("%.2f"));
    EXPECT_EQ(page()->ScaleLimits(2).high, 9999.0);
    showTab(kInputParameters);
    EXPECT_FLOAT_EQ(float(page()->ScaleLimits(2).high), 99.99F);
}

TEST_F(Brensa45XSettingsTabs, EntriesTakeTheirRanges)
{
    openModule();
    const struct {
        int tab;
        const char* edit;
        const char* key;
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {kInputParameters, "edShift2", "SHIFT2", "-999", -999},
        {kInputParameters, "edShift2", "SHIFT2", "9999", 9999},
        {kInputParameters, "edShift2", "SHIFT2", "-999,5", std::nullopt},
        {kInputParameters, "edCorrFactor2", "CORRFACTOR2", "-0,999", -0.999},
        {kInputParameters, "edCorrFactor2", "CORRFACTOR2", "1,2", 1.2},
        {kInputParameters, "edCorrFactor2", "CORRFACTOR2", "1,21", std::nullopt},
        {kConverters, "edConvSPHH1", "CONVSPHH1", "9999,9", 9999.9},
        {kConverters, "edConvSPH4", "CONVSPH4", "-999,9", -999.9},
        {kConverters, "edConvSPH4", "CONVSPH4", "9999,91", std::nullopt},
        {kConverters, "edConvSPH4", "CONVSPH4", "10000", std::nullopt},
        {kConverters, "edConvSPH4", "CONVSPH4", "abc", std::nullopt},
        {kComparators, "edCompSPHHH1", "COMPSPHH1", "9999,9", 9999.9},
        {kComparators, "edCompSPHH2", "COMPSPH2", "-999,91", std::nullopt},
        {kComparators, "edCurSPHHH3", "CURCOMPSPHH3", "9999,89", 9999.89},
        {kComparators, "edCurSPHH4", "CURCOMPSPH4", "-999,8", -999.8},
        {kComparators, "edCompDelayOnH3", "COMPDELAYON3", "9999", 9999},
        {kComparators, "edCompDelayOffH3", "COMPDELAYOFF3", "007", 7},
        {kComparators, "edCompDelayOffH3", "COMPDELAYOFF3", "10000", std::nullopt},
        {kComparators, "edCompDelayOnH3", "COMPDELAYON3", "-1", std::nullopt},
        {kComparators, "edCompDelayOnH3", "COMPDELAYON3", "1,5", std::nullopt},
    };
    for (const auto& c : cases) {
        showTab(c.tab);
        expectEntry(c.edit, c.key, c.text, c.value);
    }
    // A delay goes as the integer typed, not as the text.
    EXPECT_EQ(writesTo("COMPDELAYOFF3").last(), QStringLiteral("7"));
}

// The lists show the module's codes and write the user's choice: each
// column its own comparator, function codes counted from one, no item for
// a code no item stands for.
TEST_F(Brensa45XSettingsTabs, ListsShowAndWriteTheirOwnUnitsCodes)
{
    openModule();
    set("SENSORTYPE1", 43);
    set("FILTER2", 5);
    showTab(kInputParameters);
    EXPECT_EQ(list("cbSensor1")->currentText(), QStringLiteral("РС-20"));
    EXPECT_EQ(list("cbSensor1")->count(), 44);
    EXPECT_EQ(list("cbFilter2")->currentText(), QStringLiteral("16 с"));
    pick("cbSensor1", 0);
    EXPECT_EQ(writesTo("SENSORTYPE1"), QStringList{QStringLiteral("0")});

    set("CONVINPUT2", 5);
    set("CONVREVERSE3", 1);
    showTab(kConverters);
    EXPECT_EQ(list("cbConvInput2")->currentText(), QStringLiteral("Измеренное значение FI2 канала 2"));
    EXPECT_EQ(list("cbConvFunc3")->currentText(), QStringLiteral("Обратная"));
    pick("cbConvInput2", 0);
    EXPECT_EQ(writesTo("CONVINPUT2"), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(list("cbConvInput2")->hasFocus());

    set("COMPFUNC1", 1);
    set("COMPFUNC3", 0);
    set("COMPFUNC4", 13);
    showTab(kComparators);
    EXPECT_EQ(list("cbCompFuncH1")->currentText(), QStringLiteral("1: Прямая с независимым заданием порогов"));
    EXPECT_EQ(list("cbCompFuncH3")->currentIndex(), -1);
    EXPECT_EQ(list("cbCompFuncH4")->currentIndex(), -1);
    pick("cbCompFuncH1", 11);
    EXPECT_EQ(writesTo("COMPFUNC1"), QStringList{QStringLiteral("12")});
    EXPECT_EQ(sentBy([this] { pick("cbCompFuncH2", 4); }), QStringList{QStringLiteral("COMPFUNC2=5")});
    list("cbCompFuncH2")->setCurrentIndex(0);
    tick();
    EXPECT_EQ(list("cbCompFuncH2")->currentIndex(), 4);
}

// The input function goes into the low byte of the last read, its high
// byte kept; a word with a high byte shows no item. The square root
// inverts the bit the module last reported.
TEST_F(Brensa45XSettingsTabs, InputFunctionAndSquareRootKeepTheWordsOtherBits)
{
    openModule();
    set("INPUTFUNC1", 3);
    set("INPUTATTRIB2", 5);
    showTab(kInputParameters);
    EXPECT_EQ(list("cbInpFunc1")->currentText(), QStringLiteral("Отклонение прямой - парный"));
    EXPECT_EQ(box("chbSquare2")->checkState(), Qt::Checked);
    set("INPUTFUNC1", 0x0203);
    tick();
    EXPECT_EQ(list("cbInpFunc1")->currentIndex(), -1);
    pick("cbInpFunc1", 0);
    EXPECT_EQ(writesTo("INPUTFUNC1"), QStringList{QStringLiteral("513")});
    click("chbSquare2");
    EXPECT_EQ(writesTo("INPUTATTRIB2"), QStringList{QStringLiteral("4")});

    drop("INPUTFUNC1");
    drop("INPUTATTRIB2");
    tick();
    EXPECT_EQ(box("chbSquare2")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(sentBy([this] {
                    pick("cbInpFunc1", 2);
                    click("chbSquare2");
                }).isEmpty());
}

// A converter's alarm level is bit 2 of the regulator's word, set as its box
// shows; each comparator's three delayed alarms are bits 1 to 3 of its word.
// Nothing goes without a good last read, and the focus leaves either way.
TEST_F(Brensa45XSettingsTabs, FlagBoxesSetTheirBitAsTheyShow)
{
    openModule();
    set("PIDATTRIB1", 0x15);
    drop("PIDATTRIB4");
    showTab(kConverters);
    EXPECT_EQ(box("chbAlarmLevel1")->checkState(), Qt::Checked);
    click("chbAlarmLevel1");
    EXPECT_EQ(writesTo("PIDATTRIB1"), QStringList{QStringLiteral("17")});
    EXPECT_FALSE(box("chbAlarmLevel1")->hasFocus());
    EXPECT_EQ(box("chbAlarmLevel4")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(sentBy([this] { click("chbAlarmLevel4"); }).isEmpty());
    EXPECT_FALSE(box("chbAlarmLevel4")->hasFocus());
    // The box the user is in keeps its state while the module's bit moves;
    // a click then sets the bit as the box shows, not the other way round.
    set("PIDATTRIB2", 0);
    tick();
    focus(box("chbAlarmLevel2"));
    set("PIDATTRIB2", 0x24);
    tick();
    ASSERT_EQ(box("chbAlarmLevel2")->checkState(), Qt::Unchecked);
    click("chbAlarmLevel2");
    EXPECT_EQ(writesTo("PIDATTRIB2"), QStringList{QStringLiteral("36")});

    set("COMPATTRIB2", 10);
    showTab(kComparators);
    EXPECT_EQ(box("chbStartDelay2")->checkState(), Qt::Checked);
    EXPECT_EQ(box("chbPauseDelay2")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("chbResetDelay2")->checkState(), Qt::Checked);
    click("chbPauseDelay2");
    EXPECT_EQ(writesTo("COMPATTRIB2"), QStringList{QStringLiteral("14")});
    // A second box before the next read builds on the first.
    click("chbStartDelay2");
    EXPECT_EQ(writesTo("COMPATTRIB2").last(), QStringLiteral("12"));
}

// While the user is in one of a comparator's flag boxes, none of its three
// follows the module; once the focus has gone they catch up.
TEST_F(Brensa45XSettingsTabs, AComparatorsFlagsAreLeftAloneTogether)
{
    openModule();
    set("COMPATTRIB3", 0);
    showTab(kComparators);
    focus(box("chbPauseDelay3"));
    set("COMPATTRIB3", 14);
    tick();
    for (const char* name : {"chbStartDelay3", "chbPauseDelay3", "chbResetDelay3"})
        EXPECT_EQ(box(name)->checkState(), Qt::Unchecked) << name;
    focus(form->pcMain);
    tick();
    for (const char* name : {"chbStartDelay3", "chbPauseDelay3", "chbResetDelay3"})
        EXPECT_EQ(box(name)->checkState(), Qt::Checked) << name;
}

// A file loads only what these tabs could have written: list codes, the
// widest scale, the shown bounds; an input function's high byte as the
// module may hold it.
TEST_F(Brensa45XSettingsTabs, AConfigurationFileCarriesOnlyWhatTheTabsCouldWrite)
{
    openModule();
    const ConfigCase cases[] = {
        {"SENSORTYPE1", "43", true},    {"SENSORTYPE1", "44", false},     {"FILTER2", "6", false},
        {"INPUTFUNC1", "515", true},    {"INPUTFUNC1", "14", false},      {"INPUTFUNC1", "0", false},
        {"DECIMALPOINT3", "4", false},  {"LBT1", "-999", true},           {"HBT1", "10000", false},
        {"CORRFACTOR4", "1,21", false}, {"CONVINPUT1", "8", false},       {"CONVREVERSE2", "2", false},
        {"CONVSPHH1", "9999,9", true},  {"CONVSPH3", "9999,91", false},   {"COMPFUNC1", "12", true},
        {"COMPFUNC1", "0", false},      {"COMPDELAYON2", "10000", false},
    };
    expectConfigLoads(cases, confignotice::kPrograms);
}
