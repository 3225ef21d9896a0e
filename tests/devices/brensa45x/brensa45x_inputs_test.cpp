// The Brensa-45X inputs tab over a simulated module: what a refresh reads
// and in which order, the sensors' states in place of their signals, the
// channels' formats, the lamps, the counters' presets and the resets, and
// the dialogs its buttons open for the module's variant.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "sim/SimBrensa45X.h"

#include <QPushButton>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

constexpr int kInputsTab = 1;

QStringList asked(const char* stem)
{
    QStringList reads;
    for (int n = 1; n <= 4; ++n)
        reads << QString::fromLatin1(stem) + QString::number(n) + u'?';
    return reads;
}
QStringList asked(std::initializer_list<const char*> keys)
{
    QStringList reads;
    for (const char* key : keys)
        reads << QString::fromLatin1(key) + u'?';
    return reads;
}

const QString kUnknownVariant = QStringLiteral("Не удалось определить модификацию прибора:\r\n"
                                               "Ошибка обмена по сети или модификация не поддерживается.\r\n"
                                               "Убедитесь, что связь с прибором устойчива, и попробуйте еще.\r\n"
                                               "Если ошибка повторяется, обновите Telvane.");

} // namespace

class Brensa45XInputs : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        open(TprBrensa45X::kTypeCode, TprBrensa45X::Registers());
        showTab(kInputsTab);
    }
    TEdit* edit(const char* name) const { return control<TEdit>(name); }
    QStringList lit(const char* stem) const
    {
        QStringList on;
        for (int n = 1; n <= 4; ++n) {
            const QByteArray name = QByteArray(stem) + QByteArray::number(n);
            if (control<TLightCheck>(name.constData())->Checked())
                on << QString::fromLatin1(name);
        }
        return on;
    }
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

// The decimal points first, then the module's state, the diagnosis and the
// signals it lets through, the values, the cold junction, the discrete
// inputs, frequencies, counters and their flags: 33 reads, fewer for each
// input whose sensor reports a state instead of its signal.
TEST_F(Brensa45XInputs, ARefreshReadsInOrderAndAStateReplacesTheSignal)
{
    const QStringList head = asked("DECIMALPOINT") + asked({"DEVICEDIAG", "INPUTDIAG"});
    const QStringList tail = asked("INPUTVALUEPH") + asked("INPUTFUNCVALUE") + asked({"CJCTEMPERATURE"})
                             + asked({"DINPUTS", "FDI", "LATCHLOW", "LATCHHIGH"}) + asked("FREQ") + asked("COUNTER")
                             + asked({"OVERFLOW", "UNDERFLOW"});
    int from = requestsSince(0);
    tick();
    EXPECT_EQ(requests(from), head + asked("INPUTVALUE") + tail);
    EXPECT_EQ(requests(from).size(), 33);
    test::snapshot(main.get(), QStringLiteral("brensa45x-inputs"));

    const struct {
        quint32 diag;
        const char* texts[4];
        QStringList signals;
    } cases[] = {
        {0x0009, {"Обрыв датчика", "12,250", "0,000", "0,000"}, asked({"INPUTVALUE2", "INPUTVALUE3", "INPUTVALUE4"})},
        {0x0400,
         {"109,152", "12,250", "Нижняя граница", "0,000"},
         asked({"INPUTVALUE1", "INPUTVALUE2", "INPUTVALUE4"})},
        {0x0022, {"Верхняя граница", "Верхняя граница", "0,000", "0,000"}, asked({"INPUTVALUE3", "INPUTVALUE4"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diag);
        set("INPUTDIAG", c.diag);
        from = requestsSince(0);
        tick();
        EXPECT_EQ(requests(from), head + c.signals + tail);
        for (int n = 0; n < 4; ++n) {
            const QByteArray name = "edInputValue" + QByteArray::number(n + 1);
            EXPECT_EQ(edit(name.constData())->text(), QString::fromUtf8(c.texts[n])) << n + 1;
            const bool state = QString::fromUtf8(c.texts[n]).at(0).isLetter();
            EXPECT_EQ(edit(name.constData())->palette().color(QPalette::Text), state ? clPurple : clNavy) << n + 1;
        }
    }
}

// A channel's values take its decimal point, kept after a failed read;
// the signal always three decimals; the frequency and the cold junction one.
TEST_F(Brensa45XInputs, ValuesTakeTheirChannelsDecimalPoint)
{
    set("DECIMALPOINT2", 1);
    set("INPUTVALUEPH2", 12.345);
    set("INPUTVALUE2", 12.345);
    set("FREQ3", 50.26);
    tick();
    EXPECT_EQ(edit("edInputValuePh2")->text(), QStringLiteral("12,3"));
    EXPECT_EQ(edit("edInputValue2")->text(), QStringLiteral("12,345"));
    EXPECT_EQ(edit("edFreq3")->text(), QStringLiteral("50,3"));
    EXPECT_EQ(edit("edCoolJunction")->text(), QStringLiteral("22,3"));
    device->holding.erase(row("DECIMALPOINT2").modbusRegister);
    set("INPUTVALUEPH2", 7.06);
    tick();
    EXPECT_EQ(edit("edInputValuePh2")->text(), QStringLiteral("7,1"));
}

// Lamps by their bits: DINPUTS 5 lights inputs 1 and 3; compensation off
// (bit 4 clear) lights its lamp; a failed read greys the row.
TEST_F(Brensa45XInputs, LampsShowTheirBits)
{
    set("DINPUTS", 5);
    set("LATCHLOW", 0xF);
    tick();
    EXPECT_EQ(lit("lcDI"), (QStringList{"lcDI1", "lcDI3"}));
    EXPECT_EQ(lit("lcLatchL").size(), 4);
    EXPECT_FALSE(control<TLightCheck>("lcCJCOff")->Checked());
    set("DEVICEDIAG", 0);
    device->holding.erase(row("FDI").modbusRegister);
    tick();
    EXPECT_TRUE(control<TLightCheck>("lcCJCOff")->Checked());
    EXPECT_EQ(control<TLightCheck>("lcFDI2")->State(), TLightCheck::cbGrayed);
}

// A counter takes a preset over the whole unsigned range, as typed; the
// resets write 0, the flags' for all four inputs at once.
TEST_F(Brensa45XInputs, CountersTakePresetsAndResetsWriteZero)
{
    set("LATCHLOW", 0xF);
    set("COUNTER2", 77);
    tick();
    const struct {
        const char* text;
        bool written;
    } presets[] = {{"4294967295", true}, {"4294967296", false}, {"-1", false}, {"1,5", false}};
    for (const auto& p : presets) {
        SCOPED_TRACE(p.text);
        const int beeps = test::beeper().beeps;
        const int writes = int(writesTo("COUNTER1").size());
        enter("edICounter1", QString::fromLatin1(p.text));
        EXPECT_EQ(int(writesTo("COUNTER1").size()), writes + (p.written ? 1 : 0));
        EXPECT_EQ(test::beeper().beeps, beeps + (p.written ? 0 : 1));
        escape("edICounter1");
    }
    EXPECT_EQ(writesTo("COUNTER1"), QStringList{QStringLiteral("4294967295")});
    control<QPushButton>("bbResetCounter2")->click();
    control<QPushButton>("bbLatchLReset")->click();
    EXPECT_EQ(writesTo("COUNTER2"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(writesTo("LATCHLOW"), QStringList{QStringLiteral("0")});
    tick();
    EXPECT_TRUE(lit("lcLatchL").isEmpty());
    EXPECT_EQ(edit("edICounter2")->text(), QStringLiteral("0"));
}

// A module that names no variant (code 0) gets the current-output
// calibration and no check; one whose code cannot be read gets neither,
// after the retries of a parameter read.
TEST_F(Brensa45XInputs, TheButtonsPickTheDialogOfTheModulesCode)
{
    set("DEVICECODE", 0);
    QString opened;
    test::modal().script = [&opened](QDialog* d) {
        opened = d->objectName();
        return 0;
    };
    control<QPushButton>("bbCalibrate")->click();
    EXPECT_EQ(opened, QStringLiteral("TBrensa450CalibrateForm"));
    opened.clear();
    test::messages().shown.clear();
    control<QPushButton>("bbCheck")->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(shown(), QStringList{kUnknownVariant});

    device->holding.erase(row("DEVICECODE").modbusRegister);
    test::messages().shown.clear();
    const int from = requestsSince(0);
    control<QPushButton>("bbCalibrate")->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(requests(from), asked({"DEVICECODE", "DEVICECODE", "DEVICECODE"}));
    EXPECT_EQ(shown(), QStringList{kUnknownVariant});
    test::modal().script = {};
}
