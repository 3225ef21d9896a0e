// The simulator's notation for a bus and the hook through which families
// give their simulated instruments a register map.

#include "core/nodes/prModel.h"
#include "sim/FrameText.h"
#include "sim/SimConfig.h"
#include "sim/SimModels.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using test::hex;

const LineState kLine{9600, LineParity::None, LineStopBits::Two, 8};

TEST(BusBuilder, TypeCodeIsWhereTheSearchReadsIt)
{
    Bus bus;
    BusBuilder b(bus);
    b.device(QStringLiteral("1:modbus:149"));
    b.device(QStringLiteral("2:kelvo:60"));
    b.device(QStringLiteral("3:modbus:203"));
    b.device(QStringLiteral("4:kelvo:0xCB"));
    EXPECT_EQ(bus.find(1)->modbusInt(Table::Input, 0, rtUINT), 149);
    EXPECT_EQ(bus.find(2)->kelvoEntry(0, 0)->type, rtUBYTE);   // the search waits for one byte
    EXPECT_EQ(bus.find(2)->kelvoInt(0, 0), 60);
    // Extended codes announce 200 and tell the code in the second read.
    EXPECT_EQ(bus.find(3)->modbusInt(Table::Input, 0, rtUINT), 200);
    EXPECT_EQ(bus.find(3)->modbusInt(Table::Input, kSecondModbusRegister, rtUINT), 203);
    EXPECT_EQ(bus.find(4)->kelvoInt(0, 0), 200);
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
    EXPECT_TRUE(b.device(QStringLiteral("2:kelvo:1")).format.anyStopBits);
    const LineFormat set = b.device(QStringLiteral("3:modbus:1:19200:8E1")).format;
    EXPECT_EQ(set.baud, 19200);
    EXPECT_EQ(set.parity, LineParity::Even);
    EXPECT_EQ(set.stopBits, LineStopBits::One);
    EXPECT_TRUE(b.device(QStringLiteral("4:modbus:1:9600:8n*")).format.anyStopBits);
}

TEST(BusBuilder, RegistersOfEveryType)
{
    Bus bus;
    BusBuilder b(bus);
    b.line(QStringLiteral("1:modbus:149"));
    b.line(QStringLiteral("device 1:kelvo:149"));
    b.line(QStringLiteral("holding 1:10:long=-2"));
    b.line(QStringLiteral("input 1:12:double=0.5"));
    b.line(QStringLiteral("holding 1:20:asciiz8=Тест"));
    b.line(QStringLiteral("# holding 1:30:uint=1"));
    b.line(QStringLiteral("kelvo 1:1:2:ubyte=0xFF"));
    b.line(QStringLiteral("kelvo 1:1:3:asciiz=a=b:c"));
    Instrument& m = *bus.instruments()[0];
    Instrument& k = *bus.instruments()[1];
    EXPECT_EQ(m.registers(Table::Holding, 10, 2), (QList<std::uint16_t>{0xFFFE, 0xFFFF}));
    EXPECT_EQ(m.modbusReal(Table::Input, 12, rtDOUBLE), 0.5);
    EXPECT_EQ(shown(m.modbusText(Table::Holding, 20, 8)), "D2 E5 F1 F2");   // windows-1251
    EXPECT_FALSE(m.holding.contains(30));
    EXPECT_EQ(k.kelvoInt(1, 2), 255);
    EXPECT_EQ(k.kelvoText(1, 3), QByteArray("a=b:c"));
}

TEST(BusBuilder, RefusesWhatDoesNotFit)
{
    Bus bus;
    BusBuilder b(bus);
    b.device(QStringLiteral("1:modbus:1"));
    b.device(QStringLiteral("2:kelvo:1"));
    const char* const specs[] = {
        "holding 1:0:asciiz4=too long", "holding 1:0:asciiz3=x", "holding 1:65535:long=1",
        "holding 1:0:int", "holding 1:0:word=1", "kelvo 2:0:1:asciiz=12345678901234567890123456789012",
        "kelvo 1:0:1:uint=1", "holding 2:0:uint=1", "coil 1:0:bool=1", "1:modbus", "1:modbus:256",
        "1:modbus:1:fast",
    };
    for (const char* spec : specs)
        EXPECT_THROW(b.line(QString::fromUtf8(spec)), ConfigError) << spec;
    EXPECT_EQ(bus.instruments().size(), 2u);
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
    registerModel(250, [](Instrument& i) {
        populateFromTable(i, std::span<const RegDef>(kTable));
        if (i.protocol == Protocol::Modbus)
            i.setModbus(Table::Holding, 2, rtFLOAT, 1.5);
    });
    Bus bus;
    BusBuilder b(bus);
    b.line(QStringLiteral("1:modbus:250"));
    b.line(QStringLiteral("2:kelvo:250"));
    b.line(QStringLiteral("holding 1:8:asciiz8=ab"));
    const Instrument& m = *bus.find(1);
    EXPECT_EQ(m.modbusInt(Table::Input, 0, rtUINT), 250);     // the type code is not overwritten
    EXPECT_EQ(m.modbusReal(Table::Holding, 2, rtFLOAT), 1.5);
    EXPECT_EQ(m.modbusText(Table::Holding, 8, 8), QByteArray("ab"));
    EXPECT_EQ(m.modbusText(Table::Holding, 8, 8, true), QByteArray("ba"));
    const Instrument& k = *bus.find(2);
    EXPECT_EQ(k.kelvoInt(0, 0), 250);
    EXPECT_EQ(k.kelvoEntry(1, 2)->type, rtFLOAT);
    EXPECT_EQ(k.kelvoText(2, 0), QByteArray());
    EXPECT_FALSE(populateModel(*bus.find(1), 251));
}

} // namespace
} // namespace sim
