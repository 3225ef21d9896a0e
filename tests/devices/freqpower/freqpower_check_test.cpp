// The frequency and power converters' check dialogs against the simulated
// converters: opening with the alarm signal level, the live values gated by
// the out-of-range bit, the expected output for an input the operator
// types, the entries' limits, the scale bounds written from the dialog, the
// defaults, and closing.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/prUlvan16X.h"
#include "devices/freqpower/prUlvan17X.h"
#include "support/TextFit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class FreqPowerCheck : public PageTest {
protected:
    TCheckDialog* dialog = nullptr;
    QList<qint64> sleeps;

    void openModel(int code)
    {
        const bool power = code == TprUlvan17X::kUlvan170 || code == TprUlvan17X::kUlvan171;
        open(code, power ? TprUlvan17X::Registers() : TprUlvan16X::Registers());
        showTab(1);
        set("DEVICEFUNCTION", 4);
        set("DIAGNOSTICS", 0);
        test::clock().onSleep = [this](qint64 ms) { sleeps.append(ms); };
    }
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
    void typeIn(const char* name, const QString& text)
    {
        auto* e = in<TEdit>(name);
        focus(e);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The input typed and confirmed: taken, or refused with a beep.
    void expectInput(const QString& text, bool taken)
    {
        const double before = dialog->InputValue();
        const int beeps = test::beeper().beeps;
        typeIn("edInput", text);
        EXPECT_EQ(in<TEdit>("edInput")->Refused(), !taken) << qPrintable(text);
        EXPECT_EQ(test::beeper().beeps, beeps + (taken ? 0 : 1)) << qPrintable(text);
        EXPECT_EQ(dialog->InputValue(), taken ? numtext::single(numtext::toDouble(text)) : before) << qPrintable(text);
    }
    void choose(const char* list, int index)
    {
        auto* box = in<TComboBox>(list);
        AppTest::choose(box, box->itemText(index));
    }
    int mark() const { return int(bus.traffic.size()); }
    QStringList writes(int from) const { return requests(from).filter(QStringLiteral("=")); }
    void expectFits()
    {
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
    }
};

// Every page's check button opens its model's dialog.
TEST_F(FreqPowerCheck, EveryPageOpensItsDialog)
{
    const struct {
        int code;
        const char* caption;
    } pages[] = {{TprUlvan16X::kUlvan160, "Поверка Ulvan-160"}, {TprUlvan16X::kUlvan161, "Поверка Ulvan-160"},
                 {TprUlvan16X::kUlvan162, "Поверка Ulvan-162"}, {TprUlvan16X::kUlvan163, "Поверка Ulvan-162"},
                 {TprUlvan17X::kUlvan170, "Поверка Ulvan-170"}, {TprUlvan17X::kUlvan171, "Поверка Ulvan-170"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.code);
        main.reset();
        bus.clear();
        openModel(p.code);
        check([&] {
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(p.caption));
            expectFits();
        });
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
    }
}

// Opening clears bit 0 of DEVICEFUNCTION and keeps the others; the tick
// reads in its order; the input starts at 10000 Hz. Type 0 over 0 ... 10000
// Hz on 4 ... 20 mA gives 20 mA at 10000 and 12 mA at 5000; the input takes
// up to 10000 Hz, and 100 s for type 2, whose bounds take 100 and refuse
// 100,5 with nothing written, even once the operator clicks elsewhere. A
// pulse of 0,5 s in tenths of a millisecond over 0 ... 10000 is half the
// 0 ... 10 V output. Closing beeps and gives the alarm level back.
TEST_F(FreqPowerCheck, Ulvan160WorksOutTheOutputInTheScalesUnit)
{
    openModel(TprUlvan16X::kUlvan160);
    set("DEVICEFUNCTION", 5);
    set("MEASURETYPE", 0);
    set("SCALELOW", 0);
    set("SCALEHIGH", 10000);
    set("OUTTYPE", 1);
    const int from = mark();
    int beeps = 0;
    int closing = 0;
    check([&] {
        test::snapshot(dialog, QStringLiteral("ulvan160-check"));
        expectFits();
        EXPECT_EQ(requests(from).mid(0, 3), (QStringList{"DEVICEFUNCTION?", "DEVICEFUNCTION?", "DEVICEFUNCTION=4"}));
        EXPECT_TRUE(in<TComboBox>("cbSensor")->isEnabled());
        EXPECT_EQ(in<TComboBox>("cbSensor")->itemText(7),
                  QStringLiteral("Частота аналогового сигнала 0,02 … 10000 Гц"));
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верхняя граница, Гц:"));
        EXPECT_EQ(shown("edInput"), numtext::fixed(10000, 1));
        EXPECT_EQ(dialog->InputValue(), 10000);
        EXPECT_EQ(shown("edOutput"), numtext::fixed(20, 4));
        EXPECT_EQ(shown("edInputValueFreq"), numtext::fixed(1000, 4));
        expectInput(QStringLiteral("5000"), true);
        int tick = mark();
        dialog->MainTimerTimer();
        EXPECT_EQ(requests(tick), (QStringList{"DIAGNOSTICS?", "INPUTVALUEFREQ?", "INPUTVALUEPERIOD?", "INPUTVALUEPW?",
                                               "IOUTVALUE?", "MEASURETYPE?", "SCALELOW?", "SCALEHIGH?", "OUTTYPE?"}));
        EXPECT_EQ(shown("edOutput"), numtext::fixed(12, 4));
        expectInput(QStringLiteral("20000"), false);

        // Seconds: the input and the bounds up to 100.
        choose("cbSensor", 2);
        EXPECT_EQ(writesTo("MEASURETYPE").last(), QStringLiteral("2"));
        EXPECT_EQ(in<QLabel>("lbScaleLow")->text(), QStringLiteral("Нижняя граница, с:"));
        EXPECT_EQ(dialog->InputValue(), 5000);
        expectInput(numtext::fixed(100.5, 1), false);
        expectInput(QStringLiteral("100"), true);
        beeps = test::beeper().beeps;
        typeIn("edScaleHigh", numtext::fixed(100.5, 1));
        EXPECT_TRUE(in<TEdit>("edScaleHigh")->Refused());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        QTest::mouseClick(in<QWidget>("Panel1"), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(in<TEdit>("edScaleHigh")->Refused());
        EXPECT_EQ(writesTo("SCALEHIGH"), QStringList{});
        typeIn("edScaleHigh", QStringLiteral("100"));
        EXPECT_EQ(writesTo("SCALEHIGH"), QStringList{QStringLiteral("100")});

        // A pulse entered in seconds, the scale in tenths of a millisecond.
        set("MEASURETYPE", 1);
        set("SCALEHIGH", 10000);
        set("OUTTYPE", 6);
        dialog->MainTimerTimer();
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верхняя граница, х0,1 мс:"));
        test::snapshot(dialog, QStringLiteral("ulvan160-check-pulse"));
        expectFits();
        expectInput(numtext::fixed(0.5, 1), true);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), numtext::fixed(5, 4));

        // A measure type beyond the list: the bare labels, no expected output.
        set("MEASURETYPE", 12);
        dialog->MainTimerTimer();
        EXPECT_EQ(in<TComboBox>("cbSensor")->currentIndex(), -1);
        EXPECT_EQ(in<QLabel>("lbScaleLow")->text(), QStringLiteral("Нижняя граница:"));
        EXPECT_EQ(shown("edOutput"), rsError);
        beeps = test::beeper().beeps;
        closing = mark();
    });
    EXPECT_EQ(requests(closing), QStringList{QStringLiteral("DEVICEFUNCTION=5")});
    EXPECT_EQ(get("DEVICEFUNCTION"), 5);
    EXPECT_EQ(test::beeper().beeps, beeps + 1);
}

// An input refused and left with a click, or typed and left with Esc,
// gives way to the input the expected output is worked out from: the
// operator never reads a reference beside an output that is not its own.
TEST_F(FreqPowerCheck, Ulvan160InputLeftUnacceptedShowsTheInputTheOutputIsFor)
{
    openModel(TprUlvan16X::kUlvan160);
    set("MEASURETYPE", 0);
    set("SCALELOW", 0);
    set("SCALEHIGH", 10000);
    set("OUTTYPE", 1);
    check([&] {
        auto* entry = in<TEdit>("edInput");
        const QColor windowText = entry->palette().color(QPalette::Text);
        const QString output = numtext::fixed(20, 4);
        EXPECT_EQ(shown("edOutput"), output);
        expectInput(QStringLiteral("20000"), false);
        QTest::mouseClick(in<QWidget>("Panel1"), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(shown("edInput"), numtext::fixed(10000, 1));
        EXPECT_EQ(entry->palette().color(QPalette::Text), windowText);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), output);

        focus(entry);
        entry->selectAll();
        QTest::keyClicks(entry, QStringLiteral("5000"));
        QTest::keyClick(entry, Qt::Key_Escape);
        EXPECT_FALSE(entry->hasFocus());
        EXPECT_EQ(shown("edInput"), numtext::fixed(10000, 1));
        EXPECT_EQ(dialog->InputValue(), 10000);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), output);
    });
}

// The mains model shows its measure type without a choice; its analog
// frequency's bounds go up to 100 Hz while the input goes up to 10000.
// A click on the dialog's own surface writes nothing: only the button
// writes the defaults, 100 ms apart, the decimals in the locale's form.
TEST_F(FreqPowerCheck, Ulvan162WritesItsDefaultsOnlyFromTheButton)
{
    openModel(TprUlvan16X::kUlvan162);
    set("MEASURETYPE", 7);
    set("SCALELOW", 0);
    set("SCALEHIGH", 100);
    set("OUTTYPE", 1);
    check([&] {
        test::snapshot(dialog, QStringLiteral("ulvan162-check"));
        EXPECT_FALSE(in<TComboBox>("cbSensor")->isEnabled());
        EXPECT_EQ(in<TComboBox>("cbSensor")->currentText(),
                  QStringLiteral("Частота аналогового сигнала 0,02 … 100 Гц"));
        EXPECT_EQ(shown("edInput"), numtext::fixed(100, 1));
        EXPECT_EQ(shown("edOutput"), numtext::fixed(20, 4));
        const int beeps = test::beeper().beeps;
        typeIn("edScaleHigh", QStringLiteral("150"));
        EXPECT_TRUE(in<TEdit>("edScaleHigh")->Refused());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        expectInput(QStringLiteral("150"), true);

        int from = mark();
        const QPoint surface(1, dialog->height() - 1);
        ASSERT_EQ(dialog->childAt(surface), nullptr);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, surface);
        EXPECT_EQ(writes(from), QStringList{});
        EXPECT_EQ(writesTo("SCALEHIGH"), QStringList{});

        set("DEVICEFUNCTION", 6);
        from = mark();
        sleeps.clear();
        in<QPushButton>("bbSetDefaultValues")->click();
        EXPECT_EQ(requests(from), (QStringList{"MEASURETYPE=7", "OUTTYPE=0", "SCALELOW=0", "SCALEHIGH=100",
                                               "DEVICEFUNCTION=1", "ALERTFUNC=0", "ALERTVALUE=75"}));
        // Each write's own pause, and 100 ms after each but the last.
        EXPECT_EQ(sleeps.count(100), 6);
    });
}

// The power converter: bit 0 of DEVICEFUNCTION set on opening, the others
// kept. Voltage over 0 ... 300 V on 4 ... 20 mA gives 12 mA at 150 V, with
// three decimals; the bounds are only shown. The input's limit is Umax ×
// Imax of the ranges shown for a power, cos φ 0 ... 1; each choice of the
// quantity or a range starts the input over, and so do the defaults,
// written in their order under a locale whose decimal point is a dot;
// closing is silent.
TEST_F(FreqPowerCheck, Ulvan170TakesItsLimitsFromTheRangesShown)
{
    const QLocale russian;
    QLocale::setDefault(QLocale::c());
    openModel(TprUlvan17X::kUlvan170);
    set("MEASURETYPE", 4);
    set("URANGE", 1);
    set("IRANGE", 1);
    set("SCALELOW", 0);
    set("SCALEHIGH", 300);
    set("OUTTYPE", 2);
    const int from = mark();
    int beeps = 0;
    int closing = 0;
    check([&] {
        test::snapshot(dialog, QStringLiteral("ulvan170-check-en"));
        expectFits();
        EXPECT_EQ(requests(from).mid(0, 3), (QStringList{"DEVICEFUNCTION?", "DEVICEFUNCTION?", "DEVICEFUNCTION=5"}));
        EXPECT_EQ(shown("edInput"), QStringLiteral("0.0"));
        EXPECT_EQ(shown("edOutput"), QStringLiteral("4.000"));
        EXPECT_EQ(shown("edVoltageRMS"), QStringLiteral("230.1"));
        EXPECT_TRUE(in<TEdit>("edScaleHigh")->isReadOnly());
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верхняя граница, В:"));
        expectInput(QStringLiteral("150"), true);
        int tick = mark();
        dialog->MainTimerTimer();
        EXPECT_EQ(requests(tick),
                  (QStringList{"DIAGNOSTICS?", "VOLTAGERMS?", "CURRENTRMS?", "TOTALPOWER?", "ACTIVEPOWER?",
                               "REACTIVEPOWER?", "COSFI?", "MODFI?", "IOUTVALUE?", "MEASURETYPE?", "SCALELOW?",
                               "SCALEHIGH?", "OUTTYPE?", "URANGE?", "IRANGE?"}));
        EXPECT_EQ(shown("edOutput"), QStringLiteral("12.000"));
        expectInput(QStringLiteral("300.1"), false);

        choose("cbSensor", 0);
        EXPECT_EQ(writesTo("MEASURETYPE").last(), QStringLiteral("0"));
        EXPECT_EQ(shown("edInput"), QStringLiteral("0.0"));
        EXPECT_EQ(dialog->InputValue(), 0);
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верхняя граница, В*А:"));
        choose("cbURange", 2);
        expectInput(QStringLiteral("2250"), true);
        expectInput(QStringLiteral("2250.1"), false);
        choose("cbURange", 0);
        EXPECT_EQ(writesTo("URANGE").last(), QStringLiteral("0"));
        EXPECT_EQ(shown("edInput"), QStringLiteral("0.0"));
        EXPECT_EQ(dialog->InputValue(), 0);
        expectInput(QStringLiteral("100"), true);
        choose("cbIRange", 0);
        EXPECT_EQ(writesTo("IRANGE").last(), QStringLiteral("0"));
        EXPECT_EQ(dialog->InputValue(), 0);
        expectInput(QStringLiteral("150"), true);
        expectInput(QStringLiteral("151"), false);
        dialog->MainTimerTimer();
        EXPECT_EQ(in<TComboBox>("cbURange")->currentIndex(), 0);

        choose("cbSensor", 3);
        expectInput(QStringLiteral("1"), true);
        expectInput(QStringLiteral("1.01"), false);
        expectInput(QStringLiteral("-0.5"), false);

        tick = mark();
        sleeps.clear();
        in<QPushButton>("bbSetDefaultValues")->click();
        EXPECT_EQ(requests(tick), (QStringList{"URANGE=2", "IRANGE=1", "MEASURETYPE=0", "ALERTFUNC=0", "ALERTVALUE=75",
                                               "DEVICEFUNCTION=1", "OUTTYPE=2"}));
        EXPECT_EQ(sleeps.count(100), 6);
        // The defaults choose the quantity and both ranges anew.
        EXPECT_EQ(shown("edInput"), QStringLiteral("0.0"));
        EXPECT_EQ(dialog->InputValue(), 0);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), QStringLiteral("4.000"));
        beeps = test::beeper().beeps;
        closing = mark();
    });
    QLocale::setDefault(russian);
    EXPECT_EQ(requests(closing), QStringList{});
    EXPECT_EQ(test::beeper().beeps, beeps);
}

// Each dialog: a read or a write of DEVICEFUNCTION that fails on opening
// is told and the dialog ticks all the same; the out-of-range bit shows
// its text in every measured value, whose registers are then not read,
// while the output is still read and shown.
class FreqPowerCheckEach : public FreqPowerCheck, public testing::WithParamInterface<int> {};

TEST_P(FreqPowerCheckEach, OpeningFailuresAreToldAndTheOutOfRangeBitGatesTheValues)
{
    const bool power = GetParam() == TprUlvan17X::kUlvan170;
    const QStringList measured =
        power ? QStringList{"VOLTAGERMS", "CURRENTRMS", "TOTALPOWER", "ACTIVEPOWER", "REACTIVEPOWER", "COSFI", "MODFI"}
              : QStringList{"INPUTVALUEFREQ", "INPUTVALUEPERIOD", "INPUTVALUEPW"};
    const QStringList displays = power ? QStringList{"edVoltageRMS",    "edCurrentRMS", "edTotalPower", "edActivePower",
                                                     "edReactivePower", "edCosFi",      "edModFi"}
                                       : QStringList{"edInputValueFreq", "edInputValuePeriod", "edInputValuePW"};
    openModel(GetParam());
    set("IOUTVALUE", 12);
    device->holding.erase(row("DEVICEFUNCTION").modbusRegister);
    check([&] {
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка чтения DEVICEFUNCTION")});
        EXPECT_EQ(shown("edOutputC"), numtext::fixed(12, power ? 3 : 4));
        set("DIAGNOSTICS", 1);
        const int from = mark();
        dialog->MainTimerTimer();
        for (const QString& key : measured)
            EXPECT_FALSE(requests(from).contains(key + QStringLiteral("?"))) << key.toStdString();
        EXPECT_TRUE(requests(from).contains(QStringLiteral("IOUTVALUE?")));
        for (const QString& name : displays) {
            auto* edit = dialog->findChild<QLineEdit*>(name);
            EXPECT_EQ(edit->text(), rsOutOfRange) << name.toStdString();
            EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(128, 0, 128)) << name.toStdString();
        }
        EXPECT_EQ(shown("edOutputC"), numtext::fixed(12, power ? 3 : 4));
    });
    test::messages().shown.clear();
    set("DEVICEFUNCTION", 4);
    const quint16 function = row("DEVICEFUNCTION").modbusRegister;
    device->onRequest = [function](sim::Instrument& in, const QByteArray& request) {
        const bool writes = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == function;
        in.faults.exceptionCode = writes ? 4 : 0;
    };
    check([&] {
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка записи DEVICEFUNCTION")});
        EXPECT_NE(shown("edOutputC"), rsNoData);
    });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FreqPowerCheckEach, testing::Values(TprUlvan16X::kUlvan160, TprUlvan17X::kUlvan170));

// A bound and an input typed beyond their limits are refused, and however
// the operator then leaves them (Tab, a click elsewhere, a list, the
// defaults, Esc, closing) the refused bound never reaches the converter and
// the expected output keeps working from the input last accepted.
TEST_F(FreqPowerCheck, ARefusedEntryReachesNeitherTheWireNorTheOutputWhicheverWayItIsLeft)
{
    openModel(TprUlvan16X::kUlvan160);
    const auto seconds = [this] {
        set("MEASURETYPE", 2);
        set("SCALELOW", 0);
        set("SCALEHIGH", 100);
        set("OUTTYPE", 1);
    };
    seconds();
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"click", [this] { QTest::mouseClick(in<QWidget>("Panel1"), Qt::LeftButton, {}, QPoint(2, 2)); }},
        {"list", [this] { choose("cbOutType", 1); }},
        {"defaults", [this] { in<QPushButton>("bbSetDefaultValues")->click(); }},
        {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    check([&] {
        expectInput(QStringLiteral("50"), true);
        for (const auto& w : ways) {
            SCOPED_TRACE(w.way);
            typeIn("edScaleHigh", QStringLiteral("150"));
            EXPECT_TRUE(in<TEdit>("edScaleHigh")->Refused());
            w.leave();
            expectInput(QStringLiteral("150"), false);
            w.leave();
            EXPECT_EQ(shown("edInput"), QStringLiteral("50"));
            EXPECT_FALSE(writesTo("SCALEHIGH").contains(QStringLiteral("150")));
            EXPECT_EQ(dialog->InputValue(), 50);
            seconds();
            dialog->MainTimerTimer();
            EXPECT_EQ(shown("edOutput"), numtext::fixed(12, 4));
        }
        typeIn("edScaleHigh", QStringLiteral("150"));
    });
    EXPECT_FALSE(writesTo("SCALEHIGH").contains(QStringLiteral("150")));
}

// Each dialog gives the alarm signal's level back as the converter held it
// when it closes (here by Esc), and a deaf line at closing names it.
TEST_P(FreqPowerCheckEach, ClosingGivesTheAlarmLevelBack)
{
    openModel(GetParam());
    const double held = GetParam() == TprUlvan17X::kUlvan170 ? 4 : 5;
    set("DEVICEFUNCTION", held);
    check([&] {
        EXPECT_NE(get("DEVICEFUNCTION"), held);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(get("DEVICEFUNCTION"), held);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();

    check([&] { device->faults.silent = true; });
    device->faults.silent = false;
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().constFirst().contains(QStringLiteral("DEVICEFUNCTION")))
        << shownTexts().constFirst().toStdString();
}
