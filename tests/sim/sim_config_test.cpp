// The simulator's notation for a bus and the hook through which families
// give their simulated instruments a register map.

#include "core/nodes/prModel.h"
#include "sim/FrameText.h"
#include "sim/SimConfig.h"
#include "sim/SimModels.h"
#include "support/Frames.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace sim {
namespace {

using test::hex;

// Feeds bus notation to a BusBuilder and checks what ends up on its Bus. The tests hand over
// single lines or a file on disk, then read registers, Kelvo entries, texts and line formats back
// from the instruments. A line that cannot be taken must raise ConfigError and store nothing. The
// last test registers a model for a type code before the device lines, because an instrument is
// filled from its model when its line is taken.
TEST(BusBuilder, TypeCodeIsWhereTheSearchReadsIt)
{
    Bus bus;
    BusBuilder b(bus);
    b.device(QStringLiteral("1:modbus:149"));
    b.device(QStringLiteral("2:kelvo:60"));
    b.device(QStringLiteral("3:modbus:203"));
    b.device(QStringLiteral("4:kelvo:0xCB"));
    EXPECT_EQ(bus.find(1)->modbusInt(Table::Input, 0, rtUINT), 149);
    EXPECT_EQ(bus.find(2)->kelvoEntry(0, 0)->type, rtUBYTE); // the search waits for one byte
    EXPECT_EQ(bus.find(2)->kelvoInt(0, 0), 60);
    // Extended codes announce 200 and tell the code in the second read.
    EXPECT_EQ(bus.find(3)->modbusInt(Table::Input, 0, rtUINT), 200);
    EXPECT_EQ(bus.find(3)->modbusInt(Table::Input, kSecondModbusRegister, rtUINT), 203);
    EXPECT_EQ(bus.find(4)->kelvoInt(0, 0), 200);
    // On Kelvo the second read is channel 1, register 0. The code was given as 0xCB, which is 203,
    // so hexadecimal and decimal codes are told the same way.
    EXPECT_EQ(bus.find(4)->kelvoInt(1, 0), 203);
}

TEST(BusBuilder, LineFormatsAndDefaults)
{
    Bus bus;
    BusBuilder b(bus);
    const LineFormat modbus = b.device(QStringLiteral("1:modbus:1")).format;
    EXPECT_EQ(modbus.baud, 9600);
    EXPECT_EQ(modbus.stopBits, LineStopBits::Two);
    EXPECT_FALSE(modbus.anyStopBits);
    // The default depends on the protocol: without a format, a Modbus instrument insists on two
    // stop bits while a Kelvo one takes any number.
    EXPECT_TRUE(b.device(QStringLiteral("2:kelvo:1")).format.anyStopBits);
    const LineFormat set = b.device(QStringLiteral("3:modbus:1:19200:8E1")).format;
    EXPECT_EQ(set.baud, 19200);
    EXPECT_EQ(set.parity, LineParity::Even);
    EXPECT_EQ(set.stopBits, LineStopBits::One);
    // The star in place of the stop bits means any number of them, and the parity letter may be
    // lower case.
    EXPECT_TRUE(b.device(QStringLiteral("4:modbus:1:9600:8n*")).format.anyStopBits);
}

TEST(BusBuilder, RegistersOfEveryType)
{
    Bus bus;
    BusBuilder b(bus);
    b.line(QStringLiteral("1:modbus:149"));
    // Both instruments have address 1 and differ only in protocol. The register lines below still
    // find the right one, because holding and input lines go to the Modbus instrument and kelvo
    // lines to the Kelvo one.
    b.line(QStringLiteral("device 1:kelvo:149"));
    b.line(QStringLiteral("holding 1:10:long=-2"));
    b.line(QStringLiteral("input 1:12:double=0.5"));
    b.line(QStringLiteral("holding 1:20:asciiz8=Тест"));
    b.line(QStringLiteral("# holding 1:30:uint=1"));
    b.line(QStringLiteral("kelvo 1:1:2:ubyte=0xFF"));
    // Only the first equals sign ends the address part. What follows is text as it stands, so
    // later equals signs and colons belong to the value.
    b.line(QStringLiteral("kelvo 1:1:3:asciiz=a=b:c"));
    // Taken by order of creation, since address 1 alone does not tell the two apart.
    Instrument& m = *bus.instruments()[0];
    Instrument& k = *bus.instruments()[1];
    // As a long, -2 is 0xFFFFFFFE. The low word goes into the lower register, so 10 holds 0xFFFE
    // and 11 holds 0xFFFF.
    EXPECT_EQ(m.registers(Table::Holding, 10, 2), (QList<std::uint16_t>{0xFFFE, 0xFFFF}));
    EXPECT_EQ(m.modbusReal(Table::Input, 12, rtDOUBLE), 0.5);
    EXPECT_EQ(shown(m.modbusText(Table::Holding, 20, 8)), "D2 E5 F1 F2"); // windows-1251
    EXPECT_FALSE(m.holding.contains(30));
    EXPECT_EQ(k.kelvoInt(1, 2), 255);
    EXPECT_EQ(k.kelvoText(1, 3), QByteArray("a=b:c"));
}

// Each line breaks one rule. For example, an asciiz size must be even because a register holds two
// bytes, a long at 65535 would need register 65536, and the Kelvo text has 32 characters where 31
// fit. Register lines must also match the protocol of the instrument they name.
TEST(BusBuilder, RefusesWhatDoesNotFit)
{
    Bus bus;
    BusBuilder b(bus);
    b.device(QStringLiteral("1:modbus:1"));
    b.device(QStringLiteral("2:kelvo:1"));
    // clang-format off
    const char* const specs[] = {
        "holding 1:0:asciiz4=too long", "holding 1:0:asciiz3=x", "holding 1:65535:long=1",
        "holding 1:0:int", "holding 1:0:word=1", "kelvo 2:0:1:asciiz=12345678901234567890123456789012",
        "kelvo 1:0:1:uint=1", "holding 2:0:uint=1", "coil 1:0:bool=1", "1:modbus", "1:modbus:256",
        "1:modbus:1:fast",
    };
    // clang-format on
    for (const char* spec : specs)
        EXPECT_THROW(b.line(QString::fromUtf8(spec)), ConfigError) << spec;
    // A refused device line must not leave a half-made instrument on the bus, so only the two from
    // the start are there.
    EXPECT_EQ(bus.instruments().size(), 2u);
}

// The error a line raises, or "" when it is taken.
QString refusal(BusBuilder& b, const QString& line)
{
    try {
        b.line(line);
    } catch (const ConfigError& e) {
        return e.text;
    }
    return QString();
}

TEST(BusBuilder, ValuesMustFitTheirType)
{
    Bus bus;
    BusBuilder b(bus);
    b.device(QStringLiteral("1:modbus:1"));
    b.device(QStringLiteral("2:kelvo:1"));
    // The refused lines aim at register 10 and the accepted ones at lower numbers, so that one
    // look at register 10 afterwards shows whether anything slipped through. An empty error means
    // the line is taken.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"holding 1:10:ubyte=300", "ubyte value \"300\" is not a number from 0 to 255"},
        {"kelvo 2:1:10:bool=-7", "bool value \"-7\" is not a number from 0 to 1"},
        {"holding 1:10:bool=2", "bool value \"2\" is not a number from 0 to 1"},
        {"holding 1:10:byte=128", "byte value \"128\" is not a number from -128 to 127"},
        {"kelvo 2:1:10:int=-32769", "int value \"-32769\" is not a number from -32768 to 32767"},
        {"holding 1:10:uint=0x10000", "uint value \"0x10000\" is not a number from 0 to 65535"},
        {"kelvo 2:1:10:ulong=-1", "ulong value \"-1\" is not a number from 0 to 4294967295"},
        {"holding 1:10:long=2147483648", "long value \"2147483648\" is not a number from -2147483648 to 2147483647"},
        {"kelvo 2:1:10:float=-1e39", "float value \"-1e39\" is not a number from -3.40282e+38 to 3.40282e+38"},
        {"holding 1:0:ubyte=255", ""},
        {"kelvo 2:1:1:byte=-128", ""},
        {"holding 1:2:long=-2147483648", ""},
        {"kelvo 2:1:2:ulong=0xFFFFFFFF", ""},
        {"holding 1:4:bool=1", ""},
        {"kelvo 2:1:3:float=nan", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(b, QString::fromUtf8(c.line)).toStdString(), c.error) << c.line;
    // Nothing refused was stored, not even cut to the register's width.
    const Instrument& m = *bus.find(1);
    EXPECT_FALSE(m.holding.contains(10));
    EXPECT_EQ(m.modbusInt(Table::Holding, 0, rtUBYTE), 255);
    // Both ends of a range are allowed. This long fills registers 2 and 3, which is why the bool
    // after it sits at 4.
    EXPECT_EQ(m.modbusInt(Table::Holding, 2, rtLONG), -2147483648LL);
    EXPECT_EQ(m.modbusInt(Table::Holding, 4, rtBOOL), 1);
    const Instrument& k = *bus.find(2);
    EXPECT_FALSE(k.kelvoEntry(1, 10));
    EXPECT_EQ(k.kelvoInt(1, 1), -128);
    EXPECT_EQ(k.kelvoInt(1, 2), 4294967295LL);
    // NaN passes the float range check, and it is unequal even to itself, so EXPECT_EQ could not
    // be used here.
    EXPECT_TRUE(std::isnan(*k.kelvoReal(1, 3)));
}

// Bad input is quoted short and escaped, so a message stays one readable
// line whatever the input held.
TEST(BusBuilder, ErrorsQuoteInputShortAndEscaped)
{
    Bus bus;
    BusBuilder b(bus);
    b.device(QStringLiteral("1:modbus:1"));
    // A text of exactly kQuotedLength characters is quoted whole; one character more and it is cut
    // and ends in an ellipsis.
    const QString x40(kQuotedLength, u'x');
    const QString x39(kQuotedLength - 1, u'x');
    // The line with %1%2 checks that place markers in the input come out unchanged and are not
    // filled in while the message is put together. In the last case the emoji takes two 16-bit
    // units after 39 letters, so the cut falls before it rather than through its middle.
    const struct {
        QString line;
        QString error;
    } cases[] = {
        {QStringLiteral("holding 1:0:float=") + QString(10'000'000, u'x'),
         QStringLiteral("float value \"%1…\" is not a number").arg(x40)},
        {QStringLiteral("holding 1:0:float=") + x40, QStringLiteral("float value \"%1\" is not a number").arg(x40)},
        {QStringLiteral("holding 1:0:float=a") + QChar(0) + QStringLiteral("b\t\x01\x7f\"\\c"),
         QStringLiteral("float value \"a\\0b\\t\\x01\\x7f\\\"\\\\c\" is not a number")},
        {QStringLiteral("holding 1:0:uint=%1%2"),
         QStringLiteral("uint value \"%1%2\" is not a number from 0 to 65535")},
        {QStringLiteral("coil\u202E\u2028 1:0:bool=1"),
         QStringLiteral("\"coil\\u202e\\u2028\" is not device, holding, input or kelvo")},
        // A character outside the 16-bit plane is not split.
        {QStringLiteral("2:") + x39 + QStringLiteral("😀yy:1"),
         QStringLiteral("protocol \"%1…\" is neither modbus nor kelvo").arg(x39)},
    };
    // Cutting to 1000 characters keeps a failure printable if the ten million were ever quoted in
    // full. The expected texts are far shorter, so the comparison loses nothing.
    for (const auto& c : cases)
        EXPECT_EQ(refusal(b, c.line).left(1000).toStdString(), c.error.toStdString());
}

TEST(BusBuilder, OverlongFileLineIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bus.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1:modbus:1\nholding 1:0:float=1\n");
    // The line begins with the comment sign, so the length limit holds even for a line whose
    // content would be ignored. It is the third of the file, hence the 3 in the expected message.
    f.write(QByteArray(BusBuilder::kLongestLine, '#') + "\n");
    // Closing writes out what QFile still buffers, so the builder reads the complete file.
    f.close();
    Bus bus;
    BusBuilder b(bus);
    try {
        b.file(path);
        ADD_FAILURE() << "the long line was taken";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.text.toStdString(),
                  (path + QStringLiteral(":3: the line is longer than 65536 bytes")).toStdString());
    }
    // A file is applied line by line: what stood before the refused line stays in force.
    EXPECT_EQ(bus.find(1)->modbusReal(Table::Holding, 0, rtFLOAT), 1.0);
}

// A family registers its model once; every instrument of that type code
// then starts with the model's map, and explicit registers go on top.
constexpr RegDef kTable[] = {
    {"DEVICETYPE", 0, 0, 0, 0, rtUINT, 4},
    {"SETPOINT", 1, 2, 2, 0, rtFLOAT, 3},
    {"NAME", 2, 0, 8, 8, rtASCIIZ, 3, true},
};

TEST(SimModels, FamilyPopulatesItsInstruments)
{
    // The function runs for instruments of either protocol, so it must look at the protocol before
    // it sets a Modbus register.
    registerModel(250, [](Instrument& i) {
        populateFromTable(i, std::span<const RegDef>(kTable));
        if (i.protocol == Protocol::Modbus)
            i.setModbus(Table::Holding, 2, rtFLOAT, 1.5);
    });
    Bus bus;
    BusBuilder b(bus);
    b.line(QStringLiteral("1:modbus:250"));
    b.line(QStringLiteral("2:kelvo:250"));
    // NAME lies at holding register 8 in the table, so this line replaces the model's empty text.
    b.line(QStringLiteral("holding 1:8:asciiz8=ab"));
    const Instrument& m = *bus.find(1);
    EXPECT_EQ(m.modbusInt(Table::Input, 0, rtUINT), 250); // the type code is not overwritten
    EXPECT_EQ(m.modbusReal(Table::Holding, 2, rtFLOAT), 1.5);
    EXPECT_EQ(m.modbusText(Table::Holding, 8, 8), QByteArray("ab"));
    // The last argument swaps the two bytes of each register, so the stored "ab" reads as "ba".
    EXPECT_EQ(m.modbusText(Table::Holding, 8, 8, true), QByteArray("ba"));
    const Instrument& k = *bus.find(2);
    EXPECT_EQ(k.kelvoInt(0, 0), 250);
    EXPECT_EQ(k.kelvoEntry(1, 2)->type, rtFLOAT);
    EXPECT_EQ(k.kelvoText(2, 0), QByteArray());
    // No model is registered for 251, and populateModel says so by returning false.
    EXPECT_FALSE(populateModel(*bus.find(1), 251));
}

} // namespace
} // namespace sim
