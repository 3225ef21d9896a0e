// The Tarkel-71 calibration dialogs against simulated instruments: only
// what four inputs, their longer settling and each variant's outputs change
// from the Tarkel-70's.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/widgets/Lightchk.h"
#include "devices/regulators/prTarkel7X.h"
#include "sim/SimRegulators.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

// Drives the calibration dialogs of three regulator variants as a user would, by clicks and keys,
// and checks the exact requests sent, the lamps lit and the messages shown. A test opens a
// variant, then runs its steps inside calibrate(), where the dialog exists. It sets up a point,
// takes mark() as the position in the bus traffic, presses a button and compares requests(from)
// with lists built by step() and refresh(). Pauses of the simulated clock are logged next to the
// traffic count, so settling times are checked without real waiting. What the dialog says on
// closing is checked after calibrate() returns.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// Must stay outside the unnamed namespace: GoogleTest finds PrintTo through the argument's own
// namespace, which for Qt types is the global one.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }
QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }

// What a refresh of the values reads when no input reports a fault.
QStringList refresh()
{
    // Nine reads in a fixed order: the diagnosis, all four INPUTVALUE, then all four INPUTVALUEPH.
    // The comparisons are exact, so the order matters.
    QStringList reads{asked("INPUTDIAG")};
    for (const char* stem : {"INPUTVALUE", "INPUTVALUEPH"})
        for (int n = 1; n <= 4; ++n)
            reads << QString::fromLatin1(stem) + QString::number(n) + u'?';
    return reads;
}

// One step of an input point: the sensor type, the reference, the enable
// value and the command, then the regulator's word on it.
QStringList step(const char* sensor, int type, double reference, int enable, int command)
{
    // The double goes through arg() in its shortest form, so 50 gives CLBU=50 and 49.5 gives
    // CLBU=49.5, with a dot whatever the dialog displays.
    return {put(sensor, type), QStringLiteral("CLBU=%1").arg(reference), put("CALIBRATIONENABLE", enable),
            put("CALIBRATIONCOMMAND", command), asked("DEVICEDIAG")};
}

const QString kNotAllDone = QStringLiteral("Проведены не все настройки!");
// The points by their place: the zero, the gains, the cold junction, the outputs.
constexpr int kZero = 0;
constexpr int k50mV = 1;
constexpr int kColdJunction = 8;
// The two output points follow the nine input points, so these indexes exist only in the dialogs
// with eleven points.
constexpr int k4mAOut = 9;
constexpr int k20mAOut = 10;
// The settling after a sensor type, and the write pause before it ends.
constexpr qint64 kSettledMs = 8500;

} // namespace

class RegulatorsTarkel71Calibration : public PageTest {
public:
    TCalibrationDialog* dialog = nullptr;
    // The clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void openVariant(int code)
    {
        open(code, TprTarkel7X::Registers());
        showTab(1);
        // The log starts with one entry taken after the page is open, so a request sent before the
        // first pause still has a time to be measured from.
        marks = {{test::clock().nowMs(), int(bus.traffic.size())}};
        test::clock().onSleep = [this](qint64) { marks.append({test::clock().nowMs(), int(bus.traffic.size())}); };
    }
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", dialog, work); }

    template <class T>
    T* in(const char* name) const
    {
        // Gives null when the dialog has no such child; tests rely on this to prove that a control
        // is absent.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Qt returns the children in the order they were added to the group, and the point indexes
    // depend on that order.
    QList<QRadioButton*> items() const { return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>(); }
    void choose(int index)
    {
        QRadioButton* item = items().at(index);
        // Clicks near the left edge, on the button's mark: a radio button stretched wider than its
        // text does not react over its whole width.
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    // Steps with the arrow keys so the box reacts as it does to a user; going from 0 to 3 takes
    // three Downs, and an index already current sends no key. The index must exist in the list,
    // since the loops end only on reaching it.
    void pick(const char* combo, int index)
    {
        auto* box = in<QComboBox>(combo);
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }
    void typeInto(const char* edit, const QString& text, Qt::Key key)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        // Selecting everything first makes the typed text replace the old value instead of joining
        // it.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
    }
    QStringList litLamps() const
    {
        QStringList on;
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            if (l->Checked())
                on << l->objectName();
        // Sorted so that expected lists need not follow the order in which the lamps were created.
        on.sort();
        return on;
    }
    int mark() const { return int(bus.traffic.size()); }
    // Finds the last pause logged before request number index went out: a traffic count not above
    // index means it was still unsent. With marks (0, 0), (500, 3) and (8500, 4), request 3 gives
    // 500 and request 4 gives 8500.
    qint64 sentAt(int index) const
    {
        qint64 at = 0;
        for (const auto& [time, traffic] : marks)
            if (traffic <= index)
                at = time;
        return at;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

struct Variant {
    int code;
    const char* formClass;
    const char* caption;
    int points;
    // The count covers all channels: 33 is eight points for each of four channels plus the single
    // lcCJC. Two output points add two lamps per output, giving 41 with four outputs and 37 with
    // two.
    int lamps;
    // Empty where the dialog has no output list at all.
    QStringList outputs;
    QSize client;
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.formClass; }

class RegulatorsTarkel71CalibrationOpening : public RegulatorsTarkel71Calibration,
                                             public testing::WithParamInterface<Variant> {};

TEST_P(RegulatorsTarkel71CalibrationOpening, OffersFourChannelsAndItsOutputs)
{
    const Variant& v = GetParam();
    openVariant(v.code);
    calibrate([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(v.formClass));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(v.caption));
        EXPECT_EQ(items().size(), v.points);
        EXPECT_EQ(dialog->findChildren<TLightCheck*>().size(), v.lamps);
        auto* channels = in<QComboBox>("cbChannel");
        // A failed ASSERT leaves only this lambda, so the dialog still closes and the message
        // check after it still runs.
        ASSERT_EQ(channels->count(), 4);
        EXPECT_EQ(channels->itemText(3), QStringLiteral("4"));
        QStringList outputs;
        if (auto* out = in<QComboBox>("cbOut"))
            for (int i = 0; i < out->count(); ++i)
                outputs << out->itemText(i);
        EXPECT_EQ(outputs, v.outputs);
        EXPECT_EQ(in<QLineEdit>("edInputValue4")->text(), QStringLiteral("108,200"));
        EXPECT_EQ(in<QLineEdit>("edInputValuePh3")->text(), QStringLiteral("20,125"));
        // The starting size, or larger where the contents need it.
        EXPECT_GE(dialog->width(), v.client.width());
        EXPECT_GE(dialog->height(), v.client.height());
        test::snapshot(dialog, QString::fromLatin1(v.formClass));
    });
    // No point was calibrated, so closing brings exactly one reminder.
    EXPECT_EQ(messages(), QStringList{kNotAllDone});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Variants, RegulatorsTarkel71CalibrationOpening,
    testing::Values(
        Variant{TprTarkel7X::kTarkel71_4R, "TTarkel71_4RCalibrateForm", "Метрологическая настройка Tarkel-71-4Р",
                9, 33, {}, {561, 443}},
        Variant{TprTarkel7X::kTarkel71_4AT, "TTarkel71_4ATCalibrateForm", "Метрологическая настройка Tarkel-71-4AT",
                11, 41, {QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"), QStringLiteral("H4")},
                {561, 533}},
        Variant{TprTarkel7X::kTarkel71_2AT_2R, "TTarkel71_2AT_2RCalibrateForm",
                "Метрологическая настройка Tarkel-71-2АТ/2Р", 11, 37, {QStringLiteral("H1"), QStringLiteral("H3")},
                {561, 533}}),
    [](const auto& tested) { return std::string(tested.param.formClass); });
// clang-format on

// Four ranges in the regulator's order, each settled 8 s after the 0,5 s
// write pause, and the input left on 50 mV.
TEST_F(RegulatorsTarkel71Calibration, TheZeroOfChannelFourLightsOnlyItsLamp)
{
    openVariant(TprTarkel7X::kTarkel71_4R);
    calibrate([&] {
        pick("cbChannel", 3);
        choose(kZero);
        // Taken after the channel and the point are chosen, so that only what the button sends is
        // compared.
        const int from = mark();
        press("bbInputCal");
        QStringList expected;
        for (const int type : {0, 1, 3, 2})
            expected << step("SENSORTYPE4", type, 0, 19, 2);
        // After the four steps of five requests each, the sensor type and reference are written
        // once more and the nine reads follow, 31 requests in all.
        expected << put("SENSORTYPE4", 0) << QStringLiteral("CLBU=0") << refresh();
        EXPECT_EQ(requests(from), expected);
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc0V4")});
        // The request at from is the sensor type and the next one is the reference, so the gap
        // between them is the settling itself.
        EXPECT_GE(sentAt(from + 1) - sentAt(from), kSettledMs);
        EXPECT_LT(sentAt(from + 1) - sentAt(from), kSettledMs + 100);
    });
    // Read from the simulated instrument after closing: four enable and command pairs, and no
    // further command from the closing.
    EXPECT_EQ(sim::regulatorCommands(*device), (QList<std::pair<qint64, int>>{{19, 2}, {19, 2}, {19, 2}, {19, 2}}));
}

TEST_F(RegulatorsTarkel71Calibration, AGroupGainWritesTheChosenChannelAndLightsAllFour)
{
    openVariant(TprTarkel7X::kTarkel71_4AT);
    calibrate([&] {
        pick("cbCalType", 1);
        pick("cbChannel", 2);
        choose(k50mV);
        const int from = mark();
        press("bbInputCal");
        // Only SENSORTYPE3 is written although four lamps light. Unlike the zero, a gain takes one
        // step and needs no write to return the input to type 0.
        EXPECT_EQ(requests(from), step("SENSORTYPE3", 0, 50, 26, 3) + refresh());
        EXPECT_EQ(litLamps(), (QStringList{QStringLiteral("lc50mV1"), QStringLiteral("lc50mV2"),
                                           QStringLiteral("lc50mV3"), QStringLiteral("lc50mV4")}));
    });
}

TEST_F(RegulatorsTarkel71Calibration, TheColdJunctionOfChannelFourIsTakenIndividually)
{
    openVariant(TprTarkel7X::kTarkel71_2AT_2R);
    calibrate([&] {
        // Group calibration is selected first, so the checks below show that choosing the cold
        // junction itself switches to individual and locks the list.
        pick("cbCalType", 1);
        pick("cbChannel", 3);
        choose(kColdJunction);
        EXPECT_EQ(in<QComboBox>("cbCalType")->currentText(), QStringLiteral("Индивидуальная"));
        EXPECT_FALSE(in<QComboBox>("cbCalType")->isEnabled());
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step("SENSORTYPE4", 8, 23, 131, 4) + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lcCJC")});
    });
}

// The mixed dialog's second output is H3: output 3 in the mode word and
// in its lamps' names.
TEST_F(RegulatorsTarkel71Calibration, TheMixedDialogTrimsH3AsTheThirdOutput)
{
    openVariant(TprTarkel7X::kTarkel71_2AT_2R);
    calibrate([&] {
        pick("cbOut", 1);
        in<QLineEdit>("edCLBUdelta")->setText(QStringLiteral("1"));
        int from = mark();
        choose(k20mAOut);
        // Choosing the point already sends the mode word, before anything is saved. 66 is 64 + 2,
        // and 2 is output 3 counted from zero; the list position, 1, would give 65.
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 66), put("CLBU", 5)}));
        from = mark();
        press("bbOutputSave");
        // Only the first two requests are compared; whatever follows the save is left open here.
        EXPECT_EQ(requests(from).mid(0, 2), (QStringList{put("CALIBRATIONCOMMAND", 10), asked("DEVICEDIAG")}));
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc20mAOut3")});
    });
}

TEST_F(RegulatorsTarkel71Calibration, TheFourCurrentDialogStoresH4AtFourMilliamperes)
{
    openVariant(TprTarkel7X::kTarkel71_4AT);
    calibrate([&] {
        pick("cbOut", 3);
        const int from = mark();
        choose(k4mAOut);
        // value(0) yields an empty string if nothing was sent, so the comparison fails cleanly
        // instead of reading past the end.
        EXPECT_EQ(requests(from).value(0), put("CALIBRATIONENABLE", 35));
        press("bbOutputSave");
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc4mAOut4")});
    });
    // The save sends command 9 under the enable value 35 already written when the point was
    // chosen.
    EXPECT_EQ(sim::regulatorCommands(*device).value(0), (std::pair<qint64, int>{35, 9}));
}

// No output to trim: a reference goes to the instrument as typed, and with
// every lamp lit the dialog closes without a word.
TEST_F(RegulatorsTarkel71Calibration, TheRelayDialogWritesReferencesAsTypedAndClosesQuietlyWhenDone)
{
    openVariant(TprTarkel7X::kTarkel71_4R);
    calibrate([&] {
        for (const char* name : {"cbOut", "edCLBUdelta", "bbUp", "bbDown", "bbOutputSave", "lc4mAOut1"})
            EXPECT_EQ(in<QWidget>(name), nullptr) << name;
        choose(k50mV);
        const int from = mark();
        // Leaving the field with Tab is what sends the reference: the comma typed becomes a dot on
        // the wire, and no correction is added.
        typeInto("edCLBU50mV", QStringLiteral("49,5"), Qt::Key_Tab);
        EXPECT_EQ(requests(from), QStringList{QStringLiteral("CLBU=49.5")});
        in<QLineEdit>("edCLBU50mV")->setText(QStringLiteral("50,00"));
        // The lamps are set directly, which stands for a finished calibration without running
        // every point.
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            l->SetChecked(true);
    });
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
}

TEST_F(RegulatorsTarkel71Calibration, EachChannelShowsItsOwnDiagnosis)
{
    openVariant(TprTarkel7X::kTarkel71_4R);
    calibrate([&] {
        const struct {
            int diag;
            std::array<const char*, 4> shown;
        } cases[] = {
            {0x800, {"109,152", "12,250", "Замыкание датчика", "108,200"}},
            {0x9000, {"109,152", "12,250", "107,850", "Обрыв датчика"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.diag);
            set("INPUTDIAG", c.diag);
            press("bbUpdate");
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(in<QLineEdit>(QStringLiteral("edInputValue%1").arg(n + 1).toLatin1().constData())->text(),
                          QString::fromUtf8(c.shown.at(std::size_t(n))))
                    << n + 1;
        }
    });
}

// An opening that failed partway still leaves every input its 8 s.
TEST_F(RegulatorsTarkel71Calibration, AFailedOpeningStillSettlesEveryPoint)
{
    openVariant(TprTarkel7X::kTarkel71_4AT);
    // Removing the register makes its read fail. It is done once the page is open, so the failure
    // falls in the dialog's own opening.
    device->holding.erase(row("INPUTFUNC4").modbusRegister);
    calibrate([&] {
        // Not read, so not changed: the opening stops there.
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка чтения INPUTFUNC4"))});
        pick("cbChannel", 2);
        choose(k50mV);
        const int from = mark();
        press("bbInputCal");
        // The gap is measured from the sensor type to the reference, as in the zero test, but for
        // a gain on channel 3.
        EXPECT_GE(sentAt(from + 1) - sentAt(from), kSettledMs);
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc50mV3")});
    });
}
