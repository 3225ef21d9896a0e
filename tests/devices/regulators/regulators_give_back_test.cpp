// What the regulators' check and calibration dialogs change to do their
// work comes back to the instrument on every way of closing: the filters,
// the input functions and (after a calibration point) the sensor type, of
// the inputs the model has; whatever a deaf instrument keeps is named in one
// box as the page names it; a read that failed on opening leaves its
// register alone; and a line that dies meanwhile says the set-up may stay.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

enum class Kind { Check, Calibration };
enum class Way { Button, Escape, CloseBox };

const char* const kSetUp[] = {"FILTER1", "FILTER2", "INPUTFUNC1", "INPUTFUNC2", "SENSORTYPE1", "SENSORTYPE2"};
// What the instrument holds before a dialog opens.
const double kHeld[] = {3, 2, 2, 3, 8, 5};

} // namespace

class RegulatorsGiveBack : public PageTest {
public:
    QDialog* dialog = nullptr;
    TCheckDialog* checking = nullptr;
    TCalibrationDialog* calibration = nullptr;

    void openRegulator(int code = TprTarkel7X::kTarkel70_2AT_2R)
    {
        open(code, TprTarkel7X::Registers(), true);
        set("DEVICECODE", 0x24);
        hold();
        showTab(1);
        tick();
    }
    // The set-up the instrument holds before a dialog opens.
    void hold()
    {
        for (std::size_t i = 0; i < std::size(kSetUp); ++i)
            set(kSetUp[i], kHeld[i]);
    }
    // The operator opens the dialog with its button on the page and works
    // in it; what work does not close, the fixture closes by the close box.
    void workIn(Kind kind, const std::function<void()>& work)
    {
        if (kind == Kind::Check)
            PageTest::workIn("bbCheck", checking, [&] {
                dialog = checking;
                work();
            });
        else
            PageTest::workIn("bbCalibrate", calibration, [&] {
                dialog = calibration;
                work();
            });
        dialog = nullptr;
    }
    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    void choosePoint(int index)
    {
        QRadioButton* item = in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
    void close(Way way)
    {
        if (way == Way::Button)
            QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        else if (way == Way::Escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());
    }
    QStringList held() const
    {
        QStringList values;
        for (const char* key : kSetUp)
            values << QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(get(key));
        return values;
    }
    QStringList texts(platform::MsgIcon icon) const
    {
        QStringList shown;
        for (const auto& m : test::messages().shown)
            if (m.icon == icon)
                shown << m.text;
        return shown;
    }
};

// The check sets the filters off and the functions direct, the calibration
// also switches the input of its point to the point's range; whichever way
// the operator closes, the instrument holds what it held before, and the
// inputs the model lacks are never touched. A sensor the operator chose in
// the check stays as chosen.
TEST_F(RegulatorsGiveBack, EveryWayOfClosingGivesTheSetUpBack)
{
    openRegulator();
    const QStringList before = held();
    struct Case {
        Kind kind;
        Way way;
    };
    const Case cases[] = {{Kind::Check, Way::Button},
                          {Kind::Check, Way::Escape},
                          {Kind::Check, Way::CloseBox},
                          {Kind::Calibration, Way::Escape},
                          {Kind::Calibration, Way::CloseBox}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == Kind::Check ? "check" : "calibration") << ", way " << int(c.way));
        hold();
        test::messages().shown.clear();
        workIn(c.kind, [&] {
            EXPECT_EQ(get("FILTER1"), 0);
            EXPECT_EQ(get("INPUTFUNC2"), 1);
            if (c.kind == Kind::Calibration) {
                choosePoint(1);
                QTest::mouseClick(in<QPushButton>("bbInputCal"), Qt::LeftButton);
                EXPECT_EQ(get("SENSORTYPE1"), 0) << "the 50 mV point's range";
            }
            close(c.way);
        });
        QStringList expected = before;
        // The defaults button is the operator's choice of sensors.
        if (c.way == Way::Button)
            expected.replaceInStrings(QRegularExpression(QStringLiteral("^(SENSORTYPE\\d)=\\d+$")),
                                      QStringLiteral("\\1=8"));
        EXPECT_EQ(held(), expected);
        EXPECT_TRUE(texts(platform::MsgIcon::Error).isEmpty())
            << texts(platform::MsgIcon::Error).join('|').toStdString();
    }
    for (const char* key : {"FILTER3", "FILTER4", "INPUTFUNC3", "INPUTFUNC4", "SENSORTYPE3", "SENSORTYPE4"})
        EXPECT_TRUE(writesTo(key).isEmpty()) << key;
}

// The instrument goes deaf in the dialog: closing tries the first register
// as a parameter write is tried and, the line found silent, each after it
// once; one box names what the instrument may keep, as no reply told, by
// the page's captions and list items, with the calibration's mode (an
// output left in trim mode) among them.
TEST_F(RegulatorsGiveBack, ADeafInstrumentKeepsWhatOneBoxNames)
{
    openRegulator();
    struct Case {
        Kind kind;
        QString box;
    };
    const QString filters = QStringLiteral("Параметры каналов 1-2: Фильтр, Канал 1 (FILTER1) = 4 с\r\n"
                                           "Параметры каналов 1-2: Фильтр, Канал 2 (FILTER2) = 2 с\r\n"
                                           "Параметры каналов 1-2: Функция, Канал 1 (INPUTFUNC1) = 2\r\n"
                                           "Параметры каналов 1-2: Функция, Канал 2 (INPUTFUNC2) = 3\r\n");
    const Case cases[] = {
        // The check switched no state and drove no output: neither is
        // named, nor are the sensor types the calibration only kept.
        {Kind::Check, QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n") + filters
                          + QStringLiteral("В приборе могут остаться значения поверки.")},
        {Kind::Calibration,
         QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                        "Прибор, возможно, остался в режиме настройки (CALIBRATIONENABLE, CALIBRATIONCOMMAND)\r\n")
             + filters + QStringLiteral("В приборе могут остаться значения настройки.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind == Kind::Check ? "check" : "calibration");
        hold();
        test::messages().shown.clear();
        int from = 0;
        workIn(c.kind, [&] {
            // The 4 mA point puts output H1 into trim mode.
            if (c.kind == Kind::Calibration)
                choosePoint(9);
            device->address = 99;
            from = int(bus.traffic.size());
            close(Way::Escape);
        });
        device->address = 1;
        // The first write of the closing finds the line silent after its
        // retries (the check's is FILTER1, the calibration's its disarm);
        // each after it is tried once.
        EXPECT_EQ(requests(from).count(QStringLiteral("FILTER1=3")), c.kind == Kind::Check ? kParamAttempts : 1);
        EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList{c.box});
        if (c.kind == Kind::Calibration) {
            EXPECT_EQ(requests(from).mid(0, 3), QStringList(3, QStringLiteral("CALIBRATIONENABLE=0")));
            EXPECT_EQ(get("CALIBRATIONENABLE"), 32) << "still trimming H1 at 4 mA";
        }
        EXPECT_EQ(get("FILTER1"), 0);
    }
}

// A register whose read fails on opening is left as it is: the check's
// set-up passes it by, and a calibration point that would switch its input
// refuses before anything is sent; what was read comes back.
TEST_F(RegulatorsGiveBack, ARegisterUnreadOnOpeningIsNeverChanged)
{
    openRegulator();
    const quint16 filter2 = row("FILTER2").modbusRegister;
    const quint16 sensor1 = row("SENSORTYPE1").modbusRegister;
    device->onRequest = [filter2, sensor1](sim::Instrument& in, const QByteArray& request) {
        const quint16 reg = quint16((quint8(request[2]) << 8) | quint8(request[3]));
        in.faults.exceptionCode = quint8(request[1]) == 3 && (reg == filter2 || reg == sensor1) ? 2 : 0;
    };
    workIn(Kind::Check, [&] { EXPECT_EQ(get("FILTER1"), 0); });
    EXPECT_TRUE(writesTo("FILTER2").isEmpty());
    EXPECT_EQ(writesTo("FILTER1"), (QStringList{"0", "3"}));

    test::messages().shown.clear();
    workIn(Kind::Calibration, [&] {
        EXPECT_EQ(texts(platform::MsgIcon::Error),
                  QStringList{QStringLiteral("Ошибка чтения FILTER2\r\nПовторите настройку!")});
        test::messages().shown.clear();
        choosePoint(1);
        const int from = int(bus.traffic.size());
        QTest::mouseClick(in<QPushButton>("bbInputCal"), Qt::LeftButton);
        EXPECT_FALSE(requests(from).contains(QStringLiteral("SENSORTYPE1=0")));
        EXPECT_EQ(texts(platform::MsgIcon::Error).value(0),
                  QStringLiteral("Ошибка чтения SENSORTYPE1\r\nПовторите настройку!"));
    });
    EXPECT_TRUE(writesTo("FILTER2").isEmpty());
    EXPECT_TRUE(writesTo("SENSORTYPE1").isEmpty());
    EXPECT_EQ(get("FILTER1"), 3);
}

// The line dies while a dialog holds the instrument in its set-up: the
// port's one message also says that the instrument may keep it.
class RegulatorsGiveBackLineDies : public RegulatorsGiveBack, public testing::WithParamInterface<Kind> {};

TEST_P(RegulatorsGiveBackLineDies, ThePortsMessageSaysTheSetUpMayStay)
{
    openRegulator();
    workIn(GetParam(), [&] {
        line.failReadAfter = line.reads;
        if (GetParam() == Kind::Check)
            checking->MainTimerTimer();
        else
            QTest::mouseClick(in<QPushButton>("bbUpdate"), Qt::LeftButton);
        EXPECT_TRUE(main->PortFailed);
    });
    EXPECT_EQ(texts(platform::MsgIcon::Error),
              QStringList{QStringLiteral("Возможно, используемый COM-порт отключен!\r\nПрограмма будет закрыта.\r\n"
                                         "Прибор может сохранить установки, сделанные для настройки или поверки.")});
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RegulatorsGiveBackLineDies, testing::Values(Kind::Check, Kind::Calibration),
                         [](const auto& tested) {
                             return std::string(tested.param == Kind::Check ? "Check" : "Calibration");
                         });
