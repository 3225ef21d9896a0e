// The Ulvan-125 calibration and check dialogs against the simulated
// instrument of each sub-model: what the sub-model read at opening makes of
// the table, what each point sends, the entries' ranges, and network
// control of the output switched off for good.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prUlvan125.h"
#include "sim/SimConverters.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace converters;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString guarded(int command)
{
    return QStringLiteral("CALIBRATIONENABLE=%1|CALIBRATIONCOMMAND=%2").arg(chosen::kUlvan125ServiceGuard).arg(command);
}

QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }

const QString kUnknown = QStringLiteral("Ошибка: тип прибора неизвестен");

} // namespace

class ConvertersUlvan125Calibration : public PageTest {
protected:
    TCalibrationDialog* dialog = nullptr;

    // The page of an Ulvan-125 that tells code as its sub-model.
    void openCode(int code)
    {
        open(TprUlvan125::kTypeCode, TprUlvan125::Registers());
        set("DEVICECODE", code);
        showTab(1);
    }
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", dialog, work); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QRadioButton* item(int index) const
    {
        return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
    }
    void choose(int index) { QTest::mouseClick(item(index), Qt::LeftButton, {}, QPoint(8, item(index)->height() / 2)); }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    void type(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void leave() { in<QPushButton>("bbUpdate")->setFocus(); }
    bool lit(const char* led) const { return in<TLightCheck>(led)->Checked(); }
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
    QString sent(int from) const { return requests(from).filter(QStringLiteral("=")).join(u'|'); }
};

// Each sub-model completes the table when the dialog shows: its caption,
// items, reference, unit, and the gain's enable value and command.
TEST_F(ConvertersUlvan125Calibration, EachSubModelTakesItsGainPoint)
{
    struct Case {
        int code;
        const char* caption;
        const char* zero;
        const char* gain;
        const char* reference;
        const char* unit;
        int enable;
        int command;
    };
    // clang-format off
    const Case cases[] = {
        {2, "Ulvan-125-I(1А)", "0 А", "1 А", "1,000", "А", 2, 53},
        {3, "Ulvan-125-I(5А)", "0 А", "5 А", "5,000", "А", 2, 3},
        {4, "Ulvan-125-U(150В)", "0 В", "150 В", "150,0", "В", 1, 53},
        {5, "Ulvan-125-U(300В)", "0 В", "300 В", "300,0", "В", 1, 3},
        {6, "Ulvan-125-U(400В)", "0 В", "400 В", "400,0", "В", 1, 3},
        {7, "Ulvan-125-U(500В)", "0 В", "500 В", "500,0", "В", 1, 54},
    };
    // clang-format on
    openCode(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        set("DEVICECODE", c.code);
        test::messages().shown.clear();
        calibrate([&] {
            EXPECT_EQ(dialog->windowTitle(),
                      QStringLiteral("Метрологическая настройка ") + QString::fromUtf8(c.caption));
            EXPECT_EQ(item(2)->text(), QString::fromUtf8(c.zero));
            EXPECT_EQ(item(3)->text(), QString::fromUtf8(c.gain));
            EXPECT_EQ(in<QLineEdit>("edCLBUGain")->text(), QString::fromUtf8(c.reference));
            EXPECT_EQ(in<QLabel>("edCLBUGainUnit")->text(), QString::fromUtf8(c.unit));
            test::snapshot(dialog, QStringLiteral("ulvan125-calibration-%1").arg(c.code));
            // The zero: the mode of the quantity measured, command 2.
            choose(2);
            int from = int(bus.traffic.size());
            press("bbInputCal");
            EXPECT_EQ(sent(from), QStringLiteral("CALIBRATIONENABLE=%1|CALIBRATIONCOMMAND=2").arg(c.enable));
            EXPECT_TRUE(lit("lcOffset"));
            // The gain: the reference on its choice, then the sub-model's command.
            from = int(bus.traffic.size());
            choose(3);
            press("bbInputCal");
            EXPECT_EQ(sent(from),
                      QStringLiteral("CALIBRATIONENABLE=%1|CLBU=%2|CALIBRATIONENABLE=%1|CALIBRATIONCOMMAND=%3")
                          .arg(c.enable)
                          .arg(QString::fromUtf8(c.reference).replace(u',', u'.').toDouble())
                          .arg(c.command));
            EXPECT_TRUE(lit("lcGain"));
        });
        EXPECT_EQ(shown().value(0).left(10), QStringLiteral("Установите"));
        EXPECT_EQ(shown().last(), QStringLiteral("Проведены не все настройки!"));
    }
}

// The sub-model is read with the retries of a parameter read: replies lost
// short of the last attempt still give the instrument its own points, never
// the generic sub-model's refusal.
TEST_F(ConvertersUlvan125Calibration, ALostReplyStillTellsTheSubModel)
{
    openCode(5);
    device->faults.loseReplies = kParamAttempts - 1;
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-125-U(300В)"));
        EXPECT_EQ(item(3)->text(), QStringLiteral("300 В"));
    });
    EXPECT_FALSE(shown().contains(failed(kUnknown))) << shown().join(u'/').toStdString();
}

// The generic sub-model opens with the error, refuses the input points and
// sends no command for them; its output points stay usable.
TEST_F(ConvertersUlvan125Calibration, TheGenericSubModelIsRefused)
{
    openCode(1);
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-125"));
        EXPECT_EQ(item(2)->text(), QStringLiteral("Ноль"));
        EXPECT_EQ(item(3)->text(), QStringLiteral("Усиление"));
        EXPECT_EQ(in<QLineEdit>("edCLBUGain")->text(), QStringLiteral("0,000"));
        EXPECT_EQ(in<QLabel>("edCLBUGainUnit")->text(), QStringLiteral("???"));
        EXPECT_EQ(shown().value(0), failed(kUnknown));
        test::snapshot(dialog, QStringLiteral("ulvan125-calibration-generic"));
        // Choosing the zero writes its mode and then tells the error.
        int from = int(bus.traffic.size());
        choose(2);
        EXPECT_EQ(sent(from), QStringLiteral("CALIBRATIONENABLE=1"));
        EXPECT_EQ(shown().last(), failed(kUnknown));
        from = int(bus.traffic.size());
        press("bbInputCal");
        EXPECT_EQ(sent(from), QString());
        EXPECT_EQ(shown().last(), failed(kUnknown));
        EXPECT_FALSE(lit("lcOffset"));
    });
    EXPECT_TRUE(writesTo("CALIBRATIONCOMMAND").filter(QRegularExpression(QStringLiteral("^(2|3|53|54)$"))).isEmpty());
}

// The reference must lie within ±10 % of the nominal value; the step within
// 1 ... 50, cut to a whole number when the edit is left and written as typed
// on the choice.
TEST_F(ConvertersUlvan125Calibration, EntriesAreTestedBeforeAnythingIsWritten)
{
    openCode(2);
    calibrate([&] {
        choose(3);
        for (const char* text : {"0,9", "1,1"}) {
            const int from = int(bus.traffic.size());
            type("edCLBUGain", QString::fromUtf8(text));
            leave();
            EXPECT_EQ(sent(from), QStringLiteral("CLBU=%1").arg(QString::fromUtf8(text).replace(u',', u'.')));
        }
        const int beeps = test::beeper().beeps;
        int from = int(bus.traffic.size());
        type("edCLBUGain", QStringLiteral("1,2"));
        leave();
        EXPECT_EQ(sent(from), QString());
        EXPECT_TRUE(in<QLineEdit>("edCLBUGain")->hasFocus());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        // With 1,2 standing in the edit, the gain point is not even chosen.
        choose(0);
        from = int(bus.traffic.size());
        choose(3);
        EXPECT_EQ(sent(from), QString());
        EXPECT_FALSE(item(3)->isChecked());

        choose(0);
        from = int(bus.traffic.size());
        type("edCLBUdelta", QStringLiteral("50"));
        leave();
        type("edCLBUdelta", QStringLiteral("2,9"));
        leave();
        EXPECT_EQ(sent(from), QStringLiteral("CLBU=50|CLBU=2"));
        from = int(bus.traffic.size());
        choose(1);
        EXPECT_EQ(sent(from), QStringLiteral("CALIBRATIONENABLE=32|CLBU=2.9"));
        from = int(bus.traffic.size());
        type("edCLBUdelta", QStringLiteral("50,1"));
        leave();
        EXPECT_EQ(sent(from), QString());
    });
}

// Opening switches network control off behind the service guard; closing
// at once writes 0 and 0, warns of the points left, and switches it on
// again as the opening found it, locking the converter after.
TEST_F(ConvertersUlvan125Calibration, NetworkControlIsSwitchedOffAndBack)
{
    openCode(6);
    set("DIAGNOSTICS", 0x200);
    int from = int(bus.traffic.size());
    calibrate([&] {
        EXPECT_EQ(sent(from), guarded(31));
        // The refresh reads the voltage the sub-model measures.
        EXPECT_EQ(in<QLineEdit>("edInputValue")->text(), QStringLiteral("230,0"));
        QStringList labels;
        for (auto* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == in<QLineEdit>("edInputValue"))
                labels << label->text();
        EXPECT_EQ(labels, QStringList{QStringLiteral("Измеренное значение напряжения:")});
        from = int(bus.traffic.size());
    });
    EXPECT_EQ(sent(from),
              QStringLiteral("CALIBRATIONENABLE=0|CALIBRATIONCOMMAND=0|") + guarded(30) + "|CALIBRATIONENABLE=0");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Проведены не все настройки!")});
    EXPECT_EQ(int(get("DIAGNOSTICS")) & 0x200, 0x200);
    // A failure to switch it off is told, and nothing is refreshed.
    device->faults.silent = true;
    test::messages().shown.clear();
    calibrate([&] {
        // The sub-model cannot be read either, so it is the generic one.
        EXPECT_EQ(shown(),
                  (QStringList{failed(kUnknown), failed(QStringLiteral("Ошибка отключения управления по сети"))}));
        EXPECT_EQ(in<QLineEdit>("edInputValue")->text(), rsNoData);
    });
}

TEST_F(ConvertersUlvan125Calibration, AStoreWithCaleLightsNothing)
{
    openCode(3);
    set("IRMS", 4.25);
    sim::calibrationKnobs(*device)->caleAfter = {7};
    calibrate([&] {
        EXPECT_EQ(in<QLineEdit>("edInputValue")->text(), QStringLiteral("4,250"));
        choose(0);
        press("bbOutputSave");
        EXPECT_FALSE(lit("lc4ma"));
        EXPECT_EQ(shown().last(), failed(QStringLiteral("Настройка не проведена - ошибка CALE!")));
        EXPECT_FALSE(item(0)->isChecked());
    });
}

class ConvertersUlvan125Check : public ConvertersUlvan125Calibration {
protected:
    TCheckDialog* check = nullptr;
};

TEST_F(ConvertersUlvan125Check, ShowsTheSubModelLive)
{
    openCode(2);
    set("IRMS", 0.5);
    set("SENSORTYPE", 1);
    set("SUBRANGE", 3);
    set("OUTTYPE", 4);
    set("DIAGNOSTICS", 0x200);
    int from = int(bus.traffic.size());
    workIn("bbCheck", check, [&] {
        EXPECT_EQ(check->windowTitle(), QStringLiteral("Поверка Ulvan-125-I(1А)"));
        EXPECT_EQ(sent(from), guarded(31));
        from = int(bus.traffic.size());
        check->MainTimerTimer();
        EXPECT_EQ(requests(from),
                  (QStringList{"DEVICECODE?", "IRMS?", "IOUT?", "SENSORTYPE?", "SUBRANGE?", "OUTTYPE?"}));
        auto* subrange = check->findChild<TComboBox*>(QStringLiteral("cbSensor"));
        EXPECT_EQ(subrange->currentText(), QStringLiteral("4:  "));
        EXPECT_EQ(check->findChild<TComboBox*>(QStringLiteral("cbOutType"))->currentIndex(), -1);
        EXPECT_EQ(check->findChild<TEdit*>(QStringLiteral("edInputValue"))->text(), QStringLiteral("0,500"));
        EXPECT_FALSE(check->findChild<TComboBox*>(QStringLiteral("cbSensorType"))->isVisible());
        test::snapshot(check, QStringLiteral("ulvan125-check"));
        from = int(bus.traffic.size());
    });
    // Network control back on as found, the converter locked after.
    EXPECT_EQ(sent(from),
              QStringLiteral("CALIBRATIONENABLE=0|CALIBRATIONCOMMAND=0|") + guarded(30) + "|CALIBRATIONENABLE=0");
}
