// The Brensa-412's protocol class against the simulated module: where its
// registers sit (the Kelvo numbers run one behind the Modbus ones after the
// calibration reference), what it saves, and the keys it does not have.

#include "core/registers/NumberText.h"
#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "sim/SimModels.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// Modbus sends a 16-bit number high byte first, so the bytes 0x01 0x17 give 1 * 256 + 23 = 279,
// the address expected for ANALOGINPUT1.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

// Address 7 ties the parts together: plug() puts the simulated instrument there, and the models
// from module() are expected to carry 7 in their frames. Tests that only look at tables and frames
// skip plug(), as nothing goes over the line.
class IoModulesBrensa412 : public ModelBusTest {
protected:
    sim::Instrument& plug(sim::Protocol protocol)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        EXPECT_TRUE(sim::populateIoModule(instrument, TprBrensa412::kTypeCode));
        // The port must speak the instrument's protocol, or the model's requests would go out in
        // frames the instrument does not understand.
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        return instrument;
    }
    std::unique_ptr<TprIoModule> module()
    {
        // release() gives up the base pointer so that the returned one can own the same object
        // under its narrower type. An object of another type comes back as null, which the first
        // test asserts against.
        return std::unique_ptr<TprIoModule>(qobject_cast<TprIoModule*>(make(TprBrensa412::kTypeCode).release()));
    }
};

TEST_F(IoModulesBrensa412, TheFactoryMakesTheModuleWithItsTableAndKeyLists)
{
    auto model = module();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->metaObject()->className(), "TprBrensa412");
    EXPECT_EQ(model->RegCount(), 47);
    EXPECT_EQ(model->WritePauseMs(), 200);
    EXPECT_TRUE(model->ConfigSupported());
    EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
    // Asserted, not just expected, because at(9) and back() below need a filled list.
    ASSERT_EQ(model->ConfigKeys.size(), 24);
    EXPECT_EQ(model->ConfigKeys.front(), QStringLiteral("MNAME"));
    EXPECT_EQ(model->ConfigKeys.at(9), QStringLiteral("DISPLAY"));
    EXPECT_EQ(model->ConfigKeys.back(), QStringLiteral("FILTER3"));
    EXPECT_TRUE(model->ConfigKeysRev17.isEmpty());
    for (const char* outside : {"NETADDR", "SLFDGNS", "SMSTS", "TCOD", "ANALOGINPUT1", "CLBU"})
        EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(outside))) << outside;
}

// Rows against the literal addresses of the module's map.
TEST_F(IoModulesBrensa412, RegistersSitAtTheirLiteralAddresses)
{
    // The Modbus number is the channel times 256 plus an offset, and a float takes two words there
    // but one Kelvo number. So the gap grows with each float: ANALOGINPUT1 is 279 = 256 + 23
    // against Kelvo 22, ANALOGINPUT2 is 256 + 25 against 23, ANALOGINPUT3 is 256 + 27 against 24.
    struct Spot {
        const char* key;
        int modbus;
        int words;
        int channel;
        int kelvo;
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {"KELVOID", 0, 1, 0, 0, rtUBYTE},         {"ICON3", 3, 1, 0, 3, rtUBYTE},
        {"GR1INDPH", 8, 1, 0, 8, rtUBYTE},        {"SMSTS", 20, 1, 0, 20, rtUBYTE},
        {"MNAME", 36, 7, 0, 29, rtASCIIZ},        {"CHINDICATION", 257, 1, 1, 1, rtUBYTE},
        {"TCOD", 262, 1, 1, 6, rtUBYTE},          {"UNRD", 264, 1, 1, 8, rtUBYTE},
        {"CALIBRATION", 267, 1, 1, 11, rtUBYTE},  {"CLBU", 268, 2, 1, 12, rtFLOAT},
        {"INPTYPE1", 270, 1, 1, 13, rtUBYTE},     {"PRIOR3", 275, 1, 1, 18, rtUBYTE},
        {"FILTER3", 278, 1, 1, 21, rtUBYTE},      {"ANALOGINPUT1", 279, 2, 1, 22, rtFLOAT},
        {"ANALOGINPUT2", 281, 2, 1, 23, rtFLOAT}, {"ANALOGINPUT3", 283, 2, 1, 24, rtFLOAT},
    };
    // clang-format on
    auto model = module();
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // A Modbus read request is the address, function 3, the first register and the word count,
        // each of the last two in two bytes. For CLBU, bytes 2 to 5 are 0x01 0x0C 0x00 0x02:
        // register 268, two words.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 7);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        // The Kelvo frame carries channel and register in a byte each, so no word() is needed
        // here.
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], s.channel);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
}

// The simulated module answers from the same table on both protocols: a
// value written reaches the register the other side reads; a key of
// another analog module is refused without a word on the line.
TEST_F(IoModulesBrensa412, BothProtocolsReachTheSameRegistersAndForeignKeysNone)
{
    for (sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        SCOPED_TRACE(protocol == sim::Protocol::Kelvo ? "Kelvo" : "Modbus");
        // The first round's instrument must leave the bus, as the second one is plugged in at the
        // same address 7.
        bus.clear();
        sim::Instrument& in = plug(protocol);
        auto model = module();
        QString value;
        double number = 0;
        ASSERT_TRUE(model->ReadParam(QStringLiteral("ANALOGINPUT2"), value));
        ASSERT_TRUE(numtext::tryDouble(value, number)) << value.toStdString();
        // 23.456 has no exact binary form, so it is compared as a float within rounding. 1000.5
        // below is exact in binary and can be compared with plain equality.
        EXPECT_FLOAT_EQ(float(number), 23.456f);
        ASSERT_TRUE(model->WriteParam(QStringLiteral("INPTYPE1"), QStringLiteral("12")));
        ASSERT_TRUE(model->WriteParam(QStringLiteral("CLBU"), numtext::fixed(1000.5, 1)));
        EXPECT_TRUE(model->CheckParam(QStringLiteral("INPTYPE1"), QStringLiteral("12")));
        ASSERT_TRUE(model->ReadParam(QStringLiteral("CLBU"), value));
        ASSERT_TRUE(numtext::tryDouble(value, number)) << value.toStdString();
        EXPECT_EQ(number, 1000.5);
        // PRIOR1 and SMSTS were not written in this test, so these two checks compare with the
        // values the simulated module starts with.
        EXPECT_TRUE(model->CheckParam(QStringLiteral("PRIOR1"), QStringLiteral("2")));
        EXPECT_TRUE(model->CheckParam(QStringLiteral("SMSTS"), QStringLiteral("0")));
        // Emptied here so that the list shows only what the foreign keys cause. INPTYPE4 is
        // foreign because the module's inputs end at 3.
        in.received.clear();
        for (const char* foreign : {"REVID", "KELVOID2", "INPTYPE4"})
            EXPECT_FALSE(model->ReadParam(QString::fromLatin1(foreign), value)) << foreign;
        EXPECT_TRUE(in.received.isEmpty());
    }
}

// The address is the first byte of every prepared frame, so changing it after creation must reach
// the whole table. One frame of each protocol is checked per register, a read and a write.
TEST_F(IoModulesBrensa412, ANewAddressRebuildsEveryRegistersRequests)
{
    auto model = module();
    model->SetAddress(5);
    for (int i = 0; i < model->RegCount(); ++i) {
        const TprDevReg* reg = model->RegAt(i);
        SCOPED_TRACE(reg->objectName().toStdString());
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 5);
        EXPECT_EQ(reg->KelvoWriteFrame.Frame[0], 5);
    }
}
