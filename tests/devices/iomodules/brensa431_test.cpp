// The protocol classes of the Brensa-430's variants, the Brensa-431 and
// the Brensa-432 with eight inputs, the Brensa-433 and the Brensa-434 with
// relay outputs only: where their registers sit (each its own
// numbers, every one at Kelvo channel 0, register 0), the keys they lack,
// and the lists their configuration files carry.

#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// High byte first, as in a Modbus frame: the bytes 1 and 44 give 256 + 44 = 300.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

// One expected row of the register map: the start address and the number of words that the key's
// read frame must ask for.
struct Spot {
    const char* key;
    int modbus;
    int words;
};

// Everything that differs between the models. Each test below runs once per entry, so covering
// another model means adding a row to kVariants and no new test code.
struct Variant {
    int code;
    const char* className;
    int registers;
    int params;
    std::vector<Spot> spots;
    // Keys that other models have and this one doesn't. They must fail without touching the bus.
    std::vector<const char*> missing;
    // Keys of the parameter list at their places.
    std::vector<std::pair<int, const char*>> listed;
};

// clang-format off
const Variant kVariants[] = {
    {TprBrensa431::kTypeCode, "TprBrensa431", 89, 58,
     {{"KELVOID", 0, 1}, {"SETTEMPCOMMAND", 24, 1}, {"MNAME", 36, 7}, {"FILTERAC4", 264, 1},
      {"INPUTFUNC8", 276, 1}, {"INPUTMASK1", 277, 1}, {"INPUTMASK8", 284, 1}, {"OUTCONTROL", 301, 1},
      {"PMAX1", 304, 2}, {"PMIN4", 318, 2}, {"OUTDIGFUNC4", 323, 1}, {"P01", 324, 2}, {"P14", 338, 2},
      {"DIGINPUT", 340, 1}, {"LLDIGINPUT", 361, 1}, {"FREQ1", 362, 2}, {"FREQ8", 376, 2}, {"DIGOUTPUT", 378, 1},
      {"SETPOWER1", 379, 2}, {"SETPOWER4", 385, 2}, {"RSTLATCH", 389, 1}, {"OPERATINGTIME", 390, 2},
      {"SAVOUTPUT", 392, 1}, {"CASETEMP", 401, 1}, {"SETTEMP", 402, 1}},
     {"INPUTFUNC9", "INPUTMASK9", "FREQ9"}, {{6, "GR2IND"}, {30, "INPUTMASK8"}, {57, "SETPOWER4"}}},
    {TprBrensa432::kTypeCode, "TprBrensa432", 60, 31,
     {{"KELVOID", 0, 1}, {"GR2INDPH", 9, 1}, {"SETTEMPCOMMAND", 24, 1}, {"FILTERAC1", 261, 1},
      {"INPUTFUNC8", 276, 1}, {"INPUTMASK8", 284, 1}, {"DIGINPUT", 301, 1}, {"FDIGINPUT", 302, 1},
      {"LHDIGINPUT", 320, 1}, {"FREQ1", 322, 2}, {"FREQ8", 336, 2}, {"RSTLATCH", 340, 1},
      {"OPERATINGTIME", 341, 2}, {"CASETEMP", 351, 1}, {"SETTEMP", 352, 1}},
     {"DIGOUTPUT", "OUTDIGFUNC1", "SAVOUTPUT", "INPUTFUNC9", "FREQ9", "PMAX1"}, {{6, "GR2IND"}, {30, "INPUTMASK8"}}},
    {TprBrensa433::kTypeCode, "TprBrensa433", 64, 46,
     {{"KELVOID", 0, 1}, {"OUTCONTROL", 256, 1}, {"SAFEDIGOUTPUT", 258, 1}, {"OUTDIGFUNC1", 259, 1},
      {"OUTDIGFUNC8", 266, 1}, {"P01", 267, 2}, {"P05", 275, 2}, {"P08", 281, 2}, {"P15", 291, 2}, {"P18", 297, 2},
      {"DIGOUTPUT", 300, 1}, {"SETPOWER1", 301, 2}, {"SETPOWER8", 315, 2}, {"OPERATINGTIME", 317, 2},
      {"SAVOUTPUT", 319, 1}, {"CASETEMP", 320, 1}, {"SETTEMP", 321, 1}},
     {"PMAX1", "PMIN1", "DIGINPUT", "RSTLATCH", "OUTDIGFUNC9", "P09", "SETPOWER9"},
     {{6, "GR2IND"}, {11, "OUTCONTROL"}, {14, "OUTDIGFUNC1"}, {22, "P01"}, {30, "P11"}, {45, "SETPOWER8"}}},
    {TprBrensa434::kTypeCode, "TprBrensa434", 96, 78,
     {{"KELVOID", 0, 1}, {"PUPDIGOUTPUT", 257, 1}, {"OUTDIGFUNC16", 274, 1}, {"P01", 275, 2}, {"P09", 291, 2},
      {"P010", 293, 2}, {"P013", 299, 2}, {"P016", 305, 2}, {"P11", 307, 2}, {"P110", 325, 2}, {"P113", 331, 2},
      {"P116", 337, 2}, {"DIGOUTPUT", 340, 1}, {"SETPOWER1", 341, 2}, {"SETPOWER12", 363, 2}, {"SETPOWER16", 371, 2},
      {"OPERATINGTIME", 373, 2}, {"SAVOUTPUT", 375, 1}, {"CASETEMP", 376, 1}, {"SETTEMP", 377, 1}},
     {"P10", "P017", "OUTDIGFUNC17", "PMAX1", "DIGINPUT", "FREQ1"},
     {{11, "OUTCONTROL"}, {30, "P01"}, {39, "P010"}, {46, "P11"}, {55, "P110"}, {62, "SETPOWER1"}, {77, "SETPOWER16"}}},
};
// clang-format on

} // namespace

// GetParam() returns the row under test, and module() builds a fresh model from its type code, so
// a changed address doesn't carry over to another test.
class IoModulesMainsVariants : public ModelBusTest, public testing::WithParamInterface<Variant> {
protected:
    std::unique_ptr<TprIoModule> module()
    {
        return std::unique_ptr<TprIoModule>(qobject_cast<TprIoModule*>(make(GetParam().code).release()));
    }
};

TEST_P(IoModulesMainsVariants, TheFactoryMakesTheModuleWithItsTableAndKeyLists)
{
    const Variant& v = GetParam();
    auto model = module();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->metaObject()->className(), v.className);
    EXPECT_EQ(model->RegCount(), v.registers);
    EXPECT_TRUE(model->ConfigSupported());
    EXPECT_TRUE(model->ModbusOnly());
    EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
    // Guards the at() calls in the loop below: index 57, for example, is the last of 58 keys.
    ASSERT_EQ(model->ParamNames.size(), v.params);
    EXPECT_EQ(model->ParamNames.front(), QStringLiteral("MNAME"));
    // The positions pin the order of the list, not just its content. For the Brensa-434 P01 is at
    // 30, P010 nine places on at 39, and P11 at 30 + 16 = 46, so the sixteen P0 keys come before
    // the P1 keys, by number and not alphabetically.
    for (const auto& [at, key] : v.listed)
        EXPECT_EQ(model->ParamNames.at(at), QString::fromLatin1(key)) << at;
    // The same keys are checked for every model, including those a model has no register for, such
    // as DIGINPUT on the Brensa-433.
    for (const char* outside :
         {"NETADDR", "DIGINPUT", "DIGOUTPUT", "SAVOUTPUT", "RSTLATCH", "OPERATINGTIME", "CASETEMP", "SETTEMPCOMMAND"})
        EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(outside))) << outside;
}

// Rows against the literal addresses of the module's map; a new address
// rebuilds every frame.
TEST_P(IoModulesMainsVariants, RegistersSitAtTheirLiteralAddresses)
{
    auto model = module();
    // Set before any frame is looked at: byte 0 of each read frame must then be 9, which shows
    // that the frames follow the address.
    model->SetAddress(9);
    for (const Spot& s : GetParam().spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 9);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        // Two-word values advance by two: the Brensa-434's P01 is at 275, so P010 is at 275 + 9 *
        // 2 = 293.
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        // The Kelvo channel and register stay 0 for every key, so only the Modbus address tells
        // the registers apart.
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], 0);
    }
}

TEST_P(IoModulesMainsVariants, AKeyTheModelLacksFailsWithoutAnExchange)
{
    auto model = module();
    // Taken after the model is made, so that any traffic from making it doesn't count.
    const qsizetype before = bus.traffic.size();
    for (const char* key : GetParam().missing) {
        SCOPED_TRACE(key);
        QString value;
        EXPECT_EQ(model->Reg(QString::fromLatin1(key)), nullptr);
        EXPECT_FALSE(model->ReadParam(QString::fromLatin1(key), value));
        EXPECT_FALSE(model->WriteParam(QString::fromLatin1(key), QStringLiteral("1")));
    }
    // An unchanged count proves that both calls gave up on the unknown key before sending
    // anything, rather than failing on an answer from the device.
    EXPECT_EQ(bus.traffic.size(), before);
}

// The class name becomes the suffix of each test's name, so a failure shows its model. GoogleTest
// needs these suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, IoModulesMainsVariants, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant>& v) { return std::string(v.param.className); });
