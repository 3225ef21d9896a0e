// The revision-17 Brensa-410's calibration dialog against the simulated
// module, opened from the page in protected mode: the selection armed on
// opening and on every change, what a point writes and waits for, its lamps
// by mode, the module's refusal (the zero's included), the references
// entered, the points done at closing and what closing gives back.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QString::fromLatin1(key)).arg(value); }
QString numbered(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }
QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }

const QString kVoltage = QStringLiteral("Установите джамперы в положение НАПРЯЖЕНИЕ\r\nИ нажмите кнопку OK.");
const QString kCurrent = QStringLiteral("Установите джамперы в положение ТОК\r\nИ нажмите кнопку OK.");
const QString kCale = failed(QStringLiteral("Настройка не проведена: сигнал CALE"));
const QString kNotAllDone = QStringLiteral("Проведены не все настройки!");

enum Item { kZero, k50mV, k150mV, k500mV, k1V, k20mA, kColdJunction };
enum Mode { kIndividual, kGroup };

} // namespace

class Brensa410Calibration : public PageTest {
protected:
    TCalibrationDialog* dialog = nullptr;
    // The pauses of a second or more the program took, in order.
    QList<qint64> waits;

    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa410::kTypeCode, TprBrensa410::Registers(), true);
        test::clock().onSleep = [this](qint64 ms) {
            if (ms >= 1000)
                waits << ms;
        };
    }
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", dialog, work); }

    sim::IoModuleKnobs& knobs() { return *sim::ioModuleKnobs(*device); }
    int mark() const { return int(bus.traffic.size()); }
    QStringList writesSince(int from) const
    {
        QStringList writes;
        for (const QString& r : requests(from))
            if (r.contains(QLatin1Char('=')))
                writes << r;
        return writes;
    }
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
    // The operator picks another item from the list dropped down.
    void pick(const char* combo, int index)
    {
        auto* box = in<QComboBox>(combo);
        if (box->currentIndex() == index)
            return;
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // A point on the input in the mode, from the choice to the end.
    void run(int item, int mode, int input)
    {
        pick("cbCalType", mode);
        pick("cbChannel", input - 1);
        choose(item);
        press("bbInputCal");
    }
    QStringList litLamps() const
    {
        QStringList on;
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            if (l->Checked())
                on << l->objectName();
        on.sort();
        return on;
    }
    static QStringList row(const char* prefix)
    {
        QStringList names;
        for (int n = 1; n <= 8; ++n)
            names << numbered(prefix, n);
        return names;
    }
};

// Opening from the page reads what it changes, arms the group of input 1
// and sets the filters off and every input to the highest priority, then
// shows the values; each change of mode or input arms the selection anew
// and clears the point; closing disarms the module, gives every input back
// and says that points are left. The page's revision is not asked again.
TEST_F(Brensa410Calibration, OpeningArmsTheGroupAndClosingGivesTheInputsBack)
{
    const int revisionReads = readsOf("REVID");
    const QStringList filters = {"0", "0", "1", "2", "0", "0", "0", "0"};
    for (int n = 1; n <= 8; ++n)
        set(qPrintable(numbered("FILTER", n)), filters[n - 1].toInt());
    QStringList before;
    for (const char* stem : {"FILTER", "PRIOR", "INPTYPE"})
        for (int n = 1; n <= 8; ++n)
            before << put(qPrintable(numbered(stem, n)), qint64(get(qPrintable(numbered(stem, n)))));
    int from = mark();
    int closing = 0;
    calibrate([&] {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TBrensa410CalibrateForm"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Brensa-410"));
        EXPECT_EQ(in<QComboBox>("cbCalType")->currentIndex(), kGroup);
        EXPECT_EQ(in<QComboBox>("cbChannel")->currentText(), QStringLiteral("1"));
        QStringList texts;
        for (QRadioButton* item : items()) {
            texts << item->text();
            EXPECT_FALSE(item->isChecked());
        }
        EXPECT_EQ(texts, (QStringList{"0", "50 мВ", "150 мВ", "500 мВ", "1000 мВ", "20 мА", "Колба"}));
        EXPECT_EQ(dialog->findChildren<TLightCheck*>().size(), 49);
        EXPECT_TRUE(litLamps().isEmpty());
        const std::pair<const char*, const char*> edits[] = {{"edCLBU50mV", "50,00"},  {"edCLBU150mV", "150"},
                                                             {"edCLBU500mV", "500"},   {"edCLBU1V", "1000"},
                                                             {"edCLBU20ma", "20,000"}, {"edCLBUCJC", "23,0"}};
        for (const auto& [name, text] : edits) {
            EXPECT_EQ(in<TEdit>(name)->text(), QString::fromUtf8(text)) << name;
            EXPECT_FALSE(in<TEdit>(name)->isEnabled()) << name;
        }
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), in<QPushButton>("bbUpdate"));
        QStringList opening = {put("ECHCALIBRATION", 0), put("EGRCALIBRATION", 1)};
        for (int n = 1; n <= 8; ++n)
            opening << put(qPrintable(numbered("FILTER", n)), 0);
        for (int n = 1; n <= 8; ++n)
            opening << put(qPrintable(numbered("PRIOR", n)), 3);
        EXPECT_EQ(writesSince(from), opening);
        EXPECT_EQ(in<TEdit>("edInpValue1")->text(), QStringLiteral("215,5"));
        EXPECT_EQ(in<TEdit>("edPhValue1")->text(), QStringLiteral("8,812"));
        test::snapshot(dialog, QStringLiteral("TBrensa410CalibrateForm"));
        EXPECT_EQ(test::lampsHeading(dialog), QStringLiteral("Настройка проведена"));

        // Individual on input 5, then the group of input 3; a point chosen
        // before is no longer chosen.
        choose(k150mV);
        EXPECT_TRUE(in<TEdit>("edCLBU150mV")->isEnabled());
        from = mark();
        pick("cbCalType", kIndividual);
        pick("cbChannel", 4);
        EXPECT_FALSE(items().at(k150mV)->isChecked());
        pick("cbCalType", kGroup);
        pick("cbChannel", 2);
        EXPECT_EQ(writesSince(from),
                  (QStringList{put("EGRCALIBRATION", 0), put("ECHCALIBRATION", 1), put("EGRCALIBRATION", 0),
                               put("ECHCALIBRATION", 16), put("ECHCALIBRATION", 0), put("EGRCALIBRATION", 5),
                               put("ECHCALIBRATION", 0), put("EGRCALIBRATION", 3)}));
        closing = mark();
    });
    QStringList expected = {put("EGRCALIBRATION", 0), put("ECHCALIBRATION", 0), put("CALIBRATION", 0)};
    EXPECT_EQ(writesSince(closing), expected + before);
    EXPECT_EQ(test::shownTexts(), QStringList{kNotAllDone});
    EXPECT_EQ(readsOf("REVID"), revisionReads);
}

// A gain point re-arms the selection, asks for the jumpers, switches the
// input's type, lets it settle 4 s, writes the reference, takes 2 s, sends
// the gain command and reads the module's word 2 s later; 1,6 s after it
// the values show again and no point is chosen. Input 4 alone lights its
// lamp; the group lights the row.
TEST_F(Brensa410Calibration, AGainPointLightsItsInputOrTheWholeRow)
{
    calibrate([&] {
        int from = mark();
        test::messages().shown.clear();
        run(k500mV, kIndividual, 4);
        QStringList sent = requests(from);
        sent.erase(std::remove_if(sent.begin(), sent.end(),
                                  [](const QString& r) { return !r.contains('=') && r != QStringLiteral("SMSTS?"); }),
                   sent.end());
        EXPECT_EQ(sent,
                  (QStringList{put("EGRCALIBRATION", 0), put("ECHCALIBRATION", 1), put("EGRCALIBRATION", 0),
                               put("ECHCALIBRATION", 8), put("EGRCALIBRATION", 0), put("ECHCALIBRATION", 8),
                               put("INPTYPE4", 2), put("CLBU", 500), put("CALIBRATION", 3), QStringLiteral("SMSTS?")}))
            << sent.join('|').toStdString();
        EXPECT_EQ(test::shownTexts(), QStringList{kVoltage});
        EXPECT_EQ(waits, (QList<qint64>{4000, 2000, 2000, 1600}));
        EXPECT_EQ(litLamps(), QStringList{"lc500mV4"});
        EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{3, 0, 8}}));
        EXPECT_EQ(dialog->ItemIndex(), -1);

        // "Настроить" again, with no point chosen: nothing is sent, the
        // pause and the values follow all the same.
        EXPECT_TRUE(in<QPushButton>("bbInputCal")->isEnabled());
        waits.clear();
        from = mark();
        press("bbInputCal");
        EXPECT_TRUE(writesSince(from).isEmpty());
        EXPECT_TRUE(requests(from).contains(QStringLiteral("INPUTVALUE8?")));
        EXPECT_EQ(waits, QList<qint64>{1600});

        run(k20mA, kGroup, 2);
        EXPECT_EQ(test::shownTexts().last(), kCurrent);
        EXPECT_EQ(knobs().commands.last(), (sim::IoCalibration{3, 2, 0}));
        EXPECT_EQ(litLamps(), row("lc20mAIn") + QStringList{"lc500mV4"});
    });
}

// The zero takes all five ranges in turn, arming the selection again after
// each of the first four that was taken. A refusal of the 150 mV zero is shown, the
// others still run, and the row stays dark: one range left unadjusted is
// no zero done. Taken cleanly, the row lights.
TEST_F(Brensa410Calibration, AZeroRefusedOnOneRangeRunsTheRestAndLightsNothing)
{
    calibrate([&] {
        knobs().refusals = {false, true};
        const int from = mark();
        test::messages().shown.clear();
        run(kZero, kGroup, 1);
        EXPECT_EQ(test::shownTexts(), (QStringList{kVoltage, kCale}));
        EXPECT_EQ(writesTo("INPTYPE1").mid(0, 5), (QStringList{"0", "1", "2", "3", "4"}));
        EXPECT_EQ(knobs().commands.size(), 5);
        for (const sim::IoCalibration& c : knobs().commands)
            EXPECT_EQ(c, (sim::IoCalibration{2, 1, 0}));
        // Armed before the point and after the 50, 500 and 1000 mV zeros.
        EXPECT_EQ(writesSince(from).count(put("EGRCALIBRATION", 1)), 4);
        EXPECT_TRUE(litLamps().isEmpty());

        knobs().commands.clear();
        run(kZero, kGroup, 1);
        EXPECT_EQ(knobs().commands.size(), 5);
        EXPECT_EQ(litLamps(), row("lc0V"));
    });
}

// The cold junction, in group mode too, is armed by the guard and the
// chosen input's bit, never by the group, on the first thermocouple type.
TEST_F(Brensa410Calibration, TheColdJunctionIsArmedByTheGuardInEitherMode)
{
    calibrate([&] {
        pick("cbChannel", 2);
        choose(kColdJunction);
        EXPECT_TRUE(in<TEdit>("edCLBUCJC")->isEnabled());
        EXPECT_FALSE(in<TEdit>("edCLBU50mV")->isEnabled());
        const int from = mark();
        test::messages().shown.clear();
        press("bbInputCal");
        EXPECT_EQ(test::shownTexts(), QStringList{kVoltage});
        EXPECT_EQ(writesSince(from),
                  (QStringList{put("EGRCALIBRATION", chosen::kBrensa410ColdJunctionGuard), put("ECHCALIBRATION", 4),
                               put("INPTYPE3", 6), put("CLBU", 23), put("CALIBRATION", 4)}));
        EXPECT_EQ(litLamps(), QStringList{"lcCJC"});
    });
}

// The module's word 2 s after the command: bit 5 of SMSTS fails the point
// with the CALE message; a word without it passes.
TEST_F(Brensa410Calibration, OnlyBit5OfTheStatusFailsAPoint)
{
    const struct {
        qint64 status;
        bool refused;
    } cases[] = {{31, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        set("SMSTS", double(c.status));
        calibrate([&] {
            knobs().refusals = {c.refused};
            test::messages().shown.clear();
            run(k50mV, kIndividual, 1);
            EXPECT_EQ(get("SMSTS"), c.refused ? 32 : 31);
            EXPECT_EQ(litLamps(), c.refused ? QStringList() : QStringList{"lc50mV1"});
            EXPECT_EQ(test::shownTexts().contains(kCale), c.refused);
        });
    }
}

// Leaving a reference edit writes its number; a text that is no number
// turns red, keeps the focus and writes nothing, also when the point is
// taken with it.
TEST_F(Brensa410Calibration, AReferenceIsWrittenAsANumberAndAWrongOneIsRefused)
{
    calibrate([&] {
        choose(k50mV);
        auto* edit = in<TEdit>("edCLBU50mV");
        edit->setFocus();
        edit->selectAll();
        input::type(edit, QStringLiteral("50,0"));
        int from = mark();
        in<QPushButton>("bbUpdate")->setFocus();
        EXPECT_EQ(writesSince(from), QStringList{put("CLBU", 50)});
        EXPECT_NE(edit->palette().color(QPalette::Text), QColor(Qt::red));

        edit->setFocus();
        edit->selectAll();
        input::type(edit, QStringLiteral("abc"));
        const int beeps = test::beeper().beeps;
        from = mark();
        in<QPushButton>("bbUpdate")->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        press("bbInputCal");
        EXPECT_TRUE(writesSince(from).isEmpty());
        EXPECT_TRUE(knobs().commands.isEmpty());
    });
}

// Every point done in the group lights all 49 lamps and closing says
// nothing; one input's 1000 mV refused afterwards darkens its lamp, and
// closing says that points are left.
TEST_F(Brensa410Calibration, ClosingSaysSoWhileALampIsDark)
{
    calibrate([&] {
        for (int item = kZero; item <= kColdJunction; ++item)
            run(item, kGroup, 1);
        EXPECT_EQ(litLamps().size(), 49);
    });
    EXPECT_FALSE(test::shownTexts().contains(kNotAllDone));

    calibrate([&] {
        for (int item = kZero; item <= kColdJunction; ++item)
            run(item, kGroup, 1);
        knobs().refusals = {true};
        test::messages().shown.clear();
        run(k1V, kIndividual, 7);
        EXPECT_EQ(test::shownTexts(), (QStringList{kVoltage, kCale}));
        EXPECT_FALSE(litLamps().contains(QStringLiteral("lc1V7")));
        EXPECT_EQ(litLamps().size(), 48);
        test::messages().shown.clear();
    });
    EXPECT_EQ(test::shownTexts(), QStringList{kNotAllDone});
}

// The point by keyboard alone: from group mode to one input by arrows in
// the lists, Tab to the points, arrows and Space to choose one, Tab to its reference and on to
// "Настроить", Space to run it; Esc closes and gives the inputs back.
TEST_F(Brensa410Calibration, APointIsRunByKeyboardAlone)
{
    const auto key = [](Qt::Key k) { input::key(QApplication::focusWidget(), k); };
    calibrate([&] {
        in<QComboBox>("cbCalType")->setFocus();
        EXPECT_EQ(in<QComboBox>("cbCalType")->currentIndex(), int(kGroup));
        key(Qt::Key_Up);
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), in<QWidget>("cbChannel"));
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Tab);
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Space);
        EXPECT_EQ(dialog->ItemIndex(), int(k500mV));
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>("edCLBU500mV"));
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), in<QWidget>("bbInputCal"));
        key(Qt::Key_Space);
        EXPECT_EQ(litLamps(), QStringList{"lc500mV4"});
        EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{3, 0, 8}}));
        key(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(writesTo("INPTYPE4").size(), 2);
    EXPECT_EQ(writesTo("CALIBRATION").last(), QStringLiteral("0"));
}
