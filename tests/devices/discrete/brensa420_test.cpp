// The discrete module's protocol class against the simulated module, on
// both protocols: where its registers sit, how it tells its revision and
// its configuration variant.

#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"
#include "sim/SimModels.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// Joins two bytes, high byte first, as Modbus orders them: 1 and 7 give 1 * 256 + 7 = 263. The
// caller must have both bytes there.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class DiscreteBrensa420 : public ModelBusTest {
protected:
    // Puts the instrument at address 7, the address the frame checks below expect, and sets the
    // port to the same protocol, since the two must agree for a reply to come. A test that clears
    // the bus has to plug a new instrument before it reads again.
    sim::Instrument& plug(sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        EXPECT_TRUE(sim::populateDiscrete(instrument, TprBrensa420::kTypeCode));
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        return instrument;
    }
    std::unique_ptr<TprIoModule> module()
    {
        // The made model changes hands here: release gives it up and the new pointer owns it as a
        // TprIoModule. The cast yields null for another class, so the factory test asserts on the
        // result before using it.
        return std::unique_ptr<TprIoModule>(qobject_cast<TprIoModule*>(make(TprBrensa420::kTypeCode).release()));
    }
    static QString read(TprModel& model, const char* key)
    {
        // The result of ReadParam is dropped, so this marker tells of a read that filled nothing
        // in. It matches no expected value, and the comparison fails with a readable text.
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(QString::fromLatin1(key), value);
        return value;
    }
};

TEST_F(DiscreteBrensa420, TheFactoryMakesTheModuleWithItsTableAndKeyLists)
{
    auto model = module();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->metaObject()->className(), "TprBrensa420");
    EXPECT_EQ(model->RegCount(), 91);
    EXPECT_EQ(model->WritePauseMs(), 200);
    EXPECT_TRUE(model->ConfigSupported());
    EXPECT_EQ(model->InitMode, 0);
    EXPECT_EQ(model->IdNames,
              (QStringList{QStringLiteral("KELVOID"), QStringLiteral("KELVOID2"), QStringLiteral("REVID")}));
    // A file may load what a module of revision 17 saves.
    EXPECT_EQ(model->ParamNames, model->ConfigKeysRev17);
    // Asserted, not expected, because back() and at(22) below need lists of these sizes.
    ASSERT_EQ(model->ConfigKeys.size(), 22);
    ASSERT_EQ(model->ConfigKeysRev17.size(), 50);
    // The longer list is the shorter one with 28 keys added at its end, so index 22 is the first
    // key that revision 17 adds.
    EXPECT_EQ(model->ConfigKeysRev17.mid(0, 22), model->ConfigKeys);
    EXPECT_EQ(model->ConfigKeys.back(), QStringLiteral("COUNTDIRECTION"));
    EXPECT_EQ(model->ConfigKeysRev17.at(22), QStringLiteral("PMAX1"));
    EXPECT_EQ(model->ConfigKeysRev17.back(), QStringLiteral("SETPOWER4"));
    // ParamNames is what a file may load, so a loaded configuration cannot change the address,
    // speed or format over which the module is being reached.
    for (const char* link : {"NETADDR", "NETBDRT", "MDBFMT", "DCSFMT"})
        EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(link))) << link;
}

TEST_F(DiscreteBrensa420, RegistersSitWhereTheMapPutsThem)
{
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
        {"KELVOID", 0, 1, 0, 0, rtUBYTE},        {"KELVOID2", 256, 1, 1, 0, rtUBYTE},
        {"MNAME", 36, 7, 0, 29, rtASCIIZ},       {"MVERSION", 32, 3, 0, 28, rtASCIIZ},
        {"RSTSTATUS", 45, 1, 0, 31, rtUBYTE},    {"DIGINPUT", 257, 1, 1, 1, rtUBYTE},
        {"FILTER4", 265, 1, 1, 9, rtUBYTE},      {"COUNTER1", 277, 1, 1, 21, rtUINT},
        {"REVID", 14, 1, 0, 14, rtUBYTE},        {"FREQ2", 286, 2, 1, 29, rtFLOAT},
        {"COUNTERB4", 298, 2, 1, 35, rtULONG},   {"OPERATINGTIME", 301, 2, 1, 37, rtULONG},
        {"OUTDIGFUNC4", 330, 1, 1, 53, rtUINT},  {"SRTIME1", 331, 2, 1, 54, rtULONG},
        {"TPWM3", 343, 2, 1, 60, rtULONG},       {"SETPOWER4", 361, 2, 1, 69, rtFLOAT},
    };
    // clang-format on
    auto model = module();
    // Neither protocol's number follows from the other: FILTER4 is 256 + 9 on Modbus and 9 on
    // Kelvo, but FREQ2 is 256 + 30 and 29. Both columns have to be kept by hand.
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // A Modbus read request: address, function 3 for holding registers, then the first
        // register and the count of registers, two bytes each. For FREQ2 the register bytes are 1
        // and 30, that is 286, and the count is 2, as a float fills two registers.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 7);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], s.channel);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
}

// The same exchanges on both protocols: the name travels swapped on
// Modbus only, and each protocol uses its own numbers.
TEST_F(DiscreteBrensa420, ReadsAndWritesOnBothProtocols)
{
    for (sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        const bool kelvo = protocol == sim::Protocol::Kelvo;
        SCOPED_TRACE(kelvo ? "Kelvo" : "Modbus");
        // Both passes use address 7, so the first pass's instrument has to go before the next is
        // plugged.
        bus.clear();
        sim::Instrument& in = plug(protocol);
        auto model = module();
        EXPECT_EQ(read(*model, "KELVOID"), QStringLiteral("200"));
        EXPECT_EQ(read(*model, "KELVOID2"), QStringLiteral("203"));
        EXPECT_EQ(read(*model, "MNAME"), QStringLiteral("Brensa420"));
        EXPECT_EQ(read(*model, "MVERSION"), QStringLiteral("1.7"));
        EXPECT_EQ(read(*model, "COUNTERB4"), QStringLiteral("4294967295"));

        // Cleared after the reads, so that received[0] is the write of MNAME and received[1] that
        // of FILTER2.
        in.received.clear();
        EXPECT_TRUE(model->WriteParam(QStringLiteral("MNAME"), QStringLiteral("Shelf 12")));
        EXPECT_TRUE(model->WriteParam(QStringLiteral("FILTER2"), QStringLiteral("3")));
        EXPECT_EQ(read(*model, "MNAME"), QStringLiteral("Shelf 12"));
        ASSERT_GE(in.received.size(), 2);
        if (kelvo) {
            EXPECT_EQ(in.kelvoText(0, 29), QByteArray("Shelf 12"));
            EXPECT_EQ(in.kelvoInt(1, 7), 3);
            EXPECT_EQ(quint8(in.received[1][1]), 1);
            EXPECT_EQ(quint8(in.received[1][2]), 7);
        } else {
            // The bytes of each register are exchanged: "Sh" is kept as "hS", "f " as " f" and
            // "12" as "21". The read above still gave "Shelf 12", so the model swaps in both
            // directions.
            EXPECT_EQ(in.modbusText(sim::Table::Holding, 36, 14, false), QByteArray("hSle f21"));
            EXPECT_EQ(in.modbusInt(sim::Table::Holding, 263, rtUBYTE), 3);
            EXPECT_EQ(word(reinterpret_cast<const quint8*>(in.received[1].constData()) + 2), 263);
        }
    }
}

TEST_F(DiscreteBrensa420, Revision17IsTheInteger17Alone)
{
    sim::Instrument& in = plug();
    auto model = module();
    const struct {
        const char* text;
        bool is17;
    } cases[] = {{"17", true}, {"16", false}, {"17.0", false}, {"abc", false}, {"", false}};
    // The text itself has to be the integer: "17.0" has the same value and is still not taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TprIoModule::IsRevision17Text(QString::fromLatin1(c.text)), c.is17);
    }
    EXPECT_EQ(model->ReadRevision17(), std::optional(true));
    setByKey(in, TprBrensa420::Registers(), "REVID", 16);
    EXPECT_EQ(model->ReadRevision17(), std::optional(false));
    // A lost reply is asked again, as a parameter read is: it is no other
    // revision; one that never comes tells none.
    setByKey(in, TprBrensa420::Registers(), "REVID", 17);
    // Only the first reply is lost, so the second request brings the 17.
    in.faults.loseReplies = 1;
    EXPECT_EQ(model->ReadRevision17(), std::optional(true));
    in.faults.silent = true;
    bus.traffic.clear();
    EXPECT_FALSE(model->ReadRevision17().has_value());
    // With the traffic cleared just before, its size is the number of requests made before the
    // model gave up.
    EXPECT_EQ(bus.traffic.size(), kParamAttempts);
}

// Variant 0 is revision 17, 1 another revision, and -1 a module whose codes are wrong or do not
// answer. Each code is spoilt alone, with the other one right, so each has to be tested by the
// model.
TEST_F(DiscreteBrensa420, TheConfigurationVariantFollowsTheCodesAndTheRevision)
{
    sim::Instrument& in = plug();
    auto model = module();
    EXPECT_EQ(model->GetConfigVariant(), 0);
    setByKey(in, TprBrensa420::Registers(), "REVID", 3);
    EXPECT_EQ(model->GetConfigVariant(), 1);
    setByKey(in, TprBrensa420::Registers(), "KELVOID2", 201);
    EXPECT_EQ(model->GetConfigVariant(), -1);
    setByKey(in, TprBrensa420::Registers(), "KELVOID2", 203);
    setByKey(in, TprBrensa420::Registers(), "KELVOID", 53);
    EXPECT_EQ(model->GetConfigVariant(), -1);
    in.faults.silent = true;
    EXPECT_EQ(model->GetConfigVariant(), -1);
    // The model answers, its revision does not.
    in.faults.silent = false;
    setByKey(in, TprBrensa420::Registers(), "KELVOID", 200);
    // Register 14 is REVID. The codes answer again, so the result has to differ from -1, and
    // saving is refused with a text that names the register.
    in.holding.erase(14);
    EXPECT_EQ(model->GetConfigVariant(), TprIoModule::kRevisionUnread);
    EXPECT_EQ(model->ConfigToSave().refusal, UnknownVariantText(QStringLiteral("REVID")));
}
