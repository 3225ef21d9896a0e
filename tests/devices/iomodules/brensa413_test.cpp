// The Brensa-413's protocol class: its table and key lists, and where its
// registers sit on both protocols.

#include "devices/iomodules/prIoModules.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// Joins two bytes high byte first, the order in which Modbus sends register addresses and counts:
// 0x01, 0x6D gives 365.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class IoModulesBrensa413 : public ModelBusTest {
protected:
    std::unique_ptr<TprIoModule> module()
    {
        // release() hands the ownership over to the returned pointer. The cast gives null for an
        // object of another class, which is why the first test asserts on the result before using
        // it.
        return std::unique_ptr<TprIoModule>(qobject_cast<TprIoModule*>(make(TprBrensa413::kTypeCode).release()));
    }
};

TEST_F(IoModulesBrensa413, TheFactoryMakesTheModuleWithItsTableAndKeyLists)
{
    auto model = module();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->metaObject()->className(), "TprBrensa413");
    EXPECT_EQ(model->RegCount(), 109);
    EXPECT_EQ(model->IdNames, (QStringList{QStringLiteral("KELVOID"), QStringLiteral("KELVOID2")}));
    // An ASSERT, because at(5), at(23) and back() below index into this list and need it to be
    // filled.
    ASSERT_EQ(model->ConfigKeys.size(), 80);
    EXPECT_EQ(model->ConfigKeys.at(5), QStringLiteral("ICON3"));
    EXPECT_EQ(model->ConfigKeys.at(23), QStringLiteral("PRIOR1"));
    EXPECT_EQ(model->ConfigKeys.back(), QStringLiteral("LBT8"));
    // One list whatever the firmware: the module has no revision to ask.
    EXPECT_EQ(model->ParamNames.size(), 80);
    // Reg() answers a key that the table lacks with null.
    for (const char* absent : {"REVID", "OPERATINGTIME", "SQRT", "CJT", "OVRDN"})
        EXPECT_EQ(model->Reg(QString::fromLatin1(absent)), nullptr) << absent;
    // RegAt() goes by position, so these three pin the table's order: its first row, the first
    // analog input and the last of the 109 rows.
    EXPECT_EQ(model->RegAt(0)->objectName(), QStringLiteral("KELVOID"));
    EXPECT_EQ(model->RegAt(36)->objectName(), QStringLiteral("ANALOGINPUT1"));
    EXPECT_EQ(model->RegAt(108)->objectName(), QStringLiteral("LBT8"));
}

// Rows against the literal addresses of the module's map: the request
// frames ask for what the instrument's documents give, and no register
// covers 364.
TEST_F(IoModulesBrensa413, RegistersSitAtTheirLiteralAddresses)
{
    // One expected row: the start register and register count of the Modbus read, then bytes 1 and
    // 2 of the Kelvo read frame.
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
        {"KELVOID2", 256, 1, 1, 0, rtUBYTE},      {"SMSTS", 20, 1, 0, 20, rtUBYTE},
        {"DISPLAY", 27, 4, 0, 27, rtASCIIZ},      {"IFCH8", 266, 1, 1, 10, rtUBYTE},
        {"TCOD", 267, 1, 1, 11, rtUBYTE},         {"UNRD", 269, 1, 1, 13, rtUBYTE},
        {"CALIBRATION", 272, 1, 1, 16, rtUBYTE},  {"CLBU", 273, 2, 1, 17, rtFLOAT},
        {"INPTYPE1", 275, 1, 1, 18, rtUBYTE},     {"PRIOR1", 283, 1, 1, 26, rtUBYTE},
        {"FILTER8", 298, 1, 1, 41, rtUBYTE},      {"MAPENABLE", 299, 1, 1, 42, rtUBYTE},
        {"HBS1", 300, 2, 1, 43, rtFLOAT},         {"LBS1", 316, 2, 1, 51, rtFLOAT},
        {"HBT2", 334, 2, 1, 60, rtFLOAT},         {"LBT8", 362, 2, 1, 74, rtFLOAT},
        {"ANALOGINPUT1", 365, 2, 1, 75, rtFLOAT}, {"ANALOGINPUT8", 379, 2, 1, 82, rtFLOAT},
    };
    // clang-format on
    auto model = module();
    // Set before the frames are looked at, since byte 0 of each must carry this address.
    model->SetAddress(7);
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 7);
        // Function 3 is Modbus's read of holding registers.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], s.channel);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
    // Goes through the whole table, not just the spots above.
    for (int i = 0; i < model->RegCount(); ++i) {
        const auto& f = model->RegAt(i)->ModbusReadFrame.Frame;
        const int first = word(f + 2);
        // A row covers first up to, but not including, first + count. LBT8 at 362 with 2 words
        // ends at 363 and passes; a two-word row starting at 363 would fail.
        EXPECT_FALSE(first <= 364 && 364 < first + word(f + 4)) << model->RegAt(i)->objectName().toStdString();
    }
}
