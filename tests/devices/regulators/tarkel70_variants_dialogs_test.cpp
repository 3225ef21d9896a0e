// The calibration and check dialogs of the Tarkel-70 whose outputs are all
// currents and of the relay one, against simulated instruments: only what
// differs from the Tarkel-70-2АТ/2Р's dialogs.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Opens the calibration and check dialogs of a regulator page over a simulated instrument and
// compares the traffic, lamps and messages they cause. A test opens a variant by its code, then
// hands its steps to calibrate() or check(), which run them while the dialog is up; what closing
// sends or shows is examined after that call returns. The steps find widgets by object name in the
// dialog that is open. Traffic is taken from a mark onward and compared in order as text, KEY? for
// a read and KEY=value for a write. PrintTo() makes failed comparisons of Qt strings readable.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Spells a write the way requests() reports it: put("FILTER1", 2) gives FILTER1=2.
QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }

// Keeps the order of the keys, since the expected lists are compared element by element and a
// changed order of reads fails the test.
QStringList asks(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << asked(k);
    return out;
}

// Closing gives back the set-up of the two inputs, then the outputs the
// network drives; no command goes out where the check switched nothing.
QStringList checkClosing(std::initializer_list<const char*> currents = {})
{
    // The check sets both filters to 0 while it runs, so 2 and 1 here are restored values. They
    // differ, which would expose the two inputs being swapped.
    QStringList writes = {put("FILTER1", 2), put("FILTER2", 1), put("INPUTFUNC1", 1), put("INPUTFUNC2", 1),
                          put("HOSTDOUTS", 0)};
    // Each current output adds one zero after the five fixed writes: four keys make nine writes,
    // and the relay variant, passing none, stays at five.
    for (const char* key : currents)
        writes << put(key, 0);
    return writes;
}
const QString kNotAllDone = QStringLiteral("Проведены не все настройки!");
// The calibration points' order: the input points, then 4 mA and 20 mA.
constexpr int k50mV = 1;
// Counted from 0 among the radio buttons: nine input points take 0 to 8, 4 mA is 9 and 20 mA is
// 10.
constexpr int k20mAOut = 10;

} // namespace

class RegulatorsTarkel70VariantDialogs : public PageTest {
public:
    // Null until workIn() fills in the one that belongs to the pressed button; the steps passed to
    // calibrate() or check() may then use it.
    TCalibrationDialog* calibration = nullptr;
    TCheckDialog* checking = nullptr;

    void openVariant(int code)
    {
        open(code, TprTarkel7X::Registers(), true);
        // The page's live tab reads the decimal points the dialogs show by.
        showTab(1);
    }
    // The work runs with the dialog open. Anything that closing causes, such as a message or the
    // restoring writes, has to be examined after this returns.
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", calibration, work); }
    void check(const std::function<void()>& work) { workIn("bbCheck", checking, work); }
    QDialog* dialog() const
    {
        // The casts give both branches one type, as two different dialog pointers have none in
        // common for the conditional operator. A set calibration pointer wins over the other.
        return calibration ? static_cast<QDialog*>(calibration) : static_cast<QDialog*>(checking);
    }
    template <class T>
    T* in(const char* name) const
    {
        // Gives null both for an unknown name and for a widget of another type, so tests ask for
        // QWidget when they want to prove that a control is absent. Names match by case.
        return dialog()->findChild<T*>(QString::fromLatin1(name));
    }
    // Position in the traffic so far; requests(from) then lists what came after it.
    int mark() const { return int(bus.traffic.size()); }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    // Clicks near the left edge, where the indicator stands. The default spot, the widget's
    // centre, can lie beyond the label of a wide box.
    void click(const char* box) { QTest::mouseClick(in<TCheckBox>(box), Qt::LeftButton, {}, QPoint(6, 6)); }
    void choose(int index)
    {
        // The index follows the order in which findChildren() lists the buttons, so reordering
        // them in the group shifts k50mV and k20mAOut.
        QRadioButton* item = in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
    void pick(const char* combo, int index)
    {
        auto* box = in<QComboBox>(combo);
        box->setFocus();
        // Steps down by key, which emits activated() as a user's choice does; setCurrentIndex()
        // would not. It moves only downward and ends on reaching the index, so the item must
        // exist.
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
    }
    void typeInto(const char* edit, const QString& text, Qt::Key key)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        // With the old text selected, the typed keys replace it instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
    }
    QStringList lamps(bool lit) const
    {
        QStringList names;
        for (TLightCheck* l : dialog()->findChildren<TLightCheck*>())
            if (l->Checked() == lit)
                names << l->objectName();
        // Sorted, so that expected lists don't depend on the order in which the lamps were
        // created.
        names.sort();
        return names;
    }
    QStringList messages() const
    {
        QStringList texts;
        // Collects the text of every recorded message, so comparing with a list of one also proves
        // that no second message appeared.
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

TEST_F(RegulatorsTarkel70VariantDialogs, TheFourCurrentCalibrationTrimsL2AsOutputFour)
{
    openVariant(TprTarkel7X::kTarkel70_2AT_2AT);
    calibrate([&] {
        EXPECT_EQ(calibration->windowTitle(), QStringLiteral("Метрологическая настройка Tarkel-70-2АТ/2АТ"));
        auto* outputs = in<QComboBox>("cbOut");
        // An ASSERT inside the steps leaves only this lambda; the dialog is still closed and the
        // lines after calibrate() still run.
        ASSERT_EQ(outputs->count(), 4);
        EXPECT_EQ(outputs->itemText(3), QStringLiteral("L2"));
        // The relay dialog has 17 lamps; four outputs with a 4 mA and a 20 mA lamp each add 8,
        // which makes 25.
        EXPECT_EQ(lamps(false).size(), 25u);
        // Each output's LEDs stand under its name.
        for (const char* name : {"H1", "H2", "L1", "L2"}) {
            QLabel* head = nullptr;
            for (QLabel* label : in<QGroupBox>("rgCalibration")->findChildren<QLabel*>())
                if (label->text() == QLatin1String(name))
                    head = label;
            ASSERT_NE(head, nullptr) << name;
            // The lamp's number comes from the output's place in the list: L2 is item 3, so its
            // lamp is lc4mAOut4.
            const QString lamp = QStringLiteral("lc4mAOut%1").arg(outputs->findText(QLatin1String(name)) + 1);
            // One pixel of tolerance allows for rounding when the widths of label and lamp differ.
            EXPECT_NEAR(head->geometry().center().x(),
                        in<QWidget>(lamp.toLatin1().constData())->geometry().center().x(), 1)
                << name;
        }
        choose(k20mAOut);
        pick("cbOut", 3);
        choose(k20mAOut);
        // Marked after both choices, so that only the traffic of the save button counts.
        const int from = mark();
        press("bbOutputSave");
        // Only the first two requests are compared, the command and then the status read; whatever
        // follows them is left open.
        EXPECT_EQ(requests(from).mid(0, 2), (QStringList{put("CALIBRATIONCOMMAND", 10), asked("DEVICEDIAG")}));
        EXPECT_EQ(lamps(true), QStringList{QStringLiteral("lc20mAOut4")});
        test::snapshot(calibration, QStringLiteral("TTarkel70_2AT_2ATCalibrateForm"));
    });
    // Other values may be written to this register too, hence contains() and not equality.
    EXPECT_TRUE(writesTo("CALIBRATIONENABLE").contains(QStringLiteral("67")));
}

TEST_F(RegulatorsTarkel70VariantDialogs, TheFourCurrentCalibrationCountsItsOutputLamps)
{
    openVariant(TprTarkel7X::kTarkel70_2AT_2AT);
    calibrate([&] {
        // Lights everything but one 4 mA lamp. If the closing check skipped the outputs, it would
        // find nothing missing and no message would appear.
        for (TLightCheck* l : calibration->findChildren<TLightCheck*>())
            l->SetChecked(l->objectName() != QLatin1String("lc4mAOut3"));
    });
    EXPECT_EQ(messages(), QStringList{kNotAllDone});
}

// No output to trim; a reference goes to the instrument as typed.
TEST_F(RegulatorsTarkel70VariantDialogs, TheRelayCalibrationTakesTheInputsOnly)
{
    openVariant(TprTarkel7X::kTarkel70_2R_2R);
    calibrate([&] {
        EXPECT_EQ(calibration->windowTitle(), QStringLiteral("Метрологическая настройка Tarkel-70-2Р/2Р"));
        // Nine input points and no 4 mA or 20 mA point, so k20mAOut has no button in this dialog.
        EXPECT_EQ(in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().size(), 9);
        for (const char* name : {"cbOut", "edCLBUdelta", "bbUp", "bbDown", "bbOutputSave", "lc4mAOut1"})
            EXPECT_EQ(in<QWidget>(name), nullptr) << name;
        EXPECT_EQ(lamps(false).size(), 17u);
        test::snapshot(calibration, QStringLiteral("TTarkel70_2R_2RCalibrateForm"));
        choose(k50mV);
        int from = mark();
        // Typed with a decimal comma, sent with a point; Tab commits the value by leaving the box.
        typeInto("edCLBU50mV", QStringLiteral("49,5"), Qt::Key_Tab);
        EXPECT_EQ(requests(from), QStringList{QStringLiteral("CLBU=49.5")});
        from = mark();
        // Compared as a difference, because the counter may already have moved before this step.
        const int beeps = test::beeper().beeps;
        typeInto("edCLBU50mV", QStringLiteral("abc"), Qt::Key_Tab);
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_EQ(in<QLineEdit>("edCLBU50mV")->palette().color(QPalette::Text), QColor(Qt::red));
        // Tab would normally move on; a refused text keeps the focus where it is.
        EXPECT_TRUE(in<QLineEdit>("edCLBU50mV")->hasFocus());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        // Replaces the refused text with a valid one before the dialog closes, so that the message
        // tested below comes from the missing lamp alone.
        in<QLineEdit>("edCLBU50mV")->setText(QStringLiteral("50,00"));
        for (TLightCheck* l : calibration->findChildren<TLightCheck*>())
            l->SetChecked(l->objectName() != QLatin1String("lcCJC"));
    });
    EXPECT_EQ(messages(), QStringList{kNotAllDone});
}

TEST_F(RegulatorsTarkel70VariantDialogs, TheFourCurrentCheckShowsFourCurrentsAndF)
{
    openVariant(TprTarkel7X::kTarkel70_2AT_2AT);
    set("DEVICEDIAG", 0x30);
    // Marked before the dialog opens, so the list covers the whole opening: reading the set-up,
    // writing the check's own, then the first round of live values.
    const int from = mark();
    check([&] {
        EXPECT_EQ(checking->objectName(), QStringLiteral("TTarkel70_2AT_2ATCheckForm"));
        EXPECT_EQ(checking->windowTitle(), QStringLiteral("Поверка Tarkel-70-2АТ/2АТ"));
        // No read of the variant: the list is the dialog's own.
        EXPECT_EQ(requests(from),
                  asks({"FILTER1", "FILTER2", "INPUTFUNC1", "INPUTFUNC2", "HOSTDOUTS", "HOSTOUTVALUE1", "HOSTOUTVALUE2",
                        "HOSTOUTVALUE3", "HOSTOUTVALUE4", "CALIBRATIONENABLE"})
                      + QStringList({put("FILTER1", 0), put("FILTER2", 0), put("INPUTFUNC1", 1), put("INPUTFUNC2", 1)})
                      + asks({"DEVICEDIAG", "INPUTDIAG", "INPUTVALUE1", "INPUTVALUE2", "INPUTVALUEPH1", "INPUTVALUEPH2",
                              "DOUTS", "SENSORTYPE1", "SENSORTYPE2", "HOSTDOUTS", "OUTVALUE1", "OUTVALUE2", "OUTVALUE3",
                              "OUTVALUE4", "HOSTOUTVALUE1", "HOSTOUTVALUE2", "HOSTOUTVALUE3", "HOSTOUTVALUE4"}));
        // The position equals the sensor code: item 8 is type K, the code 8 that the defaults
        // write.
        EXPECT_EQ(in<QComboBox>("cbSensor1")->itemText(8), QStringLiteral("ХА(K) -  Хромель-алюмель"));
        EXPECT_EQ(in<QLineEdit>("edOutValue4")->text(), QStringLiteral("20,000"));
        // The F widgets are spelt FCom here but FCOM in the relay dialog, and the lookup tells
        // them apart.
        EXPECT_TRUE(in<TLightCheck>("lcFCom")->Checked());
        EXPECT_TRUE(in<QWidget>("chbFCom")->isEnabled());
        EXPECT_EQ(in<QWidget>("lcL1"), nullptr);
        const int beeps = test::beeper().beeps;
        typeInto("edHostOutValue4", QStringLiteral("22,5"), Qt::Key_Return);
        EXPECT_TRUE(in<TEdit>("edHostOutValue4")->Refused());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_TRUE(writesTo("HOSTOUTVALUE4").isEmpty());
        typeInto("edHostOutValue4", QStringLiteral("4"), Qt::Key_Return);
        // writesTo() lists every write to the register, so the single 4 also shows that the
        // refused 22,5 was not sent later.
        EXPECT_EQ(writesTo("HOSTOUTVALUE4"), QStringList{QStringLiteral("4")});
        test::snapshot(checking, QStringLiteral("TTarkel70_2AT_2ATCheckForm"));
    });
}

// The sensor code is the ordinary type K: the variant has no heater instrument.
TEST_F(RegulatorsTarkel70VariantDialogs, TheFourCurrentDefaultsTakeTypeKOnBothInputs)
{
    openVariant(TprTarkel7X::kTarkel70_2AT_2AT);
    // Declared outside the steps because the comparison runs after the dialog has closed.
    int from = 0;
    check([&] {
        from = mark();
        press("bbSetDefaultValues");
        EXPECT_FALSE(checking->isVisible());
    });
    // Four default writes come first, then the nine closing ones, 13 in all; the button closes the
    // dialog by itself.
    EXPECT_EQ(requests(from), QStringList({put("SENSORTYPE1", 8), put("SENSORTYPE2", 8), put("DECIMALPOINT1", 1),
                                           put("DECIMALPOINT2", 1)})
                                  + checkClosing({"HOSTOUTVALUE1", "HOSTOUTVALUE2", "HOSTOUTVALUE3", "HOSTOUTVALUE4"}));
}

// The map has four inputs, the model two: only those two are set up.
TEST_F(RegulatorsTarkel70VariantDialogs, TheRelayCheckSetsUpItsTwoInputsAndShowsFiveOutputs)
{
    openVariant(TprTarkel7X::kTarkel70_2R_2R);
    set("DOUTS", 0x13);
    const int from = mark();
    check([&] {
        EXPECT_EQ(checking->windowTitle(), QStringLiteral("Поверка Tarkel-70-2Р/2Р"));
        EXPECT_EQ(requests(from),
                  asks({"FILTER1", "FILTER2", "INPUTFUNC1", "INPUTFUNC2", "HOSTDOUTS", "CALIBRATIONENABLE"})
                      + QStringList({put("FILTER1", 0), put("FILTER2", 0), put("INPUTFUNC1", 1), put("INPUTFUNC2", 1)})
                      + asks({"DEVICEDIAG", "INPUTDIAG", "INPUTVALUE1", "INPUTVALUE2", "INPUTVALUEPH1", "INPUTVALUEPH2",
                              "DOUTS", "SENSORTYPE1", "SENSORTYPE2", "HOSTDOUTS"}));
        // 0x13 sets bits 0, 1 and 4, which are H1, H2 and L1.
        EXPECT_EQ(lamps(true), (QStringList{QStringLiteral("lcH1"), QStringLiteral("lcH2"), QStringLiteral("lcL1")}));
        set("DOUTS", 0x100);
        // Runs the timer's handler directly instead of waiting for it. With bit 8 alone set, the
        // three lamps lit before must go out as F lights.
        checking->MainTimerTimer();
        EXPECT_EQ(lamps(true), QStringList{QStringLiteral("lcFCOM")});
        for (const char* name : {"chbH1", "chbH2", "chbL1", "chbL2", "chbFCOM"}) {
            // DEVICEDIAG keeps the fixture's value here and the boxes stay disabled; the test that
            // clicks one sets it to 0x30 first.
            EXPECT_FALSE(in<QWidget>(name)->isEnabled()) << name;
            EXPECT_EQ(in<QWidget>(name)->property("HelpContext").toInt(), 232) << name;
        }
        EXPECT_EQ(in<QWidget>("edOutValue1"), nullptr);
        EXPECT_EQ(in<QComboBox>("cbSensor2")->count(), 29);
        test::snapshot(checking, QStringLiteral("TTarkel70_2R_2RCheckForm"));
    });
}

TEST_F(RegulatorsTarkel70VariantDialogs, TheRelayCheckDrivesAnOutputBitAndDefaultsFourInputs)
{
    openVariant(TprTarkel7X::kTarkel70_2R_2R);
    set("DEVICEDIAG", 0x30);
    set("HOSTDOUTS", 0);
    int from = 0;
    check([&] {
        click("chbH2");
        // H2 is bit 1 of HOSTDOUTS, so ticking it alone sends 2.
        EXPECT_EQ(writesTo("HOSTDOUTS"), QStringList{QStringLiteral("2")});
        checking->MainTimerTimer();
        EXPECT_EQ(in<TCheckBox>("chbH2")->checkState(), Qt::Checked);
        click("chbH2");
        // The earlier 2 is still in the list, hence last().
        EXPECT_EQ(writesTo("HOSTDOUTS").last(), QStringLiteral("0"));
        from = mark();
        press("bbSetDefaultValues");
    });
    // The defaults reach all four inputs of the map, sensor types first and then decimal points,
    // while the closing writes restore only two.
    EXPECT_EQ(requests(from), QStringList({put("SENSORTYPE1", 8), put("SENSORTYPE2", 8), put("SENSORTYPE3", 8),
                                           put("SENSORTYPE4", 8), put("DECIMALPOINT1", 1), put("DECIMALPOINT2", 1),
                                           put("DECIMALPOINT3", 1), put("DECIMALPOINT4", 1)})
                                  + checkClosing());
}

// An output of its own after the numbered ones (F, Tarkel-71's common L) is
// told by its own name, not by the head of the column above it: its
// network box is never heard as the first numbered output's.
struct OwnOutput {
    int code;
    // Object name of the network control under test; its spelling varies with the variant.
    const char* box;
    // UTF-8 text, decoded with fromUtf8() before the comparison.
    const char* name;
    const char* numbered;
};

// Takes the parameter interface alone, since the base is already a test fixture and TestWithParam
// would bring in a second Test base.
class RegulatorsOwnOutput : public RegulatorsTarkel70VariantDialogs, public testing::WithParamInterface<OwnOutput> {};

TEST_P(RegulatorsOwnOutput, IsHeardByItsOwnName)
{
    const OwnOutput& c = GetParam();
    openVariant(c.code);
    check([&] {
        // Stops the steps before a missing widget is dereferenced in the next line.
        ASSERT_NE(in<QWidget>(c.box), nullptr);
        EXPECT_EQ(in<QWidget>(c.box)->accessibleName(), QString::fromUtf8(c.name));
        EXPECT_NE(in<QWidget>(c.numbered)->accessibleName(), in<QWidget>(c.box)->accessibleName());
    });
}

// The four-current row compares with an edit box, as its L outputs are currents and have no
// network box to tick.
INSTANTIATE_TEST_SUITE_P(
    Variants, RegulatorsOwnOutput,
    testing::Values(OwnOutput{TprTarkel7X::kTarkel70_2R_2R, "chbFCOM", "Управление по сети: Выход F", "chbL1"},
                    OwnOutput{TprTarkel7X::kTarkel70_2AT_2R, "chbFCOM", "Управление по сети: Выход F", "chbL1"},
                    OwnOutput{TprTarkel7X::kTarkel70_2AT_2AT, "chbFCom", "Управление по сети: Выход F",
                              "edHostOutValue3"},
                    OwnOutput{TprTarkel7X::kTarkel71_4R, "chbLCOM", "Управление по сети: Выход L", "chbH1"}));
