// The second-generation RMS converters' check dialogs against the simulated
// instruments: the preparation on opening, the variant's lists, the
// expected output for a reference input, and the defaults.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"
#include "support/TextFit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class ConvertersRmsCheck : public PageTest {
protected:
    TCheckDialog* dialog = nullptr;
    QList<std::pair<qint64, int>> marks;

    void openCode(int code, int deviceCode = -1)
    {
        open(code, code >= 186 ? TprUlvan14X::Registers() : TprUlvan13X::Registers());
        if (deviceCode >= 0) {
            set("DEVICECODE", deviceCode);
            select(port(0));
            select(port(0)->child(0));
            form = qobject_cast<TDevicePage*>(page());
        }
        showTab(1);
        set("DEVICEFUNCTION", 4);
        set("DIAGNOSTICS", 0);
        set("MEASURETYPE", 0);
        set("INPUTRANGE", 1);
        set("SCALELOW", 0);
        set("SCALEHIGH", 300);
        set("OUTTYPE", 2);
        test::clock().onSleep = [this](qint64) { marks.append({test::clock().nowMs(), int(bus.traffic.size())}); };
    }
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
    void typeIn(const QString& text)
    {
        auto* e = in<TEdit>("edInput");
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    int mark() const { return int(bus.traffic.size()); }
};

// The dialog names the model it checks. Opening sets bit 0 of
// DEVICEFUNCTION and nothing else; 150 on 0 ... 300 at 4 ... 20 mA is 12
// mA; the range's full scale is taken and more is refused; a choice starts
// the input over; bounds that are equal or that the instrument does not
// give show as the dialog's texts; closing gives DEVICEFUNCTION back as it
// was and nothing else, and makes no sound.
TEST_F(ConvertersRmsCheck, Ulvan130WorksOutTheExpectedOutput)
{
    openCode(161);
    int beeps = 0;
    int closing = 0;
    check([&] {
        test::snapshot(dialog, QStringLiteral("ulvan130-check"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Ulvan-130"));
        EXPECT_EQ(writesTo("DEVICEFUNCTION"), QStringList{QStringLiteral("5")});
        EXPECT_EQ(in<TComboBox>("cbOutType")->count(), 7);
        EXPECT_EQ(in<TComboBox>("cbInpRange")->count(), 3);
        EXPECT_EQ(in<QLabel>("lbScaleLow")->text(), QStringLiteral("Нижняя граница, В:"));
        EXPECT_EQ(shown("edScaleHigh"), QStringLiteral("300"));
        EXPECT_EQ(shown("edOutput"), numtext::fixed(4, 3));
        int from = mark();
        typeIn(QStringLiteral("150"));
        EXPECT_EQ(dialog->InputValue(), 150);
        dialog->MainTimerTimer();
        EXPECT_EQ(requests(from), (QStringList{"DIAGNOSTICS?", "VOLTAGERMS?", "CURRENTRMS?", "IOUTVALUE?",
                                               "MEASURETYPE?", "SCALELOW?", "SCALEHIGH?", "OUTTYPE?", "INPUTRANGE?"}));
        EXPECT_EQ(shown("edOutput"), QStringLiteral("12,000"));
        // Range 2 (index 1) goes up to 300 V.
        typeIn(QStringLiteral("300"));
        EXPECT_EQ(dialog->InputValue(), 300);
        beeps = test::beeper().beeps;
        typeIn(QStringLiteral("300,001"));
        EXPECT_TRUE(in<TEdit>("edInput")->Refused());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_EQ(dialog->InputValue(), 300);
        set("SCALELOW", 300);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edOutput"), rsError);
        device->holding.erase(row("SCALEHIGH").modbusRegister);
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edScaleHigh"), rsNoData);
        EXPECT_EQ(shown("edOutput"), rsNoData);
        set("SCALELOW", 0);
        set("SCALEHIGH", 300);
        dialog->MainTimerTimer();
        AppTest::choose(in<TComboBox>("cbInpRange"), in<TComboBox>("cbInpRange")->itemText(0));
        EXPECT_EQ(writesTo("INPUTRANGE").last(), QStringLiteral("0"));
        EXPECT_EQ(shown("edInput"), QStringLiteral("0,0"));
        EXPECT_EQ(dialog->InputValue(), 0);
        EXPECT_EQ(shown("edOutput"), numtext::fixed(4, 3));
        typeIn(QStringLiteral("100"));
        AppTest::choose(in<TComboBox>("cbSensor"), QStringLiteral("Ток"));
        EXPECT_EQ(writesTo("MEASURETYPE").last(), QStringLiteral("1"));
        EXPECT_EQ(shown("edInput"), QStringLiteral("0,0"));
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), QStringLiteral("Верхняя граница, А:"));
        // A current range tops out at its full scale too.
        typeIn(QStringLiteral("1,5"));
        EXPECT_EQ(dialog->InputValue(), 0);
        beeps = test::beeper().beeps;
        closing = mark();
    });
    EXPECT_EQ(requests(closing), QStringList{QStringLiteral("DEVICEFUNCTION=4")});
    EXPECT_EQ(test::beeper().beeps, beeps);
    EXPECT_EQ(get("DEVICEFUNCTION"), 4);
}

// The status bit of an input out of range stands for both RMS values; a
// 500 V instrument gets four voltage ranges, up to 500 V.
TEST_F(ConvertersRmsCheck, A500VoltInstrumentHasFourVoltageRanges)
{
    openCode(161, 16);
    set("INPUTRANGE", 3);
    set("DIAGNOSTICS", 1);
    check([&] {
        EXPECT_EQ(in<TComboBox>("cbInpRange")->count(), 4);
        EXPECT_EQ(shown("edVoltageRMS"), QStringLiteral("Вне диапазона"));
        EXPECT_EQ(shown("edCurrentRMS"), QStringLiteral("Вне диапазона"));
        typeIn(QStringLiteral("500"));
        EXPECT_EQ(dialog->InputValue(), 500);
        AppTest::choose(in<TComboBox>("cbSensor"), QStringLiteral("Ток"));
        EXPECT_EQ(in<TComboBox>("cbInpRange")->count(), 3);
    });
}

// An LN instrument keeps the three current outputs only.
TEST_F(ConvertersRmsCheck, AnLNInstrumentListsThreeOutputTypes)
{
    openCode(167);
    check([&] {
        EXPECT_EQ(in<TComboBox>("cbOutType")->count(), 3);
        EXPECT_EQ(in<TComboBox>("cbOutType")->currentIndex(), 2);
        EXPECT_EQ(shown("edOutput"), numtext::fixed(4, 3));
    });
}

// Ulvan-132: its own caption, voltages up to 50 V, two decimals; the
// defaults, 100 ms apart, with 75,0 written under a locale whose decimal
// point is a dot as well.
TEST_F(ConvertersRmsCheck, Ulvan132DefaultsFollowTheLocale)
{
    const QLocale russian;
    QLocale::setDefault(QLocale::c());
    openCode(163);
    set("INPUTRANGE", 2);
    set("VOLTAGERMS", 12.345);
    check([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Ulvan-132"));
        EXPECT_EQ(shown("edVoltageRMS"), QStringLiteral("12.35"));
        EXPECT_EQ(shown("edInput"), QStringLiteral("0.0"));
        typeIn(QStringLiteral("50"));
        EXPECT_EQ(dialog->InputValue(), 50);
        typeIn(QStringLiteral("50.01"));
        EXPECT_EQ(dialog->InputValue(), 50);
        const int from = mark();
        marks.clear();
        in<QPushButton>("bbSetDefaultValues")->click();
        EXPECT_EQ(requests(from), (QStringList{"INPUTRANGE=2", "MEASURETYPE=0", "ALERTFUNC=0", "ALERTVALUE=75",
                                               "DEVICEFUNCTION=1", "OUTTYPE=2"}));
        // Each write's own pause, and 100 ms after each but the last.
        QList<qint64> gaps;
        for (int i = 1; i < marks.size(); ++i)
            gaps << marks[i].first - marks[i - 1].first;
        EXPECT_EQ(gaps.count(100), 5);
    });
    QLocale::setDefault(russian);
}

// The group: the caption names the model the tree shows, the voltage
// ranges follow the type code, the filter and network control go off after
// bit 0, and its own defaults; closing gives the filter and the network
// control back, while the alarm level the defaults wrote is the operator's
// and stays.
class ConvertersRmsGroupCheck : public ConvertersRmsCheck, public testing::WithParamInterface<int> {};

TEST_P(ConvertersRmsGroupCheck, PreparesItsGroupsWay)
{
    const bool high = GetParam() == TprUlvan14X::kTypeCode;
    openCode(GetParam());
    set("FILTER", 2);
    // The output under network control.
    set("DIAGNOSTICS", 1 << 9);
    const int from = mark();
    check([&] {
        test::snapshot(dialog, QStringLiteral("ulvan14x-check-%1").arg(GetParam()));
        EXPECT_EQ(dialog->windowTitle(),
                  high ? QStringLiteral("Поверка Ulvan-130") : QStringLiteral("Поверка Ulvan-132"));
        EXPECT_EQ(requests(from).filter(QStringLiteral("=")),
                  (QStringList{"DEVICEFUNCTION=5", "FILTER=0",
                               QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRmsServiceGuard),
                               "CALIBRATIONCOMMAND=31"}));
        EXPECT_EQ(in<TComboBox>("cbInpRange")->count(), high ? 4 : 3);
        EXPECT_EQ(in<QLabel>("lbScaleLow")->text(), QStringLiteral("Нижняя граница преобразования, В:"));
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        const int defaults = mark();
        in<QPushButton>("bbSetDefaultValues")->click();
        EXPECT_EQ(
            requests(defaults).filter(QStringLiteral("=")).mid(0, 2),
            (QStringList{"MEASURETYPE=0", high ? QStringLiteral("INPUTRANGE=3") : QStringLiteral("INPUTRANGE=2")}));
    });
    EXPECT_EQ(get("FILTER"), 2);
    EXPECT_EQ(get("DEVICEFUNCTION"), 1);
    EXPECT_EQ(get("DIAGNOSTICS"), 1 << 9);
}

INSTANTIATE_TEST_SUITE_P(TypeCodes, ConvertersRmsGroupCheck,
                         testing::Values(TprUlvan14X::kTypeCode, TprUlvan14X::kLowVoltageCode));

// However the dialog closes (Esc, the close box, a rejection), the filter
// and the alarm level come back as the instrument held them; a deaf line
// at closing is named in one box with both; a filter that cannot be read
// on opening is never written, and the preparation stops there.
TEST_F(ConvertersRmsCheck, Ulvan14XGivesTheFilterAndTheAlarmLevelBackHoweverItCloses)
{
    openCode(TprUlvan14X::kTypeCode);
    const std::vector<std::pair<const char*, std::function<void(QDialog*)>>> ways = {
        {"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"close box", [](QDialog*) {}},
        {"rejection", [](QDialog* d) { d->reject(); }},
    };
    for (const auto& [way, close] : ways) {
        set("FILTER", 2);
        set("DEVICEFUNCTION", 4);
        check([&, close = close] {
            EXPECT_EQ(get("FILTER"), 0);
            EXPECT_EQ(get("DEVICEFUNCTION"), 5);
            close(dialog);
        });
        EXPECT_EQ(get("FILTER"), 2) << way;
        EXPECT_EQ(get("DEVICEFUNCTION"), 4) << way;
        EXPECT_TRUE(test::shownTexts().isEmpty()) << way;
    }

    check([&] { device->faults.silent = true; });
    device->faults.silent = false;
    ASSERT_EQ(test::shownTexts().size(), 1);
    const QString box = test::shownTexts().constFirst();
    EXPECT_TRUE(box.contains(QStringLiteral("DEVICEFUNCTION")) && box.contains(QStringLiteral("FILTER")))
        << box.toStdString();
    test::messages().shown.clear();

    set("FILTER", 2);
    set("DEVICEFUNCTION", 4);
    device->holding.erase(row("FILTER").modbusRegister);
    const int from = mark();
    check([] {});
    EXPECT_EQ(requests(from).filter(QStringLiteral("FILTER=")), QStringList{});
    EXPECT_EQ(requests(from).filter(QStringLiteral("CALIBRATIONCOMMAND=")), QStringList{});
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Ошибка чтения FILTER")});
    EXPECT_EQ(get("DEVICEFUNCTION"), 4);
}
