// The single-channel modules' protocol classes against the simulated
// modules: where each model's map puts a register, the key lists, the
// lookups by key and the type code that keeps one model's file out of the
// other, and the exchanges that cannot reach a module.

#include "devices/brensa44x/prBrensa44X.h"
#include "sim/SimBrensa44X.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class Brensa44XProtocol : public ModelBusTest {
protected:
    sim::Instrument* module = nullptr;
    std::unique_ptr<TprModel> node;

    void plug(int code, quint8 address = 7)
    {
        module = &bus.add(address, sim::Protocol::Modbus);
        ASSERT_TRUE(sim::populateBrensa44X(*module, code));
        port.SetProtocol(spModbus);
        node = make(code, address);
        ASSERT_NE(node, nullptr);
    }
};

// Rows against the literal addresses of the maps, from both banks of both
// models; the simulated module answers them from the same places.
TEST_F(Brensa44XProtocol, RegistersSitAtTheirLiteralAddresses)
{
    struct Spot {
        int code;
        const char* key;
        int function;
        int modbus;
        int words;
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {70, "KELVOID", 4, 0, 1, rtUBYTE},           {70, "ACTIVETIMERS", 4, 47, 2, rtFLOAT},
        {70, "ERRORCODE", 4, 49, 1, rtUINT},         {70, "REGULATIONMODE", 3, 0, 1, rtUINT},
        {70, "POWERPAUSEVALUE", 3, 22, 1, rtINT},    {70, "COMPOFFDELAY4", 3, 98, 1, rtUINT},
        {70, "CALCOMMAND", 3, 146, 1, rtUINT},       {70, "IOUTHOST", 3, 148, 2, rtFLOAT},
        {70, "DOUTERRSTATE6", 3, 155, 1, rtUINT},    {70, "SETDEFAULTS", 3, 217, 1, rtUINT},
        {71, "KELVOID", 4, 0, 1, rtUBYTE},           {71, "MVERSION", 4, 31, 1, rtUINT},
        {71, "FREQ1", 4, 50, 2, rtFLOAT},            {71, "COUNTER4", 3, 172, 2, rtULONG},
        {71, "SRTIME6", 3, 191, 2, rtULONG},         {71, "OUTPOWER6", 3, 215, 2, rtFLOAT},
        {71, "SETDEFAULTS", 3, 217, 1, rtUINT},
    };
    // clang-format on
    for (const int code : {TprBrensa440::kTypeCode, TprBrensa441::kTypeCode}) {
        plug(code, quint8(code));
        SCOPED_TRACE(code);
        for (const Spot& s : spots) {
            if (s.code != code)
                continue;
            SCOPED_TRACE(s.key);
            const TprDevReg* reg = node->Reg(QString::fromLatin1(s.key));
            ASSERT_NE(reg, nullptr);
            EXPECT_EQ(reg->ModbusReadFrame.Frame[0], code);
            EXPECT_EQ(reg->ModbusReadFrame.Frame[1], s.function);
            EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
            EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
            EXPECT_EQ(reg->type(), s.type);
        }
    }
}

// What each model holds and saves: its count, its key lists in their
// orders, what the other model has and it lacks; a key in lower case finds
// its register, and the type code read back tells the models apart.
TEST_F(Brensa44XProtocol, EachModelHoldsItsOwnRegistersAndKeys)
{
    const struct {
        int code;
        int registers;
        int params;
        const char* third;
        const char* last;
        const char* foreign;
    } models[] = {
        {TprBrensa440::kTypeCode, 133, 97, "SCALEBEGIN", "LOOPDIAGRANGE", "FREQ1"},
        {TprBrensa441::kTypeCode, 88, 46, "SCALEBEGIN", "STARTBLOCKTIME", "IOUTFUNC"},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.code);
        plug(m.code, quint8(m.code));
        EXPECT_EQ(node->RegCount(), m.registers);
        EXPECT_EQ(node->WritePauseMs(), 200);
        EXPECT_TRUE(node->ConfigSupported());
        EXPECT_TRUE(node->ModbusOnly());
        EXPECT_EQ(node->IdNames, QStringList{QStringLiteral("KELVOID")});
        ASSERT_EQ(node->ParamNames.size(), m.params);
        EXPECT_EQ(node->ParamNames.first(), QStringLiteral("IOUTHOST"));
        EXPECT_EQ(node->ParamNames.at(2), QString::fromLatin1(m.third));
        EXPECT_EQ(node->ParamNames.last(), QString::fromLatin1(m.last));
        EXPECT_EQ(node->Reg(QString::fromLatin1(m.foreign)), nullptr);
        EXPECT_EQ(node->Reg(QStringLiteral("setDefaults")), node->Reg(QStringLiteral("SETDEFAULTS")));
        QString value;
        ASSERT_TRUE(node->ReadParam(QStringLiteral("kelvoid"), value));
        EXPECT_EQ(value, QString::number(m.code));
        EXPECT_TRUE(node->CheckParam(QStringLiteral("KELVOID"), QString::number(m.code)));
    }
    // A Brensa-441's file checked on a Brensa-440: one good read, refused.
    plug(TprBrensa440::kTypeCode);
    const qsizetype sent = bus.traffic.size();
    EXPECT_FALSE(node->CheckParam(QStringLiteral("KELVOID"), QStringLiteral("71")));
    EXPECT_EQ(bus.traffic.size(), sent + 1);
}

// A key no register carries fails at once; a silent module costs three
// attempts of each kind, each with its pause; on a Kelvo line every read
// and write fails unsent, after its pause.
TEST_F(Brensa44XProtocol, ExchangesThatCannotReachTheModuleFail)
{
    plug(TprBrensa440::kTypeCode);
    QString value = QStringLiteral("kept");
    qsizetype sent = bus.traffic.size();
    EXPECT_FALSE(node->ReadParam(QStringLiteral("NOSUCHKEY"), value));
    EXPECT_FALSE(node->WriteParam(QStringLiteral("NOSUCHKEY"), QStringLiteral("1")));
    EXPECT_FALSE(node->CheckParam(QStringLiteral("KELVOlD"), QStringLiteral("70")));
    EXPECT_EQ(bus.traffic.size(), sent);
    module->faults.silent = true;
    qint64 before = test::clock().nowMs();
    EXPECT_FALSE(node->ReadParam(QStringLiteral("SETPOINT"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_EQ(bus.traffic.size(), sent + 3);
    EXPECT_GE(test::clock().nowMs() - before, 30);
    before = test::clock().nowMs();
    EXPECT_FALSE(node->WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("1")));
    EXPECT_EQ(bus.traffic.size(), sent + 6);
    EXPECT_GE(test::clock().nowMs() - before, 600);
    module->faults.silent = false;
    port.SetProtocol(spKelvo);
    sent = bus.traffic.size();
    TprDevReg* reg = node->Reg(QStringLiteral("SETPOINT"));
    before = test::clock().nowMs();
    EXPECT_FALSE(node->ReadReg(reg));
    EXPECT_TRUE(reg->Value.isEmpty());
    EXPECT_GE(test::clock().nowMs() - before, 10);
    before = test::clock().nowMs();
    EXPECT_FALSE(node->WriteReg(reg, QStringLiteral("1")));
    EXPECT_GE(test::clock().nowMs() - before, 200);
    EXPECT_EQ(bus.traffic.size(), sent);
}
