// The Brensa-45X tab of the discrete inputs' settings over a simulated
// module: the order of its reads, the filter nibbles and counter bits each
// list or box owns in a shared word, the groups left alone together while
// the user is in one of them, the input functions, the tachometer periods
// and what a configuration file may carry.

#include "devices/brensa45x/Brensa45XPageTest.h"

#include "core/page/ConfigFileUnit.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "support/TextFit.h"

#include <QComboBox>
#include <QTest>
#include <optional>

namespace {

constexpr int kDiscreteInputs = 5;

QStringList names(const char* stem)
{
    QStringList out;
    for (int n = 1; n <= 4; ++n)
        out << QString::fromLatin1(stem) + QString::number(n);
    return out;
}

} // namespace

class Brensa45XDiscreteInputs : public Brensa45XPageTest {
protected:
    void SetUp() override
    {
        Brensa45XPageTest::SetUp();
        openModule();
        showTab(kDiscreteInputs);
    }
    // What the four lists of a stem show, input by input ("" for no item).
    QStringList shown(const char* stem) const
    {
        QStringList out;
        for (const QString& name : names(stem))
            out << list(name)->currentText();
        return out;
    }
    QList<Qt::CheckState> counting() const
    {
        QList<Qt::CheckState> out;
        for (const QString& name : names("chbCountEnable"))
            out << form->findChild<TCheckBox*>(name)->checkState();
        return out;
    }
};

// A tick reads the module's twelve registers in its own order, writes
// nothing, and the tab fits the smallest window.
TEST_F(Brensa45XDiscreteInputs, ATickReadsTwelveRegistersInTheModulesOrder)
{
    const QStringList expected = {"DIFILTER?",       "DIFUNC3?",    "DIFUNC4?",    "COUNTENABLE?",
                                  "COUNTDIRECTION?", "COUNTFRONT?", "TMAXTACHO3?", "TMAXTACHO4?",
                                  "DIFUNC1?",        "DIFUNC2?",    "TMAXTACHO1?", "TMAXTACHO2?"};
    EXPECT_EQ(sentBy([this] { tick(); }), expected);

    main->resize(main->minimumSize());
    QCoreApplication::processEvents();
    test::snapshot(main.get(), QStringLiteral("brensa45x-tab5"));
    EXPECT_EQ(test::unfitTexts(main.get()), QStringList());
}

// Each filter list is its input's nibble of one word: no item for a code
// above the list, a choice written into the word as last read, nothing
// without a good last read.
TEST_F(Brensa45XDiscreteInputs, FilterListsShowAndWriteTheirInputsNibble)
{
    set("DIFILTER", 528);
    tick();
    EXPECT_EQ(shown("cbFilterDI"), QStringList({"Фильтр отключен", "35 мс", "70 мс", "Фильтр отключен"}));
    pick("cbFilterDI4", 3);
    EXPECT_EQ(writesTo("DIFILTER"), QStringList{QStringLiteral("12816")});
    EXPECT_FALSE(list(QStringLiteral("cbFilterDI4"))->hasFocus());
    // A second choice before the next read builds on the first.
    pick("cbFilterDI1", 1);
    EXPECT_EQ(writesTo("DIFILTER").last(), QStringLiteral("12817"));

    set("DIFILTER", 0x3F12);
    tick();
    EXPECT_EQ(shown("cbFilterDI"), QStringList({"70 мс", "35 мс", "", "140 мс"}));

    drop("DIFILTER");
    tick();
    EXPECT_EQ(shown("cbFilterDI"), QStringList({"", "", "", ""}));
    EXPECT_TRUE(sentBy([this] { pick("cbFilterDI2", 2); }).filter(QStringLiteral("=")).isEmpty());
}

// Direction and edge are a bit per input; a choice sets its bit within the
// word as last read.
TEST_F(Brensa45XDiscreteInputs, DirectionAndEdgeListsAreABitPerInput)
{
    set("COUNTDIRECTION", 5);
    set("COUNTFRONT", 8);
    tick();
    EXPECT_EQ(shown("cbCountDir"), QStringList({"Уменьшение", "Увеличение", "Уменьшение", "Увеличение"}));
    EXPECT_EQ(shown("cbCountFront"), QStringList({"Фронт", "Фронт", "Фронт", "Спад"}));
    pick("cbCountDir2", 1);
    EXPECT_EQ(writesTo("COUNTDIRECTION"), QStringList{QStringLiteral("7")});
    pick("cbCountFront4", 0);
    EXPECT_EQ(writesTo("COUNTFRONT"), QStringList{QStringLiteral("0")});

    drop("COUNTFRONT");
    tick();
    EXPECT_EQ(shown("cbCountFront"), QStringList({"", "", "", ""}));
    pick("cbCountFront1", 1);
    EXPECT_EQ(writesTo("COUNTFRONT").size(), 1);
}

// Each box is its counter's bit: the refresh writes nothing, a click sets
// the bit as the box now shows, a failed read greys all four and a click
// then writes nothing.
TEST_F(Brensa45XDiscreteInputs, CountEnableBoxesAreABitEach)
{
    set("COUNTENABLE", 2);
    const QStringList sent = sentBy([this] { tick(); });
    EXPECT_TRUE(sent.filter(QStringLiteral("=")).isEmpty()) << sent.join(u' ').toStdString();
    EXPECT_EQ(counting(), QList<Qt::CheckState>({Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    click("chbCountEnable3");
    EXPECT_EQ(writesTo("COUNTENABLE"), QStringList{QStringLiteral("6")});
    EXPECT_FALSE(box("chbCountEnable3")->hasFocus());
    click("chbCountEnable2");
    EXPECT_EQ(writesTo("COUNTENABLE").last(), QStringLiteral("4"));

    drop("COUNTENABLE");
    tick();
    EXPECT_EQ(counting(), QList<Qt::CheckState>(4, Qt::PartiallyChecked));
    EXPECT_EQ(sentBy([this] { click("chbCountEnable1"); }), QStringList());
}

// While one list of a word is dropped down or has the focus, none of its
// group follows the module; the other groups refresh as usual, and all
// catch up once the user has left.
TEST_F(Brensa45XDiscreteInputs, AGroupIsLeftAloneWhileTheUserIsInOneOfIt)
{
    set("COUNTENABLE", 3);
    tick();
    focus(box("chbCountEnable4"));
    set("COUNTENABLE", 15);
    tick();
    EXPECT_EQ(counting(), QList<Qt::CheckState>({Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    focus(form->pcMain);
    tick();
    EXPECT_EQ(counting(), QList<Qt::CheckState>(4, Qt::Checked));

    set("COUNTDIRECTION", 0);
    set("COUNTFRONT", 0);
    tick();
    QComboBox* direction = list(QStringLiteral("cbCountDir2"));
    direction->showPopup();
    set("COUNTDIRECTION", 15);
    set("COUNTFRONT", 15);
    set("DIFILTER", 0x3333);
    tick();
    EXPECT_EQ(shown("cbCountDir"), QStringList(4, QStringLiteral("Увеличение")));
    EXPECT_EQ(shown("cbCountFront"), QStringList(4, QStringLiteral("Спад")));
    EXPECT_EQ(shown("cbFilterDI"), QStringList(4, QStringLiteral("140 мс")));
    direction->hidePopup();
    focus(form->pcMain);
    tick();
    EXPECT_EQ(shown("cbCountDir"), QStringList(4, QStringLiteral("Уменьшение")));
}

// The first and fourth functions name the input; the choice writes its
// index, but only over a good last read of the input's own register.
TEST_F(Brensa45XDiscreteInputs, InputFunctionsNameTheirInput)
{
    set("DIFUNC2", 3);
    set("DIFUNC4", 6);
    tick();
    QComboBox* second = list(QStringLiteral("cbInpFuncDI2"));
    EXPECT_EQ(second->currentText(), QStringLiteral("Инверсия DI2"));
    EXPECT_EQ(second->itemText(0), QStringLiteral("Трансляция DI2"));
    EXPECT_EQ(second->itemText(5), QStringLiteral("Логическое 'ИЛИ-НЕ' DI1…DI4 "));
    EXPECT_EQ(list(QStringLiteral("cbInpFuncDI4"))->currentIndex(), -1);
    pick("cbInpFuncDI2", 5);
    EXPECT_EQ(writesTo("DIFUNC2"), QStringList{QStringLiteral("5")});

    drop("DIFUNC3");
    tick();
    EXPECT_EQ(list(QStringLiteral("cbInpFuncDI3"))->currentIndex(), -1);
    EXPECT_EQ(sentBy([this] { pick("cbInpFuncDI3", 1); }).filter(QStringLiteral("=")), QStringList());
    EXPECT_FALSE(list(QStringLiteral("cbInpFuncDI3"))->hasFocus());
}

// A tachometer's period is a whole number of seconds up to 32768; a refused
// text turns red, writes nothing, and leaving the entry writes nothing
// either. An unread period shows "Н/Д".
TEST_F(Brensa45XDiscreteInputs, TachometerPeriodsTakeWholeSecondsUpTo32768)
{
    const struct {
        const char* text;
        std::optional<const char*> written;
    } cases[] = {
        {"32768", "32768"},    {"0", "0"}, {"32769", std::nullopt}, {"-1", std::nullopt}, {"12,5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList before = writesTo("TMAXTACHO3");
        enter("edMaxTacho3", QString::fromUtf8(c.text));
        EXPECT_EQ(control<TEdit>("edMaxTacho3")->Refused(), !c.written);
        if (c.written) {
            EXPECT_EQ(writesTo("TMAXTACHO3"), before + QStringList{QString::fromUtf8(*c.written)});
        } else {
            focus(list(QStringLiteral("cbFilterDI1")));
            EXPECT_EQ(writesTo("TMAXTACHO3"), before);
            EXPECT_EQ(writesTo("DIFILTER"), QStringList());
        }
        escape("edMaxTacho3");
        focus(form->pcMain);
    }
    drop("TMAXTACHO1");
    tick();
    EXPECT_EQ(textOf("edMaxTacho1"), QStringLiteral("Н/Д"));
}

// A file loads only what the tab could have written.
TEST_F(Brensa45XDiscreteInputs, AConfigurationFileCarriesOnlyWhatTheTabCouldWrite)
{
    const ConfigCase cases[] = {
        {"DIFILTER", "12816", true},    {"DIFILTER", "64", false},      {"DIFUNC1", "5", true},
        {"DIFUNC3", "6", false},        {"COUNTDIRECTION", "15", true}, {"TMAXTACHO2", "32768", true},
        {"TMAXTACHO2", "32769", false},
    };
    expectConfigLoads(cases, confignotice::kPrograms);
}
