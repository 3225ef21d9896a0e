// The Tarkel-71 check dialogs against simulated instruments: only what the
// four channels, the common output L and each variant's outputs change from
// the Tarkel-70's.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }

QStringList asks(const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys)
        out << k + u'?';
    return out;
}

QStringList numbered(const char* stem, std::initializer_list<int> channels = {1, 2, 3, 4})
{
    QStringList keys;
    for (int n : channels)
        keys << QString::fromLatin1(stem) + QString::number(n);
    return keys;
}

QStringList puts(const char* stem, qint64 value)
{
    QStringList out;
    for (const QString& key : numbered(stem))
        out << key + u'=' + QString::number(value);
    return out;
}

// The set-up and the outputs the network drives (the relays, and the
// currents of the outputs that have them) are read before the set-up is
// made, and given back on closing; no command goes out where the check
// switched nothing.
QStringList setup(std::initializer_list<int> currents = {})
{
    return asks(numbered("FILTER") + numbered("INPUTFUNC") + QStringList{QStringLiteral("HOSTDOUTS")}
                + numbered("HOSTOUTVALUE", currents) + QStringList{QStringLiteral("CALIBRATIONENABLE")})
           + puts("FILTER", 0) + puts("INPUTFUNC", 1);
}
const QStringList kDefaults = puts("SENSORTYPE", 8) + puts("DECIMALPOINT", 1);
QStringList closing(std::initializer_list<int> currents = {})
{
    QStringList writes = QStringList{put("FILTER1", 2), put("FILTER2", 1), put("FILTER3", 1), put("FILTER4", 1)}
                         + puts("INPUTFUNC", 1) + QStringList{put("HOSTDOUTS", 0)};
    for (const QString& key : numbered("HOSTOUTVALUE", currents))
        writes << key + QStringLiteral("=0");
    return writes;
}

// The reads of a tick up to the sensor types, all four inputs diagnosed well.
QStringList inputReads(const QStringList& lampsAndSensors)
{
    return QStringList{QStringLiteral("DEVICEDIAG"), QStringLiteral("INPUTDIAG")} + numbered("INPUTVALUE")
           + numbered("INPUTVALUEPH") + lampsAndSensors;
}

} // namespace

class RegulatorsTarkel71Check : public PageTest {
public:
    TCheckDialog* checking = nullptr;

    void openVariant(int code)
    {
        open(code, TprTarkel7X::Registers(), true);
        // The page's live tab reads the decimal points the dialog shows by.
        showTab(1);
    }
    void check(const std::function<void()>& work) { workIn("bbCheck", checking, work); }
    void tickDialog() { checking->MainTimerTimer(); }
    template <class T>
    T* in(const char* name) const
    {
        return checking->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
    int mark() const { return int(bus.traffic.size()); }
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    void click(const char* box) { QTest::mouseClick(in<TCheckBox>(box), Qt::LeftButton, {}, QPoint(6, 6)); }
    void typeInto(const char* edit, const QString& text, Qt::Key key)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
    }
    QStringList sentBy(const std::function<void()>& action)
    {
        const int from = mark();
        action();
        return requests(from);
    }
};

TEST_F(RegulatorsTarkel71Check, TheRelayCheckSetsUpFourInputsAndShowsFourRelaysAndL)
{
    openVariant(TprTarkel7X::kTarkel71_4R);
    // Never read by the page: channel 3's value keeps three decimals.
    drop("DECIMALPOINT3");
    showTab(1);
    set("DEVICEDIAG", 0x30);
    set("DOUTS", 0x205);
    set("HOSTDOUTS", 512);
    set("INPUTVALUEPH3", 20.125);
    set("INPUTVALUEPH4", 21);
    const int from = mark();
    check([&] {
        EXPECT_EQ(checking->windowTitle(), QStringLiteral("Поверка Tarkel-71-4Р"));
        EXPECT_EQ(checking->MainTimer->interval(), 500);
        EXPECT_EQ(requests(from), setup()
                                      + asks(inputReads(QStringList{QStringLiteral("DOUTS")} + numbered("SENSORTYPE")
                                                        + QStringList{QStringLiteral("HOSTDOUTS")})));
        EXPECT_EQ(shown("edInputValuePh3"), QStringLiteral("20,125"));
        EXPECT_EQ(shown("edInputValuePh4"), QStringLiteral("21,0"));
        EXPECT_EQ(in<QComboBox>("cbSensor4")->count(), 29);
        const char* const lamps[] = {"lcH1", "lcH2", "lcH3", "lcH4", "lcLCOM"};
        const bool lit[] = {true, false, true, false, true};
        for (std::size_t i = 0; i < std::size(lamps); ++i)
            EXPECT_EQ(in<TLightCheck>(lamps[i])->Checked(), lit[i]) << lamps[i];
        // Bit 9 ticks only the common output's box.
        for (const char* box : {"chbH1", "chbH2", "chbH3", "chbH4", "chbLCOM"}) {
            EXPECT_EQ(in<TCheckBox>(box)->isChecked(), QByteArray(box) == "chbLCOM") << box;
            EXPECT_TRUE(in<QWidget>(box)->isEnabled()) << box;
            EXPECT_EQ(in<QWidget>(box)->property("HelpContext").toInt(), 232) << box;
        }
        EXPECT_EQ(sentBy([this] { click("chbH4"); }), QStringList{QStringLiteral("HOSTDOUTS=520")});
        test::snapshot(checking, QStringLiteral("TTarkel71_4RCheckForm"));
        // A status word that cannot be read leaves the boxes as they were.
        drop("DEVICEDIAG");
        tickDialog();
        EXPECT_TRUE(in<QWidget>("chbH3")->isEnabled());
        EXPECT_TRUE(in<TCheckBox>("chbOutHost")->Grayed());
        set("DEVICEDIAG", 0x10);
        tickDialog();
        for (const char* box : {"chbH1", "chbH4", "chbLCOM"})
            EXPECT_FALSE(in<QWidget>(box)->isEnabled()) << box;
    });
}

// The same defaults on the last relay code as on the first.
TEST_F(RegulatorsTarkel71Check, TheRelayDefaultsCoverFourInputs)
{
    openVariant(TprTarkel7X::kTarkel71_4R);
    set("DEVICECODE", 0x43);
    int from = 0;
    check([&] {
        from = mark();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        EXPECT_FALSE(checking->isVisible());
    });
    EXPECT_EQ(requests(from), kDefaults + closing());
}

TEST_F(RegulatorsTarkel71Check, TheFourCurrentCheckShowsFourCurrentsAndTheCommonL)
{
    openVariant(TprTarkel7X::kTarkel71_4AT);
    set("DEVICEDIAG", 0x30);
    set("INPUTDIAG", 9);
    const int from = mark();
    check([&] {
        EXPECT_EQ(checking->windowTitle(), QStringLiteral("Поверка Tarkel-71-4АТ"));
        EXPECT_EQ(checking->MainTimer->interval(), 100);
        QStringList reads =
            inputReads(QStringList{QStringLiteral("DOUTS")} + numbered("SENSORTYPE")
                       + QStringList{QStringLiteral("HOSTDOUTS")} + numbered("OUTVALUE") + numbered("HOSTOUTVALUE"));
        // Channel 1 reports a break: its signal is not read.
        reads.removeOne(QStringLiteral("INPUTVALUE1"));
        EXPECT_EQ(requests(from), setup({1, 2, 3, 4}) + asks(reads));
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("Обрыв датчика"));
        EXPECT_EQ(shown("edInputValue2"), QStringLiteral("12,250"));
        EXPECT_EQ(shown("edOutValue4"), QStringLiteral("20,000"));
        for (const char* name : {"lcH1", "chbH1", "lcL1"})
            EXPECT_EQ(in<QWidget>(name), nullptr) << name;
        const int beeps = test::beeper().beeps;
        typeInto("edHostOutValue3", QStringLiteral("22,5"), Qt::Key_Return);
        EXPECT_TRUE(in<TEdit>("edHostOutValue3")->Refused());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_TRUE(writesTo("HOSTOUTVALUE3").isEmpty());
        typeInto("edHostOutValue3", QStringLiteral("20"), Qt::Key_Return);
        EXPECT_EQ(writesTo("HOSTOUTVALUE3"), QStringList{QStringLiteral("20")});
        test::snapshot(checking, QStringLiteral("TTarkel71_4ATCheckForm"));
        // Silent: every value unknown, every lamp and box grey, no sensor,
        // and the network controls as they were.
        device->faults.silent = true;
        tickDialog();
        for (const char* edit : {"edInputValue1", "edInputValue4", "edInputValuePh2", "edOutValue3", "edHostOutValue4"})
            EXPECT_EQ(shown(edit), QStringLiteral("Н/Д")) << edit;
        for (const char* box : {"chbCJCOn", "chbOutHost", "chbLCOM"})
            EXPECT_TRUE(in<TCheckBox>(box)->Grayed()) << box;
        EXPECT_EQ(in<TLightCheck>("lcLCOM")->State(), TLightCheck::cbGrayed);
        for (const char* list : {"cbSensor1", "cbSensor4"})
            EXPECT_EQ(in<QComboBox>(list)->currentIndex(), -1) << list;
        EXPECT_TRUE(in<QWidget>("edHostOutValue1")->isEnabled());
        device->faults.silent = false;
    });
}

TEST_F(RegulatorsTarkel71Check, TheFourCurrentDefaultsTakeTypeKOnFourInputs)
{
    openVariant(TprTarkel7X::kTarkel71_4AT);
    int from = 0;
    check([&] {
        from = mark();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
    });
    EXPECT_EQ(requests(from), kDefaults + closing({1, 2, 3, 4}));
}

TEST_F(RegulatorsTarkel71Check, TheMixedCheckShowsEachOutputInItsChannelsColumn)
{
    openVariant(TprTarkel7X::kTarkel71_2AT_2R);
    set("DEVICEDIAG", 0x30);
    set("DOUTS", 0x20F);
    set("HOSTDOUTS", 8);
    const int from = mark();
    check([&] {
        EXPECT_EQ(checking->windowTitle(), QStringLiteral("Поверка Tarkel-71-2АТ/2Р"));
        EXPECT_EQ(checking->MainTimer->interval(), 100);
        EXPECT_EQ(requests(from),
                  setup({1, 3})
                      + asks(inputReads(QStringList{QStringLiteral("DOUTS")} + numbered("SENSORTYPE")
                                        + QStringList{QStringLiteral("HOSTDOUTS")} + numbered("OUTVALUE", {1, 3})
                                        + numbered("HOSTOUTVALUE", {1, 3}))));
        for (const char* name : {"lcH2", "lcH4", "lcLCOM"})
            EXPECT_TRUE(in<TLightCheck>(name)->Checked()) << name;
        EXPECT_FALSE(in<TCheckBox>("chbH2")->isChecked());
        EXPECT_TRUE(in<TCheckBox>("chbH4")->isChecked());
        for (const char* name : {"lcH1", "edOutValue2", "edHostOutValue4", "chbH3"})
            EXPECT_EQ(in<QWidget>(name), nullptr) << name;
        EXPECT_EQ(sentBy([this] { click("chbH2"); }), QStringList{QStringLiteral("HOSTDOUTS=10")});
        test::snapshot(checking, QStringLiteral("TTarkel71_2AT_2RCheckForm"));
        // Each channel shows its own diagnosis only.
        set("INPUTDIAG", 0x8020);
        set("DEVICEDIAG", 0x10);
        set("OUTVALUE3", 16);
        tickDialog();
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("109,152"));
        EXPECT_EQ(shown("edInputValue2"), QStringLiteral("Верхняя граница"));
        EXPECT_EQ(shown("edInputValue3"), QStringLiteral("107,850"));
        EXPECT_EQ(shown("edInputValue4"), QStringLiteral("Замыкание датчика"));
        // Network control off: its boxes and entries wait, the values go on.
        for (const char* name : {"chbH2", "chbH4", "chbLCOM", "edHostOutValue1", "edHostOutValue3"})
            EXPECT_FALSE(in<QWidget>(name)->isEnabled()) << name;
        EXPECT_EQ(shown("edOutValue3"), QStringLiteral("16,000"));
    });
}

TEST_F(RegulatorsTarkel71Check, TheMixedDefaultsTakeTypeKOnFourInputs)
{
    openVariant(TprTarkel7X::kTarkel71_2AT_2R);
    int from = 0;
    check([&] {
        from = mark();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
    });
    EXPECT_EQ(requests(from), kDefaults + closing({1, 3}));
}

// Tarkel-71's checks close as Tarkel-70's: over a dead line what the check
// kept is tried as a restore is until the line is found silent, and what it
// changed is named in one error box as what may stay (the outputs, which it
// never drove here, are not).
TEST_F(RegulatorsTarkel71Check, ClosingOverADeadLineNamesWhatTheCheckChanged)
{
    openVariant(TprTarkel7X::kTarkel71_4AT);
    // The first write finds the line silent after its retries; each after
    // it is tried once.
    QStringList dead = closing({1, 2, 3, 4});
    dead = QStringList{dead.first(), dead.first()} + dead;
    int from = 0;
    check([&] {
        device->faults.silent = true;
        from = mark();
        QTest::keyClick(checking, Qt::Key_Escape);
    });
    device->faults.silent = false;
    EXPECT_EQ(requests(from), dead);
    EXPECT_EQ(test::shownTexts(),
              QStringList{QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                         "Параметры каналов 1-2: Фильтр, Канал 1 (FILTER1) = 2 с\r\n"
                                         "Параметры каналов 1-2: Фильтр, Канал 2 (FILTER2) = 1 с\r\n"
                                         "Параметры каналов 3-4: Фильтр, Канал 3 (FILTER3) = 1 с\r\n"
                                         "Параметры каналов 3-4: Фильтр, Канал 4 (FILTER4) = 1 с\r\n"
                                         "В приборе могут остаться значения поверки.")});
}
