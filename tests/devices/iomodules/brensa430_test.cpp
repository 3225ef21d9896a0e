// The Brensa-430's protocol class: where its registers sit (every one at
// Kelvo channel 0, register 0, floats and counters over two words), and
// the lists its configuration file carries.

#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "sim/SimModels.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// Joins two bytes high byte first, the order in which Modbus sends a word: 0x01 and 0x05 give 1 <<
// 8 | 5 = 261.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class IoModulesBrensa430 : public ModelBusTest {
protected:
    std::unique_ptr<TprIoModule> module()
    {
        // release() hands the object to the new pointer. The cast gives null for any other class,
        // which is why the tests assert on the pointer before using it.
        return std::unique_ptr<TprIoModule>(qobject_cast<TprIoModule*>(make(TprBrensa430::kTypeCode).release()));
    }
};

TEST_F(IoModulesBrensa430, TheFactoryMakesTheModuleWithItsTableAndKeyLists)
{
    auto model = module();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->metaObject()->className(), "TprBrensa430");
    EXPECT_EQ(model->RegCount(), 101);
    EXPECT_TRUE(model->ConfigSupported());
    EXPECT_TRUE(model->ModbusOnly());
    EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
    // A hard assertion, because at(11) and back() below need a list that is long enough.
    ASSERT_EQ(model->ParamNames.size(), 66);
    EXPECT_EQ(model->ParamNames.front(), QStringLiteral("MNAME"));
    EXPECT_EQ(model->ParamNames.at(11), QStringLiteral("FILTERAC1"));
    EXPECT_EQ(model->ParamNames.back(), QStringLiteral("SETPOWER4"));
    // Keys such as DIGOUTPUT at 410 and CASETEMP at 437 do have registers, but live values and
    // commands must stay out of the configuration list.
    for (const char* outside : {"NETADDR", "DIGOUTPUT", "RSTLATCH", "LHDIGINPUT", "CASETEMP", "SETTEMPCOMMAND"})
        EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(outside))) << outside;
}

// Rows against the literal addresses of the module's map.
TEST_F(IoModulesBrensa430, RegistersSitAtTheirLiteralAddresses)
{
    // Neighbouring rows check each other: FREQ12 at 408 takes two words, so DIGOUTPUT follows at
    // 410.
    const struct {
        const char* key;
        int modbus;
        int words;
    } spots[] = {
        {"KELVOID", 0, 1},      {"REVID", 15, 1},          {"SETTEMPCOMMAND", 24, 1}, {"MNAME", 36, 7},
        {"FILTERAC1", 261, 1},  {"INPUTFUNC12", 280, 1},   {"INPUTMASK1", 281, 1},    {"OUTCONTROL", 317, 1},
        {"PMAX1", 320, 2},      {"PMIN4", 334, 2},         {"P14", 354, 2},           {"DIGINPUT", 356, 1},
        {"LHDIGINPUT", 384, 1}, {"FREQ12", 408, 2},        {"DIGOUTPUT", 410, 1},     {"SETPOWER1", 411, 2},
        {"RSTLATCH", 421, 1},   {"OPERATINGTIME", 422, 2}, {"SAVOUTPUT", 424, 1},     {"CASETEMP", 437, 1},
    };
    auto model = module();
    for (const auto& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // Function 3 is Modbus's read of holding registers. The start address follows in bytes 2
        // and 3 and the word count in bytes 4 and 5.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], 0);
    }
}
