/*
 * Checks the converter models without any page: their register tables, the request frames built
 * from them, the range texts, and the exchange with simulated instruments. A typical test plugs an
 * instrument into the bus, makes the model for the same type code, talks through read and command,
 * and then looks at the reply or at the instrument's own state. The instrument's protocol and the
 * port's must agree, and so must the addresses: 7 is where make looks when no address is given.
 * Loops over models or protocols clear the bus before plugging the next instrument in.
 */
#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prPort.h"
#include "core/registers/ChosenValues.h"
#include "devices/Families.h"
#include "devices/converters/prRangedConverter.h"
#include "sim/SimBus.h"
#include "sim/SimConverters.h"
#include "sim/SimLine.h"
#include "sim/SimModels.h"
#include "support/ModelBusFixture.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace converters;

namespace {

// The codes are written out here and not taken from the classes, so a model whose code changes no
// longer comes out of the factory under the expected class name.
constexpr int kUlvan110 = 149;
constexpr int kUlvan111 = 148;
constexpr int kUlvan112 = 152;
constexpr int kUlvan113 = 172;
constexpr int kUlvan114 = 171;
// Holds only the Ulvan models. The Ossimo ones lack some of the keys the loops over this list use,
// such as IOUTHOST, and have tests of their own.
constexpr int kConverterCodes[] = {kUlvan110, kUlvan111, kUlvan112, kUlvan113, kUlvan114};
constexpr int kOssimo1 = 146;
constexpr int kOssimo2 = 144;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Modbus sends the high byte first: the bytes 0 and 45 give 45, while 1 and 0 give 256.
quint16 word(const quint8* bytes) { return quint16(bytes[0] << 8 | bytes[1]); }

} // namespace

class Converters : public ModelBusTest {
protected:
    // The converter on the bus, as the simulator would put it there.
    sim::Instrument& plug(int code, std::uint8_t address, sim::Protocol protocol)
    {
        // Accepts any number of stop bits, so the port's line settings cannot keep the instrument
        // from answering.
        sim::LineFormat any;
        any.anyStopBits = true;
        sim::Instrument& instrument = bus.add(address, protocol, any);
        sim::setTypeCode(instrument, code);
        // Fails for a code that is not a converter's, which would otherwise show up later as
        // missing registers.
        EXPECT_TRUE(sim::populateConverter(instrument, code));
        // The bus owns the instrument, so the reference must not be used after bus.clear().
        return instrument;
    }

    static QString read(TprModel& model, const char* key)
    {
        // A failed read leaves this text in place, so a missing reply differs from an empty value.
        // The result of ReadParam can then be ignored.
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(QString::fromLatin1(key), value);
        return value;
    }

    // The order matters: the instrument judges a command by the enable value in force when the
    // command arrives. A successful write means only that the register was written; whether the
    // command was carried out shows in CALIBRATIONCOMMAND, which goes back to 0, or in
    // acceptedCommands. A failed ASSERT leaves only this helper, and the calling test goes on.
    static void command(TprModel& model, std::uint8_t enable, int code)
    {
        ASSERT_TRUE(model.WriteParam(QStringLiteral("CALIBRATIONENABLE"), QString::number(enable)));
        ASSERT_TRUE(model.WriteParam(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(code)));
    }
};

TEST_F(Converters, TheFactoryMakesEachModelWithItsTable)
{
    struct Case {
        int code;
        const char* className;
        int registers;
    };
    const Case cases[] = {
        {kUlvan110, "TprUlvan110", 39}, {kUlvan111, "TprUlvan111", 37}, {kUlvan112, "TprUlvan112", 32},
        {kUlvan113, "TprUlvan113", 33}, {kUlvan114, "TprUlvan114", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto model = make(c.code, 12);
        ASSERT_NE(model, nullptr);
        EXPECT_STREQ(model->metaObject()->className(), c.className);
        EXPECT_EQ(model->RegCount(), c.registers);
        EXPECT_EQ(model->Address, 12u);
        EXPECT_EQ(model->WritePauseMs(), 500);
        EXPECT_FALSE(model->ConfigSupported());
        EXPECT_TRUE(model->IdNames.isEmpty() && model->ParamNames.isEmpty());
        EXPECT_FALSE(model->ModbusOnly());
        EXPECT_EQ(model->RegAt(0)->objectName(), QStringLiteral("DEVICECODE"));
        // Every read frame carries the address given to make and function 3, the Modbus read of
        // holding registers. A register added with another function or another Kelvo channel would
        // fail here.
        for (int i = 0; i < model->RegCount(); ++i) {
            const TprDevReg* reg = model->RegAt(i);
            SCOPED_TRACE(reg->objectName().toStdString());
            EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 12);
            EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
            EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
            EXPECT_FALSE(reg->SwapASCII);
        }
    }
}

// Pins single registers of the map to literal numbers. Modbus addresses count 16-bit words and
// Kelvo numbers count parameters, so the two drift apart: SERIALNUM takes the words 11 to 17 but
// only the number 8, and LOWBORDER at 31 with two words is followed by 33, while its number 18 is
// followed by 19. The same address can mean different things on different models: 59 is a signed
// ADC0OFFSET on one and an unsigned DAC12MASAMPLE on another.
TEST_F(Converters, RegistersSitWhereTheMapPutsThem)
{
    struct Spot {
        int code;
        const char* key;
        int modbus;
        int words;
        int kelvo;
        TRegisterType type;
        quint32 size;
    };
    // clang-format off
    const Spot spots[] = {
        {kUlvan110, "DEVICECODE", 1, 1, 1, rtUBYTE, 0},
        {kUlvan111, "FIRMWARE", 7, 3, 7, rtASCIIZ, 6},
        {kUlvan114, "SERIALNUM", 11, 7, 8, rtASCIIZ, 14},
        {kUlvan112, "OUTTYPE", 19, 1, 9, rtUBYTE, 0},
        {kUlvan110, "DEVICEFUNCTION", 20, 1, 10, rtUINT, 0},
        {kUlvan113, "ALERTTHRESHOLD2", 27, 1, 16, rtUBYTE, 0},
        {kUlvan114, "LOWBORDER", 31, 2, 18, rtFLOAT, 0},
        {kUlvan112, "IOUTHOST", 33, 2, 19, rtFLOAT, 0},
        {kUlvan111, "CJCTEMPERATURE", 39, 2, 22, rtFLOAT, 0},
        {kUlvan110, "DIAGNOSTICS", 45, 1, 25, rtUINT, 0},
        {kUlvan113, "IOUT", 46, 2, 26, rtFLOAT, 0},
        {kUlvan114, "CALIBRATIONCOMMAND", 51, 1, 29, rtUBYTE, 0},
        {kUlvan111, "ECMD", 58, 1, 36, rtUBYTE, 0},
        {kUlvan111, "ADC0OFFSET", 59, 1, 37, rtINT, 0},
        {kUlvan110, "DAC12MASAMPLE", 59, 1, 37, rtUINT, 0},
        {kUlvan112, "DACXVSAMPLE", 62, 2, 40, rtFLOAT, 0},
        {kUlvan113, "ADCGAIN5mA", 70, 2, 44, rtFLOAT, 0},
        {kUlvan113, "ALERTHYST", 72, 2, 45, rtFLOAT, 0},
        {kUlvan114, "MAXPOSSAMPLE", 76, 2, 47, rtFLOAT, 0},
        {kUlvan110, "RGAIN", 76, 2, 47, rtFLOAT, 0},
    };
    // clang-format on
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        auto model = make(s.code);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // In a Modbus read request, bytes 2 and 3 hold the start address and bytes 4 and 5 the
        // number of words.
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
        // In these rows the size is the text length in bytes, two for each word (3 words give 6, 7
        // give 14), and 0 for numbers.
        EXPECT_EQ(reg->ModbusReadFrame.Size, s.size);
    }
}

// Keys that one model has and a close relative lacks, so a block of registers shared by mistake
// shows up. The last row also shows that the lookup ignores case: adcgain5ma finds ADCGAIN5mA.
TEST_F(Converters, EachModelOwnsOnlyItsRegisters)
{
    struct Key {
        int code;
        const char* key;
        bool owned;
    };
    // clang-format off
    const Key keys[] = {
        {kUlvan110, "SENSORS", true},      {kUlvan112, "SENSORS", false},  {kUlvan114, "SUBRANGE", false},
        {kUlvan114, "SENSORTYPE", false},  {kUlvan114, "SCALETYPE", true}, {kUlvan110, "SCALETYPE", false},
        {kUlvan113, "ALERTHYST", true},    {kUlvan112, "ALERTHYST", false}, {kUlvan112, "EBLOCK", false},
        {kUlvan111, "EBLOCK", true},       {kUlvan111, "INPUTOHM", false}, {kUlvan110, "ALERTFUNC", false},
        {kUlvan112, "DACCAP", false},      {kUlvan114, "DACCAP", true},    {kUlvan113, "adcgain5ma", true},
    };
    // clang-format on
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        // The model is a temporary that lives to the end of this statement, so its register may be
        // compared with null here but must not be kept.
        EXPECT_EQ(make(k.code)->Reg(QString::fromLatin1(k.key)) != nullptr, k.owned) << k.code;
    }
}

TEST_F(Converters, RangeTextsAreFilledOnDemandAndReadEmptyOutsideTheTable)
{
    // A new model has an empty table, and reading it then must give an empty text.
    TprUlvan110 u110;
    EXPECT_EQ(u110.RangeTexts.RowCount(), 0);
    EXPECT_TRUE(u110.RangeTexts.Text(0, 0).isEmpty());
    u110.InitRangeTexts();
    u110.InitRangeTexts(); // the page may show more than once
    // Still 12 rows after two calls: filling again replaces the table and does not add to it.
    EXPECT_EQ(u110.RangeTexts.RowCount(), 12);
    EXPECT_EQ(u110.RangeTexts.ColumnCount(), 13);
    EXPECT_EQ(u110.RangeTexts.Text(0, 0), text("0 ... 4800 Ом"));
    EXPECT_EQ(u110.RangeTexts.Text(2, 0), text("-180 ... +100 °С"));
    // The degree sign is followed by a Cyrillic capital Es.
    EXPECT_EQ(u110.RangeTexts.Text(7, 12), text("0 ... +850 \u00B0\u0421"));
    EXPECT_EQ(u110.RangeTexts.Text(10, 7), text("0 ... +180 °С"));
    // Sensors have different numbers of subranges. Cells behind the end of a short row, like the
    // whole last row, are inside the table but empty.
    EXPECT_TRUE(u110.RangeTexts.Text(0, 6).isEmpty());
    EXPECT_TRUE(u110.RangeTexts.Text(10, 8).isEmpty());
    EXPECT_TRUE(u110.RangeTexts.Text(11, 0).isEmpty());
    // One step past each edge, the negative side, and 255, the largest value a one-byte register
    // can deliver. Codes read from an instrument may be used as row and column without a check
    // before.
    for (auto [row, column] : {std::pair{12, 0}, {0, 13}, {-1, 0}, {0, -1}, {255, 255}})
        EXPECT_TRUE(u110.RangeTexts.Text(row, column).isEmpty()) << row << ' ' << column;

    TprUlvan111 u111;
    u111.InitRangeTexts();
    EXPECT_EQ(u111.RangeTexts.RowCount(), 15);
    EXPECT_EQ(u111.RangeTexts.ColumnCount(), 10);
    EXPECT_EQ(u111.RangeTexts.Text(0, 5), text("0 ... +20 мВ"));
    EXPECT_EQ(u111.RangeTexts.Text(1, 8), text("0 ... +160 °С"));
    EXPECT_EQ(u111.RangeTexts.Text(6, 0), text("0 ... +1600 °С"));
    EXPECT_EQ(u111.RangeTexts.Text(7, 2), text("+300 ... +1200 °С"));
    EXPECT_EQ(u111.RangeTexts.Text(13, 0), text("+900 ... +2000 °С"));
    // This sensor has a single range, so its row is empty from column 1 on.
    EXPECT_TRUE(u111.RangeTexts.Text(13, 1).isEmpty());
    EXPECT_TRUE(u111.RangeTexts.Text(1, 9).isEmpty());
    EXPECT_TRUE(u111.RangeTexts.Text(14, 0).isEmpty());

    // Both models share the shape of the table, so the texts tell them apart: the same cell reads
    // in volts on one and in millivolts on the other.
    TprUlvan112 u112;
    TprUlvan113 u113;
    u112.InitRangeTexts();
    u113.InitRangeTexts();
    EXPECT_EQ(u112.RangeTexts.RowCount(), 2);
    EXPECT_EQ(u112.RangeTexts.ColumnCount(), 4);
    EXPECT_EQ(u112.RangeTexts.Text(0, 3), text("-10 ... +10 В"));
    EXPECT_EQ(u113.RangeTexts.Text(0, 3), text("-1000 ... +1000 мВ"));
    EXPECT_EQ(u113.RangeTexts.Text(1, 2), text("4 ... 20 мА"));
    EXPECT_TRUE(u113.RangeTexts.Text(2, 0).isEmpty());

    TprUlvan114 u114;
    // This model has neither SENSORTYPE nor SUBRANGE, so code that casts to TprRangedConverter
    // must be ready for null.
    EXPECT_EQ(qobject_cast<TprRangedConverter*>(&u114), nullptr);
}

// Times are taken from the test clock. The pause belongs to each attempt to write, whether or not
// the instrument answers, while a read does not pay it.
TEST_F(Converters, EveryWriteCostsHalfASecondEvenWhenItFails)
{
    auto model = make(kUlvan112);
    TprDevReg* reg = model->Reg(QStringLiteral("IOUTHOST"));

    plug(kUlvan112, 7, sim::Protocol::Modbus);
    qint64 start = test::clock().nowMs();
    EXPECT_TRUE(model->WriteReg(reg, QStringLiteral("2,5")));
    // The pause of 500 ms plus the exchange itself, which is given less than 100 ms.
    EXPECT_GE(test::clock().nowMs() - start, 500);
    EXPECT_LT(test::clock().nowMs() - start, 600);

    // With a protocol that is neither Modbus nor Kelvo nothing goes out, so no exchange time blurs
    // the figures and they can be compared exactly.
    port.SetProtocol(2); // no exchange at all
    start = test::clock().nowMs();
    EXPECT_FALSE(model->WriteParam(QStringLiteral("IOUTHOST"), QStringLiteral("1")));
    // WriteParam makes three attempts before it gives up, and each one costs the full pause: 1500
    // ms. WriteReg above is a single attempt.
    EXPECT_EQ(test::clock().nowMs() - start, 3 * 500);
    start = test::clock().nowMs();
    EXPECT_FALSE(model->ReadReg(reg));
    EXPECT_EQ(test::clock().nowMs() - start, 10);
}

TEST_F(Converters, EveryModelIsReadAndWrittenOnBothProtocols)
{
    for (int code : kConverterCodes) {
        for (quint8 protocol : {spModbus, spKelvo}) {
            SCOPED_TRACE(testing::Message() << code << (protocol == spKelvo ? " Kelvo" : " Modbus"));
            // Removes the instrument of the previous pass, which sits at the same address 7.
            bus.clear();
            const sim::Instrument& instrument =
                plug(code, 7, protocol == spKelvo ? sim::Protocol::Kelvo : sim::Protocol::Modbus);
            // The port has to speak the protocol the instrument was plugged in with, or every read
            // below would fail.
            port.SetProtocol(protocol);
            auto model = make(code);
            for (int i = 0; i < model->RegCount(); ++i)
                EXPECT_TRUE(model->ReadReg(model->RegAt(i))) << model->RegAt(i)->objectName().toStdString();
            EXPECT_EQ(read(*model, "DEVICECODE"), QString::number(code));
            EXPECT_EQ(read(*model, "DEVICEADDRESS"), QStringLiteral("7"));
            // The instrument must report the protocol it is being asked on, in the same coding as
            // the port's constants.
            EXPECT_EQ(read(*model, "DATACOMMUNICATIONPROTOCOL"), QString::number(protocol));
            EXPECT_EQ(read(*model, "DEVICEBAUDRATE"), QStringLiteral("10"));
            EXPECT_FALSE(read(*model, "FIRMWARE").isEmpty());

            // 3,25 has an exact binary form, so the value read back gives the same text and
            // CheckParam can compare it.
            EXPECT_TRUE(model->WriteParam(QStringLiteral("IOUTHOST"), QStringLiteral("3,25")));
            EXPECT_TRUE(model->CheckParam(QStringLiteral("IOUTHOST"), QStringLiteral("3,25")));
            // Eleven characters fit into the 14 bytes of the serial number.
            EXPECT_TRUE(model->WriteParam(QStringLiteral("SERIALNUM"), QStringLiteral("12345678901")));
            EXPECT_TRUE(model->CheckParam(QStringLiteral("SERIALNUM"), QStringLiteral("12345678901")));
            // Reading every register and writing ordinary ones must not set off a command.
            EXPECT_TRUE(sim::acceptedCommands(instrument).isEmpty());
        }
    }
}

// The page tests expect the same start values, such as 23,5 degrees, sensor 5 and the serial
// number, so a change in the simulator has to be carried over to them as well.
TEST_F(Converters, TheSimulatedUlvan110ReadsLikeAPt100)
{
    plug(kUlvan110, 7, sim::Protocol::Modbus);
    auto model = make(kUlvan110);
    EXPECT_EQ(read(*model, "FIRMWARE"), QStringLiteral("1.07"));
    EXPECT_EQ(read(*model, "SERIALNUM"), QStringLiteral("1100000417"));
    EXPECT_EQ(read(*model, "SENSORTYPE"), QStringLiteral("5"));
    EXPECT_EQ(read(*model, "INPUTT"), QStringLiteral("23,5"));
    // Four-wire connection in use, no error bits.
    EXPECT_EQ(read(*model, "DIAGNOSTICS"), QStringLiteral("49152"));
}

// The simulator, reached by type code as telvane-sim reaches it, builds each
// converter from the program's own table: every register the program asks
// for is there, of its type, on either protocol. A few values are checked at
// literal addresses, so a slip in how the simulator lays out the table
// cannot hide behind both sides reading it.
TEST_F(Converters, TheSimulatorServesEachConverterFromItsTable)
{
    // Must come before populateModel, which finds the builder by type code.
    sim::registerConverterModels();
    for (int code : kConverterCodes) {
        SCOPED_TRACE(code);
        auto model = make(code, 3);
        sim::Instrument modbus(3, sim::Protocol::Modbus);
        sim::Instrument kelvo(3, sim::Protocol::Kelvo);
        ASSERT_TRUE(sim::populateModel(modbus, code) && sim::populateModel(kelvo, code));
        for (int i = 0; i < model->RegCount(); ++i) {
            const TprDevReg* reg = model->RegAt(i);
            SCOPED_TRACE(reg->objectName().toStdString());
            const quint8* request = reg->ModbusReadFrame.Frame;
            // Function 4 reads input registers, so the frame itself tells which of the
            // instrument's tables must hold the address.
            const auto bank = request[1] == 4 ? sim::Table::Input : sim::Table::Holding;
            // Asks for the whole span of the parameter, so a float with only its first word laid
            // out would fail.
            EXPECT_TRUE(modbus.registers(bank, word(request + 2), word(request + 4)));
            // The two bytes of the Kelvo request that pick an entry: the channel and the parameter
            // number.
            const sim::KelvoEntry* entry = kelvo.kelvoEntry(reg->KelvoReadFrame.Frame[1], reg->KelvoReadFrame.Frame[2]);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->type, reg->type());
        }
    }
    // Addresses and values are typed in by hand and not taken from the model. Each value can be
    // held exactly by its register type, so the comparisons below need no tolerance.
    const struct {
        int code;
        std::uint16_t modbus;
        std::uint8_t kelvo; // channel 0
        TRegisterType type;
        double value;
    } spots[] = {
        {kUlvan110, 45, 25, rtUINT, 0xC000}, // DIAGNOSTICS: four-wire connection in use
        {kUlvan111, 39, 22, rtFLOAT, 22.5},  // CJCTEMPERATURE
        {kUlvan112, 41, 23, rtFLOAT, 12},    // INPUTVALUE: 12 mA, where an Ulvan-113 reads 500 mV
        {kUlvan113, 72, 45, rtFLOAT, 1.5},   // ALERTHYST
        {kUlvan114, 31, 18, rtFLOAT, 112},   // LOWBORDER
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(s.code);
        sim::Instrument modbus(3, sim::Protocol::Modbus);
        sim::Instrument kelvo(3, sim::Protocol::Kelvo);
        ASSERT_TRUE(sim::populateModel(modbus, s.code) && sim::populateModel(kelvo, s.code));
        EXPECT_EQ(modbus.modbusReal(sim::Table::Holding, s.modbus, s.type), s.value);
        ASSERT_NE(kelvo.kelvoEntry(0, s.kelvo), nullptr);
        EXPECT_EQ(kelvo.kelvoEntry(0, s.kelvo)->type, s.type);
        EXPECT_EQ(kelvo.kelvoReal(0, s.kelvo), s.value);
    }
    sim::Instrument meter(3, sim::Protocol::Modbus);
    // 13 is not a converter's code: the call must report that and leave the instrument without
    // registers.
    EXPECT_FALSE(sim::populateConverter(meter, 13));
    EXPECT_TRUE(meter.holding.empty());
}

TEST_F(Converters, AServiceCommandNeedsTheServiceEnableValue)
{
    const sim::Instrument& instrument = plug(kUlvan110, 7, sim::Protocol::Modbus);
    auto model = make(kUlvan110);
    // The word before any command, 49152 on this model. Later checks compare with it, so only the
    // changed bit matters.
    const QString settled = read(*model, "DIAGNOSTICS");

    // Locked, or unlocked for another role: the command stays unanswered.
    for (std::uint8_t enable : {chosen::kCalibrationDisabled, chosen::kInputEnable}) {
        // A refused command stays in its register, here as 23, and changes nothing else.
        command(*model, enable, 23);
        EXPECT_EQ(read(*model, "CALIBRATIONCOMMAND"), QStringLiteral("23"));
        EXPECT_EQ(read(*model, "DIAGNOSTICS"), settled);
    }
    EXPECT_TRUE(sim::acceptedCommands(instrument).isEmpty());

    command(*model, chosen::kServiceEnable, 23);
    // Reading back 0 is the sign that the command was carried out.
    EXPECT_EQ(read(*model, "CALIBRATIONCOMMAND"), QStringLiteral("0"));
    // 23 sets bit 9 and must keep the wiring bits: 49152 | 512 is 49664. Command 22 then clears
    // that bit again.
    EXPECT_EQ(read(*model, "DIAGNOSTICS").toInt(), settled.toInt() | 0x200);
    command(*model, chosen::kServiceEnable, 22);
    EXPECT_EQ(read(*model, "DIAGNOSTICS"), settled);
    // Switching the cold-junction compensation is not this model's.
    command(*model, chosen::kServiceEnable, 21);
    EXPECT_EQ(read(*model, "CALIBRATIONCOMMAND"), QStringLiteral("21"));
    // Only the two commands that were carried out are listed; the refused 23s and the 21 left no
    // trace.
    EXPECT_EQ(sim::acceptedCommands(instrument), (QList<int>{23, 22}));
}

// Every group of commands has its own enable value, so one left over from another step cannot
// start the wrong adjustment.
TEST_F(Converters, CalibrationCommandsAreTakenOnlyWithTheirRolesValue)
{
    const sim::Instrument& instrument = plug(kUlvan110, 7, sim::Protocol::Modbus);
    auto model = make(kUlvan110);
    // Command 3 belongs to the input, so the value for the 4 mA output does not release it and it
    // stays waiting.
    command(*model, chosen::kOutput4mAEnable, 3);
    EXPECT_EQ(read(*model, "CALIBRATIONCOMMAND"), QStringLiteral("3"));
    command(*model, chosen::kInputEnable, 3);
    EXPECT_EQ(read(*model, "CALIBRATIONCOMMAND"), QStringLiteral("0"));
    command(*model, chosen::kOutput20mAEnable, 10);
    command(*model, chosen::kVoltageOutputEnable, 13); // no voltage output here
    // Command 3 appears once. Writing the right enable value does not by itself release the
    // command left waiting; it is taken when it is written again.
    EXPECT_EQ(sim::acceptedCommands(instrument), (QList<int>{3, 10}));
}

TEST_F(Converters, TheColdJunctionCompensationFollowsItsCommandsOnKelvo)
{
    const sim::Instrument& instrument = plug(kUlvan111, 7, sim::Protocol::Kelvo);
    // Needed because the other tests rely on the port speaking Modbus from the start.
    port.SetProtocol(spKelvo);
    auto model = make(kUlvan111);
    command(*model, chosen::kServiceEnable, 21);
    // Compensation shows as bit 4 of the diagnostics word, value 16. Command 21 sets it and 20
    // clears it.
    EXPECT_EQ(read(*model, "DIAGNOSTICS"), QStringLiteral("16"));
    command(*model, chosen::kServiceEnable, 20);
    EXPECT_EQ(read(*model, "DIAGNOSTICS"), QStringLiteral("0"));
    EXPECT_EQ(sim::acceptedCommands(instrument), (QList<int>{21, 20}));
}

TEST_F(Converters, TheUlvan114TakesItsLimitsFromTheCurrentPosition)
{
    plug(kUlvan114, 7, sim::Protocol::Modbus);
    auto model = make(kUlvan114);
    // The position is put in by hand through its sample register. Command 27 then copies it to the
    // lower limit and 28 to the upper one.
    ASSERT_TRUE(model->WriteParam(QStringLiteral("CURRENTPOSSAMPLE"), QStringLiteral("1500")));
    command(*model, chosen::kServiceEnable, 27);
    EXPECT_EQ(read(*model, "LOWBORDER"), QStringLiteral("1500"));
    ASSERT_TRUE(model->WriteParam(QStringLiteral("CURRENTPOSSAMPLE"), QStringLiteral("3000")));
    command(*model, chosen::kServiceEnable, 28);
    EXPECT_EQ(read(*model, "HIGHBORDER"), QStringLiteral("3000"));
    // Setting the upper limit must leave the lower one as it was.
    EXPECT_EQ(read(*model, "LOWBORDER"), QStringLiteral("1500"));
}

// Changing an address takes two steps: the write moves the instrument, and SetAddress then makes
// the model follow. Between the two, the model still asks at 7 and gets no reply.
TEST_F(Converters, ANewAddressMovesTheInstrument)
{
    for (quint8 protocol : {spModbus, spKelvo}) {
        SCOPED_TRACE(protocol);
        bus.clear();
        const sim::Instrument& instrument =
            plug(kUlvan113, 7, protocol == spKelvo ? sim::Protocol::Kelvo : sim::Protocol::Modbus);
        port.SetProtocol(protocol);
        auto model = make(kUlvan113);
        // The echo still comes from the old address.
        EXPECT_TRUE(model->WriteParam(QStringLiteral("DEVICEADDRESS"), QStringLiteral("9")));
        EXPECT_EQ(instrument.address, 9);
        EXPECT_EQ(read(*model, "DEVICECODE"), QStringLiteral("<no reply>"));
        model->SetAddress(9);
        EXPECT_EQ(read(*model, "DEVICEADDRESS"), QStringLiteral("9"));

        // An address outside the bus's range is not taken.
        for (const char* bad : {"0", "248"}) {
            // The write counts as successful although the instrument ignores the value. A caller
            // that needs to know has to read the address back.
            EXPECT_TRUE(model->WriteParam(QStringLiteral("DEVICEADDRESS"), QString::fromLatin1(bad)));
            EXPECT_EQ(instrument.address, 9);
            EXPECT_EQ(read(*model, "DEVICEADDRESS"), QStringLiteral("9"));
        }
    }
}

// The keys often match those of the Ulvan models but the places do not: CJCTEMPERATURE is at 37
// here and at 39 on the Ulvan-111. Others do coincide, such as RGAIN at 76 on the Ulvan-110 too,
// so no fixed shift leads from one map to the other.
TEST_F(Converters, TheOssimoModelsKeepTheirOwnMap)
{
    struct Spot {
        int code;
        const char* key;
        int modbus;
        int words;
        int kelvo;
        TRegisterType type;
    };
    const Spot spots[] = {
        {kOssimo1, "DEVICESTATUS", 6, 1, 6, rtUBYTE},
        {kOssimo2, "IOUTBURN", 25, 2, 15, rtFLOAT},
        {kOssimo1, "IOUTSMART", 31, 2, 18, rtFLOAT},
        {kOssimo1, "SMARTSENSETHRESHOLD", 35, 2, 20, rtFLOAT},
        {kOssimo1, "WIRERESISTANCE2W", 37, 2, 21, rtFLOAT},
        // Where Ulvan-111 has them at 39 and 76.
        {kOssimo2, "CJCTEMPERATURE", 37, 2, 21, rtFLOAT},
        {kOssimo2, "SMARTSENSE", 39, 2, 22, rtFLOAT},
        {kOssimo2, "ADCGAIN", 62, 2, 40, rtFLOAT},
        {kOssimo2, "CJCVOLTAGECALIBRATION", 66, 2, 42, rtFLOAT},
        {kOssimo1, "R0OFFSET", 59, 1, 37, rtINT},
        {kOssimo1, "IEXC", 72, 2, 45, rtFLOAT},
        {kOssimo1, "RGAIN", 76, 2, 47, rtFLOAT},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        auto model = make(s.code);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
    for (int code : {kOssimo1, kOssimo2}) {
        auto model = make(code, 12);
        // Both Ossimo models have the same number of registers, so the count alone would not
        // reveal a mix-up of their tables. The keys missing from each, checked at the end, do.
        EXPECT_EQ(model->RegCount(), 42);
        EXPECT_EQ(model->WritePauseMs(), 500);
        EXPECT_FALSE(model->ConfigSupported());
        // There is no menu password on these models, so code that asks for this register gets
        // null.
        EXPECT_EQ(model->Reg(QStringLiteral("PAROLE")), nullptr);
    }
    EXPECT_STREQ(make(kOssimo1)->metaObject()->className(), "TprOssimo1");
    EXPECT_EQ(make(kOssimo1)->Reg(QStringLiteral("INPUTMV")), nullptr);
    EXPECT_EQ(make(kOssimo2)->Reg(QStringLiteral("INPUTOHM")), nullptr);
}

// Picks cells where the two families differ, so a table used for both would fail. Cell (0, 6) has
// a text here and is empty on the Ulvan-110.
TEST_F(Converters, OssimoRangeTextsDifferFromTheUlvanOnes)
{
    TprOssimo1 o1;
    o1.InitRangeTexts();
    EXPECT_EQ(o1.RangeTexts.RowCount(), 12);
    EXPECT_EQ(o1.RangeTexts.ColumnCount(), 13);
    EXPECT_EQ(o1.RangeTexts.Text(0, 6), text("0 ... 20 Ом"));
    EXPECT_EQ(o1.RangeTexts.Text(1, 7), text("0 ... +200 °С")); // no "0 ... +180 °С" for copper
    EXPECT_EQ(o1.RangeTexts.Text(8, 0), text("-50 ... +50 °С"));
    EXPECT_TRUE(o1.RangeTexts.Text(8, 7).isEmpty());
    EXPECT_TRUE(o1.RangeTexts.Text(12, 0).isEmpty());

    TprOssimo2 o2;
    o2.InitRangeTexts();
    EXPECT_EQ(o2.RangeTexts.RowCount(), 15);
    // One column fewer than the Ulvan-111's ten. Column 9 is therefore outside the table here,
    // while there it is inside but empty in row 1; both read as empty.
    EXPECT_EQ(o2.RangeTexts.ColumnCount(), 9);
    EXPECT_EQ(o2.RangeTexts.Text(3, 6), text("300 ... +1300 °С"));
    EXPECT_EQ(o2.RangeTexts.Text(1, 8), text("0 ... +160 °С"));
    EXPECT_TRUE(o2.RangeTexts.Text(1, 9).isEmpty());
    EXPECT_TRUE(o2.RangeTexts.Text(15, 0).isEmpty());
    TprUlvan111 u111;
    u111.InitRangeTexts();
    // The same sensor and subrange as the +1300 text above, which the Ulvan-111 does not have.
    EXPECT_TRUE(u111.RangeTexts.Text(3, 6).isEmpty());
}

TEST_F(Converters, TheOssimoModelsAnswerOnBothProtocols)
{
    for (int code : {kOssimo1, kOssimo2}) {
        for (quint8 protocol : {spModbus, spKelvo}) {
            SCOPED_TRACE(testing::Message() << code << (protocol == spKelvo ? " Kelvo" : " Modbus"));
            bus.clear();
            plug(code, 7, protocol == spKelvo ? sim::Protocol::Kelvo : sim::Protocol::Modbus);
            port.SetProtocol(protocol);
            auto model = make(code);
            for (int i = 0; i < model->RegCount(); ++i)
                EXPECT_TRUE(model->ReadReg(model->RegAt(i))) << model->RegAt(i)->objectName().toStdString();
            EXPECT_EQ(read(*model, "DEVICECODE"), QString::number(code));
            EXPECT_EQ(read(*model, "DEVICEBAUDRATE"), QStringLiteral("6"));
            // IOUTBURN stands in for the IOUTHOST that the Ulvan test writes.
            EXPECT_TRUE(model->WriteParam(QStringLiteral("IOUTBURN"), QStringLiteral("3,25")));
            EXPECT_TRUE(model->CheckParam(QStringLiteral("IOUTBURN"), QStringLiteral("3,25")));
        }
    }
}

// The compensation state is kept in two registers here, and the simulator has to change both with
// one command, since a program may read either.
TEST_F(Converters, Ossimo2TellsItsCompensationInItsStatusByteToo)
{
    const sim::Instrument& instrument = plug(kOssimo2, 7, sim::Protocol::Modbus);
    auto model = make(kOssimo2);
    command(*model, chosen::kServiceEnable, 21);
    EXPECT_EQ(read(*model, "DIAGNOSTICS"), QStringLiteral("16"));
    EXPECT_EQ(read(*model, "DEVICESTATUS"), QStringLiteral("16"));
    command(*model, chosen::kServiceEnable, 20);
    EXPECT_EQ(read(*model, "DEVICESTATUS"), QStringLiteral("0"));
    // The input and the cold junction each need their own enable value, and both commands are
    // taken after the service ones.
    command(*model, chosen::kColdJunctionEnable, 4);
    command(*model, chosen::kInputEnable, 2);
    EXPECT_EQ(sim::acceptedCommands(instrument), (QList<int>{21, 20, 4, 2}));
}
