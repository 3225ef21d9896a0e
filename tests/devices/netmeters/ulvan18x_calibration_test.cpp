// The single-phase meters' calibration dialogs against the simulated
// meters: what the meter receives for each kind of point, in order and in
// time, what the operator sees when a step fails, and closing.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "devices/netmeters/prUlvan18X.h"
#include "sim/SimNetMeters.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// The Ulvan-181 dialog's points.
enum { k4mA, k20mA, k0V, k100V, k500V, k0A, k1A, k5A, kPhase };

const QString kNotAll = QStringLiteral("Проведены не все настройки!");

QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }

QStringList refresh181() { return {"URMS?", "IRMS?", "AOUTVALUE?", "REACTIVEPOWER?"}; }

} // namespace

class NetMetersCalibration : public PageTest {
protected:
    TCalibrationDialog* dialog = nullptr;
    // The clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void calibrate(int code, const std::function<void()>& work)
    {
        open(code, TprUlvan18X::Registers());
        marks = {{test::clock().nowMs(), int(bus.traffic.size())}};
        test::clock().onSleep = [this](qint64) { marks.append({test::clock().nowMs(), int(bus.traffic.size())}); };
        workIn("bbCalibrate", dialog, work);
    }
    sim::NetMeterKnobs& knobs() const { return *sim::netMeterKnobs(*device); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QList<QRadioButton*> items() const { return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>(); }
    void choose(int index)
    {
        QRadioButton* item = items().at(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    bool lit(const char* led) const { return in<TLightCheck>(led)->Checked(); }
    bool enabled(const char* name) const { return in<QWidget>(name)->isEnabled(); }
    void type(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // The operator leaves the edit for the refresh button.
    void leave() { in<QPushButton>("bbUpdate")->setFocus(); }
    bool red(const char* edit) const { return in<QLineEdit>(edit)->palette().color(QPalette::Text) == QColor(Qt::red); }
    int mark() const { return int(bus.traffic.size()); }
    // When the request of that index went out.
    qint64 sentAt(int index) const
    {
        qint64 at = 0;
        for (const auto& [time, traffic] : marks)
            if (traffic <= index)
                at = time;
        return at;
    }
};

// The zero of the voltage: the prompt, then a pass in each range with its
// output scale, each command 250 ms after its set-up and 250 ms before the
// meter's word, the output's scale set back, and the refresh.
TEST_F(NetMetersCalibration, TheVoltageZeroRunsBothRangesAndSetsTheOutputBack)
{
    calibrate(TprUlvan18X::kUlvan181, [&] {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TUlvan181CalibrateForm"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-18"));
        int from = mark();
        choose(k0V);
        EXPECT_EQ(requests(from), (QStringList{"URANGE=0", "CALIBRATIONENABLE=16"}));
        EXPECT_TRUE(enabled("bbInputCal"));
        EXPECT_FALSE(enabled("edCLBU100V"));
        from = mark();
        press("bbInputCal");
        const QStringList pass1{
            "URANGE=0", "AOUTSOURCE=0", "AOUTHIGH=100", "CALIBRATIONENABLE=16", "CALIBRATIONCOMMAND=2", "DEVICEDIAG?"};
        const QStringList pass2{
            "URANGE=1", "AOUTSOURCE=0", "AOUTHIGH=500", "CALIBRATIONENABLE=16", "CALIBRATIONCOMMAND=2", "DEVICEDIAG?"};
        EXPECT_EQ(requests(from), pass1 + pass2 + QStringList({"AOUTSOURCE=0", "AOUTHIGH=100"}) + refresh181());
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Установите калибровочное напряжение 0,0 В\r\nи нажмите OK")});
        for (const int pass : {0, 6}) {
            const int high = from + pass + 2;
            // The write's own 200 ms, then the pass's 250 ms.
            EXPECT_GE(sentAt(high + 1) - sentAt(high), 450);
            EXPECT_LT(sentAt(high + 2) - sentAt(high + 1), 450);
            EXPECT_GE(sentAt(high + 3) - sentAt(high + 2), 450);
        }
        EXPECT_TRUE(lit("lc0V"));
        EXPECT_EQ(sim::netMeterCommands(*device), (QList<std::pair<qint64, int>>{{16, 2}, {16, 2}}));
    });
}

// A point of two passes is done only when both are: a write refused in the
// second leaves its LED dark although the first pass's test passed, and
// nothing after it is sent.
TEST_F(NetMetersCalibration, AWriteRefusedInTheSecondPassLeavesTheLedDark)
{
    calibrate(TprUlvan18X::kUlvan181, [&] {
        choose(k0A);
        knobs().writesBeforeRefusal = 5;
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), (QStringList{"IRANGE=0", "AOUTSOURCE=1", "AOUTHIGH=1", "CALIBRATIONENABLE=32",
                                               "CALIBRATIONCOMMAND=2", "DEVICEDIAG?", "IRANGE=1"}));
        EXPECT_FALSE(lit("lc0A"));
        EXPECT_EQ(shownTexts().value(1), failed(QStringLiteral("Ошибка записи IRANGE")));
    });
}

// A reference outside ±10 % or no number is refused when the edit is left
// (red, a beep, the focus back, nothing written); one within is written as
// typed. A point whose reference is refused is not chosen: nothing of it
// is sent.
TEST_F(NetMetersCalibration, AReferenceOutsideItsRangeIsNeverWritten)
{
    calibrate(TprUlvan18X::kUlvan181, [&] {
        int from = mark();
        choose(k100V);
        EXPECT_EQ(requests(from), (QStringList{"URANGE=0", "CALIBRATIONENABLE=16", "CLBU=100"}));
        for (const char* text : {"111", "abc"}) {
            const int beeps = test::beeper().beeps;
            from = mark();
            type("edCLBU100V", QString::fromLatin1(text));
            leave();
            EXPECT_TRUE(requests(from).isEmpty()) << text;
            EXPECT_TRUE(red("edCLBU100V")) << text;
            EXPECT_EQ(test::beeper().beeps, beeps + 1) << text;
            EXPECT_TRUE(in<QLineEdit>("edCLBU100V")->hasFocus()) << text;
        }
        from = mark();
        type("edCLBU100V", QStringLiteral("110"));
        leave();
        EXPECT_EQ(requests(from), QStringList{"CLBU=110"});
        EXPECT_FALSE(red("edCLBU100V"));

        in<QLineEdit>("edCLBU100V")->setText(QStringLiteral("111"));
        choose(k0V);
        from = mark();
        choose(k100V);
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_FALSE(items().at(k100V)->isChecked());
        EXPECT_FALSE(enabled("bbInputCal"));
        EXPECT_TRUE(red("edCLBU100V"));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
    });
}

// A choice whose write is refused is shown and arms nothing: the point is
// not chosen and none of the point controls can act.
TEST_F(NetMetersCalibration, AChoiceWhoseEnableIsRefusedArmsNothing)
{
    const struct {
        int item;
        int writesBefore;
        QStringList controls;
    } cases[] = {
        {k100V, 1, {"bbInputCal", "edCLBU100V"}},
        {k4mA, 0, {"edCLBUdelta", "bbUp", "bbDown", "bbOutputSave"}},
        {kPhase, 4, {"edCLBUPhase", "bbUpPhase", "bbDownPhase", "bbPhaseSave"}},
    };
    calibrate(TprUlvan18X::kUlvan181, [&] {
        for (const auto& c : cases) {
            knobs().writesBeforeRefusal = c.writesBefore;
            test::messages().shown.clear();
            const int from = mark();
            choose(c.item);
            EXPECT_EQ(requests(from).last().section(u'=', 0, 0), QStringLiteral("CALIBRATIONENABLE")) << c.item;
            EXPECT_EQ(shownTexts(), QStringList{failed(QStringLiteral("Ошибка записи CALIBRATIONENABLE"))}) << c.item;
            EXPECT_FALSE(items().at(c.item)->isChecked()) << c.item;
            for (const QString& name : c.controls)
                EXPECT_FALSE(enabled(name.toLatin1().constData())) << c.item << name.toStdString();
            knobs().writesBeforeRefusal = -1;
        }
    });
}

// The output points: the step written as a number, the trims and the store
// under the point's enable code; a store the meter refuses with CALE is
// shown, leaves the LED dark and the choice cleared, and nothing is
// refreshed.
TEST_F(NetMetersCalibration, OutputPointsTrimAndStoreAndCaleLeavesTheLedDark)
{
    calibrate(TprUlvan18X::kUlvan181, [&] {
        int from = mark();
        choose(k20mA);
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        EXPECT_EQ(requests(from),
                  QStringList({"CALIBRATIONENABLE=512", "CLBU=1", "CALIBRATIONCOMMAND=7", "CALIBRATIONCOMMAND=8",
                               "CALIBRATIONCOMMAND=10", "CALIBRATIONENABLE=0", "DEVICEDIAG?"})
                      + refresh181());
        const int store = from + 4;
        EXPECT_GE(sentAt(store + 1) - sentAt(store), 300);
        EXPECT_TRUE(lit("lc20mA"));
        EXPECT_FALSE(items().at(k20mA)->isChecked());

        knobs().refusals = {true};
        choose(k4mA);
        from = mark();
        press("bbOutputSave");
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONCOMMAND=9", "CALIBRATIONENABLE=0", "DEVICEDIAG?"}));
        EXPECT_FALSE(lit("lc4ma"));
        EXPECT_EQ(shownTexts(), QStringList{failed(QStringLiteral("Настройка не проведена - ошибка CALE!"))});
        EXPECT_FALSE(items().at(k4mA)->isChecked());
        for (const char* name : {"edCLBUdelta", "bbUp", "bbDown", "bbOutputSave"})
            EXPECT_FALSE(enabled(name)) << name;
        EXPECT_EQ(sim::netMeterCommands(*device),
                  (QList<std::pair<qint64, int>>{{512, 7}, {512, 8}, {512, 10}, {256, 9}}));

        // A step that is no number is refused, and so is the choice of a
        // point that would write it.
        choose(k4mA);
        type("edCLBUdelta", QStringLiteral("abc"));
        leave();
        from = mark();
        choose(k20mA);
        EXPECT_TRUE(requests(from).isEmpty()) << requests(from).join(u' ').toStdString();
        EXPECT_FALSE(items().at(k20mA)->isChecked());
        EXPECT_FALSE(enabled("bbOutputSave"));
    });
}

// The meter takes a command only under the enable code of its point: the
// 20 mA store under the 4 mA code sets CALE and is not taken.
TEST_F(NetMetersCalibration, TheMeterRefusesACommandUnderAnotherPointsCode)
{
    calibrate(TprUlvan18X::kUlvan181, [&] {
        choose(k4mA);
        EXPECT_TRUE(dialog->Write(QStringLiteral("CALIBRATIONCOMMAND"), QStringLiteral("10")));
        EXPECT_EQ(qint64(get("DEVICEDIAG")) & 0x80000, 0x80000);
        press("bbOutputSave");
        EXPECT_TRUE(lit("lc4ma"));
        EXPECT_EQ(qint64(get("DEVICEDIAG")) & 0x80000, 0);
    });
}

// The phase point sets both ranges and the reactive power onto the output;
// each press of its trim steps the correction and shows the reactive power
// again; the store lights its LED; another point disarms it.
TEST_F(NetMetersCalibration, ThePhasePointTrimsWhileTheReactivePowerIsWatched)
{
    calibrate(TprUlvan18X::kUlvan181, [&] {
        int from = mark();
        choose(kPhase);
        EXPECT_EQ(requests(from), (QStringList{"URANGE=0", "IRANGE=0", "AOUTSOURCE=4", "AOUTHIGH=100",
                                               "CALIBRATIONENABLE=64", "CLBU=10"}));
        for (const char* name : {"edCLBUPhase", "bbUpPhase", "bbDownPhase", "bbPhaseSave"})
            EXPECT_TRUE(enabled(name)) << name;
        EXPECT_FALSE(enabled("bbUp"));
        EXPECT_FALSE(enabled("bbInputCal"));
        from = mark();
        press("bbUpPhase");
        press("bbUpPhase");
        EXPECT_EQ(in<QLineEdit>("edReactivePower")->text(), numtext::fixed(204, 1));
        press("bbDownPhase");
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONCOMMAND=26", "REACTIVEPOWER?", "CALIBRATIONCOMMAND=26",
                                               "REACTIVEPOWER?", "CALIBRATIONCOMMAND=27", "REACTIVEPOWER?"}));
        EXPECT_EQ(in<QLineEdit>("edReactivePower")->text(), numtext::fixed(202.5, 1));

        choose(k0V);
        for (const char* name : {"edCLBUPhase", "bbUpPhase", "bbDownPhase", "bbPhaseSave"})
            EXPECT_FALSE(enabled(name)) << name;
        choose(kPhase);
        from = mark();
        press("bbPhaseSave");
        EXPECT_EQ(requests(from),
                  QStringList({"CALIBRATIONCOMMAND=28", "CALIBRATIONENABLE=0", "DEVICEDIAG?"}) + refresh181());
        EXPECT_TRUE(lit("lcPhase"));
        EXPECT_FALSE(items().at(kPhase)->isChecked());
        EXPECT_FALSE(enabled("bbPhaseSave"));
    });
}

// The Ulvan-180 dialog: seven points without the output, the ranges of its
// references at their own items, passes without the output's writes, and
// an opening that only refreshes.
TEST_F(NetMetersCalibration, TheUlvan180DialogHasNoOutputAndItsOwnItems)
{
    const int from = mark();
    calibrate(TprUlvan18X::kUlvan180, [&] {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TUlvan180CalibrateForm"));
        EXPECT_EQ(requests(from).mid(requests(from).indexOf(QStringLiteral("URMS?"))),
                  (QStringList{"URMS?", "IRMS?", "REACTIVEPOWER?"}));
        EXPECT_FALSE(requests(from).contains(QStringLiteral("AOUTLOW=0")));
        QStringList texts;
        for (const QRadioButton* item : items())
            texts << item->text();
        EXPECT_EQ(texts, (QStringList{"0 В", "100 В", "500 В", "0 А", "1 А", "5 А", "Фазовый сдвиг"}));
        for (const char* name : {"edCLBUdelta", "bbUp", "bbOutputSave", "lc4ma", "edAOut"})
            EXPECT_EQ(in<QWidget>(name), nullptr) << name;
        const struct {
            int item;
            const char* edit;
            const char* refused;
            const char* accepted;
        } limits[] = {{1, "edCLBU100V", "111", "90"},
                      {2, "edCLBU500V", "551", "450"},
                      {4, "edCLBU1A", "1,11", "1,1"},
                      {5, "edCLBU5A", "4,4", "5,5"}};
        for (const auto& l : limits) {
            choose(l.item);
            int at = mark();
            type(l.edit, QString::fromLatin1(l.refused));
            leave();
            EXPECT_TRUE(requests(at).isEmpty()) << l.edit;
            at = mark();
            type(l.edit, QString::fromLatin1(l.accepted));
            leave();
            EXPECT_EQ(requests(at).size(), 1) << l.edit;
        }
        choose(6);
        EXPECT_TRUE(enabled("bbUpPhase"));
        choose(0);
        const int take = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(take),
                  (QStringList{"URANGE=0", "CALIBRATIONENABLE=16", "CALIBRATIONCOMMAND=2", "DEVICEDIAG?", "URANGE=1",
                               "CALIBRATIONENABLE=16", "CALIBRATIONCOMMAND=2", "DEVICEDIAG?", "URMS?", "IRMS?",
                               "REACTIVEPOWER?"}));
        EXPECT_GE(sentAt(take + 1) - sentAt(take), 450);
    });
}

// Closing resets the enable code and the command. With every point done
// it warns of nothing; with a meter silent before any point, the one box
// names the one setting the opening changed, as one that may stay (the
// enable, never set, says nothing), and the dialog closes all the same. A lower bound found at 0,
// which the opening writes, was never changed and is not named.
TEST_F(NetMetersCalibration, ClosingWarnsOfPointsLeftAndClosesWhateverTheMeterDoes)
{
    int closing = 0;
    int boxes = 0;
    calibrate(TprUlvan18X::kUlvan181, [&] {
        for (const int point : {k4mA, k20mA, kPhase}) {
            choose(point);
            press(point == kPhase ? "bbPhaseSave" : "bbOutputSave");
        }
        for (const int point : {k0V, k100V, k500V, k0A, k1A, k5A}) {
            choose(point);
            press("bbInputCal");
        }
        boxes = int(shownTexts().size());
        closing = mark();
    });
    EXPECT_EQ(requests(closing).mid(0, 2), (QStringList{"CALIBRATIONENABLE=0", "CALIBRATIONCOMMAND=0"}));
    EXPECT_EQ(shownTexts().size(), boxes) << shownTexts().join(u'/').toStdString();
    EXPECT_EQ(boxes, 6);

    for (const int found : {0, 4}) {
        SCOPED_TRACE(found);
        set("AOUTLOW", found);
        test::messages().shown.clear();
        bool open = false;
        workIn("bbCalibrate", dialog, [&] {
            device->faults.silent = true;
            open = dialog->isVisible();
        });
        device->faults.silent = false;
        EXPECT_TRUE(open);
        QStringList expected{QStringLiteral("Проведены не все настройки!")};
        if (found != 0)
            expected << QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                       "Параметры токового выхода: Нижняя граница преобразования (AOUTLOW) = 4\r\n"
                                       "В приборе могут остаться значения настройки.");
        EXPECT_EQ(shownTexts(), expected);
    }
}

// The ranges and the output the points set go back as the meter held them
// when the dialog closes; one the meter still refuses is named in one box,
// and the others come back all the same.
TEST_F(NetMetersCalibration, ClosingGivesTheRangesAndTheOutputBack)
{
    open(TprUlvan18X::kUlvan181, TprUlvan18X::Registers());
    const std::vector<std::pair<const char*, double>> held = {
        {"URANGE", 1}, {"IRANGE", 1}, {"AOUTSOURCE", 2}, {"AOUTLOW", 10}, {"AOUTHIGH", 300}};
    for (const auto& [key, value] : held)
        set(key, value);
    workIn("bbCalibrate", dialog, [&] {
        choose(kPhase);
        EXPECT_EQ(get("URANGE"), 0);
        EXPECT_EQ(get("AOUTSOURCE"), 4);
    });
    for (const auto& [key, value] : held)
        EXPECT_EQ(get(key), value) << key;

    test::messages().shown.clear();
    const quint16 source = row("AOUTSOURCE").modbusRegister;
    workIn("bbCalibrate", dialog, [&] {
        choose(k0V);
        press("bbInputCal");
        device->onRequest = [source](sim::Instrument& in, const QByteArray& request) {
            const bool writes = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == source;
            in.faults.exceptionCode = writes ? 4 : 0;
        };
        test::messages().shown.clear();
    });
    device->onRequest = {};
    const QStringList boxes = shownTexts().filter(QStringLiteral("AOUTSOURCE"));
    ASSERT_EQ(boxes.size(), 1) << shownTexts().join(u'/').toStdString();
    EXPECT_FALSE(boxes.constFirst().contains(QStringLiteral("URANGE")));
    EXPECT_EQ(get("URANGE"), 1);
    EXPECT_EQ(get("AOUTHIGH"), 300);
}
