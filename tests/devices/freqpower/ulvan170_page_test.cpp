// The power converters' protocol class and pages against the simulated
// converters: the map's rows, the output percentage by the type shown the
// tick before, the status word's uses, and the commands behind their guards.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/prUlvan17X.h"
#include "sim/SimFreqPower.h"

#include <QCheckBox>
#include <QLabel>

namespace {

int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class FreqPowerUlvan170Page : public PageTest {
protected:
    void openModel(int code)
    {
        main.reset();
        bus.clear();
        open(code, TprUlvan17X::Registers());
    }
    void SetUp() override
    {
        PageTest::SetUp();
        openModel(TprUlvan17X::kUlvan170);
    }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
};

// SetAddress(5) rebuilds every frame; a few rows against literal addresses.
TEST_F(FreqPowerUlvan170Page, FramesFollowTheAddressAndTheMap)
{
    auto& model = static_cast<TprModel&>(form->Model());
    EXPECT_EQ(model.RegCount(), 41);
    EXPECT_EQ(model.WritePauseMs(), 500);
    EXPECT_FALSE(model.ConfigSupported());
    model.SetAddress(5);
    const struct {
        const char* key;
        int modbus;
        int words;
        int kelvo;
    } spots[] = {
        {"VOLTAGERMS", 35, 2, 21},   {"SERIALNUM", 11, 7, 8},      {"FIRMWARE", 7, 3, 7},
        {"URANGE", 19, 1, 9},        {"IOUTHOSTVALUE", 53, 2, 31}, {"CALIBRATIONCOMMAND", 59, 1, 35},
        {"DAC10VSAMPLE", 66, 1, 42}, {"OFFSETI", 68, 1, 44},       {"IGAIN5", 79, 2, 50},
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model.Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 5);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[0], 5);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
    }
    auto* model16 = qobject_cast<TprUlvan17X*>(&model);
    ASSERT_NE(model16, nullptr);
    EXPECT_EQ(model16->UnitText(3), QStringLiteral(", :"));
    EXPECT_EQ(model16->UnitText(-1), QStringLiteral(":"));
}

// The percentage follows the output type the indicator showed before this
// tick's read: none on the first tick.
TEST_F(FreqPowerUlvan170Page, ThePercentageFollowsTheTypeShownTheTickBefore)
{
    set("IOUTVALUE", 12);
    showTab(1);
    EXPECT_EQ(textOf("edOutputC"), numtext::fixed(12, 3));
    EXPECT_EQ(textOf("edOutputCProc"), rsError);
    tick();
    EXPECT_EQ(textOf("edOutputCProc"), numtext::fixed(50, 1));
    set("OUTTYPE", 1);
    tick();
    EXPECT_EQ(textOf("edOutputCProc"), numtext::fixed(50, 1));
    tick();
    EXPECT_EQ(textOf("edOutputCProc"), numtext::fixed(60, 1));
    // The out-of-range bit: seven values give way to the text, none of them read.
    set("DIAGNOSTICS", 0x0001);
    const int from = int(bus.traffic.size());
    tick();
    EXPECT_EQ(requests(from),
              (QStringList{"DIAGNOSTICS?", "MEASURETYPE?", "URANGE?", "IRANGE?", "IOUTVALUE?", "OUTTYPE?"}));
    EXPECT_EQ(textOf("edModFi"), rsOutOfRange);
    // The share says it is one: it would read as a second output value.
    const QWidget* share = control<QWidget>("edOutputCProc");
    QStringList captions;
    for (const QLabel* l : form->findChildren<QLabel*>())
        if (l->buddy() == share)
            captions << l->text();
    EXPECT_EQ(captions, QStringList{"Расчетное значение, %:"});
}

TEST_F(FreqPowerUlvan170Page, TheStatusWordShowsOnlyItsShownBits)
{
    showTab(3);
    const struct {
        int word;
        const char* text;
    } cases[] = {{0x0004, "Код ошибки: 0000"}, {0x0101, "Код ошибки: 0101"}, {0x0000, "Нет ошибок"}};
    for (const auto& c : cases) {
        set("DIAGNOSTICS", c.word);
        tick();
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(c.text)) << c.word;
    }
}

// The host box shows bit 9 on every read and its click sends the network
// guard and 30 or 31; a new alarm function keeps the high bits.
TEST_F(FreqPowerUlvan170Page, TheHostBoxFollowsTheStatusAndSendsItsCommand)
{
    showTab(2);
    auto* host = control<QCheckBox>("chbHost");
    EXPECT_FALSE(host->isChecked());
    const int from = int(bus.traffic.size());
    focus(host);
    host->click();
    const QString guard = QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kNetworkGuard);
    EXPECT_EQ(requests(from).filter(QStringLiteral("=")), (QStringList{guard, "CALIBRATIONCOMMAND=30"}));
    tick();
    EXPECT_TRUE(host->isChecked());
    EXPECT_EQ(sim::freqPowerCommands(*device), QList<int>{30});

    set("ALERTFUNC", 385);
    tick();
    choose(combo("cbAlertFunc"), QStringLiteral("F3: Прямая функция с защелкой"));
    EXPECT_EQ(writesTo("ALERTFUNC").last(), QStringLiteral("386"));
    // The labels follow the user's choice of measure type only.
    choose(combo("cbSensor"), combo("cbSensor")->itemText(3));
    EXPECT_EQ(control<QLabel>("lbScaleLow")->text(), QStringLiteral("Нижняя граница, :"));
    set("MEASURETYPE", 5);
    tick();
    EXPECT_EQ(control<QLabel>("lbScaleLow")->text(), QStringLiteral("Нижняя граница, :"));
}

// Without the alarm: ten reads on the parameters tab, none of the alarm's.
TEST_F(FreqPowerUlvan170Page, WithoutTheAlarmTheParametersTabReadsTen)
{
    openModel(TprUlvan17X::kUlvan171);
    showTab(2);
    const int from = int(bus.traffic.size());
    tick();
    EXPECT_EQ(requests(from), (QStringList{"DEVICEFUNCTION?", "DIAGNOSTICS?", "OUTTYPE?", "MEASURETYPE?", "URANGE?",
                                           "IRANGE?", "SCALELOW?", "SCALEHIGH?", "IOUTHOSTVALUE?", "PAROLE?"}));
    EXPECT_EQ(control<QWidget>("chbDout"), nullptr);
    EXPECT_EQ(control<QWidget>("bbLatchReset"), nullptr);
}
