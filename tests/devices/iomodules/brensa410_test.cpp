// The Brensa-410's protocol class against the simulated module: where its
// registers sit, how it rebuilds them for a new address, its reads and
// writes by key with their retries, and how it tells its revision and the
// list it saves.

#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "sim/SimModels.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// Joins two frame bytes, high byte first: 1 and 0 give 1 << 8 | 0 = 256. The bytes widen to int
// before the shift, so the high one is not cut off.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

// Each test pairs a simulated instrument at address 7 with a protocol object from the factory.
// Tests that only look at tables or frames leave the bus empty; the others call plug() before the
// first exchange.
class IoModulesBrensa410 : public ModelBusTest {
protected:
    // Puts the instrument on the bus and sets the port to the same protocol, since a port left on
    // the other one could not talk to it. The caller gets a reference to the instrument the bus
    // holds, to set faults and count requests.
    sim::Instrument& plug(sim::Protocol protocol = sim::Protocol::Modbus, int revision = 17)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        // An EXPECT, because gtest's ASSERT macros return nothing and so do not compile in a
        // function that returns a reference.
        EXPECT_TRUE(sim::populateIoModule(instrument, TprBrensa410::kTypeCode, revision));
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        return instrument;
    }
    // The cast yields null when the factory's object is not a TprIoModule, so a test that is about
    // the table asserts the pointer first.
    std::unique_ptr<TprIoModule> module()
    {
        return std::unique_ptr<TprIoModule>(qobject_cast<TprIoModule*>(make(TprBrensa410::kTypeCode).release()));
    }
    static void set(sim::Instrument& in, const char* key, std::int64_t value)
    {
        setByKey(in, TprBrensa410::Registers(), key, value);
    }
};

TEST_F(IoModulesBrensa410, TheFactoryMakesTheModuleWithItsTableAndKeyLists)
{
    auto model = module();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->metaObject()->className(), "TprBrensa410");
    EXPECT_EQ(model->RegCount(), 147);
    EXPECT_EQ(model->WritePauseMs(), 200);
    EXPECT_TRUE(model->ConfigSupported());
    EXPECT_EQ(model->InitMode, 0);
    EXPECT_EQ(model->IdNames,
              (QStringList{QStringLiteral("KELVOID"), QStringLiteral("KELVOID2"), QStringLiteral("REVID")}));
    // Both sizes are asserted because at(5) and back() below would reach outside a shorter list.
    ASSERT_EQ(model->ConfigKeys.size(), 80);
    ASSERT_EQ(model->ConfigKeysRev17.size(), 69);
    EXPECT_EQ(model->ConfigKeys.at(5), QStringLiteral("ICON3"));
    EXPECT_EQ(model->ConfigKeys.back(), QStringLiteral("LBT8"));
    EXPECT_EQ(model->ConfigKeysRev17.at(5), QStringLiteral("GR1IND"));
    EXPECT_EQ(model->ConfigKeysRev17.back(), QStringLiteral("SQRT"));
    // A file may load what either revision saves.
    EXPECT_EQ(model->ParamNames.size(), 81);
    // The two lists have 80 + 69 = 149 entries but must fit into 81 names, so they share most of
    // their keys. The size check catches a surplus name, this loop a missing one.
    for (const QString& key : model->ConfigKeys + model->ConfigKeysRev17)
        EXPECT_TRUE(model->ParamNames.contains(key)) << key.toStdString();
    for (const char* outside : {"NETADDR", "NETBDRT", "MDBFMT", "DCSFMT", "SLFDGNS", "OPERATINGTIME", "CLBU"})
        EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(outside))) << outside;
}

// Rows against the literal addresses of the module's map: the request frames
// the program builds ask for what the instrument's documents give.
TEST_F(IoModulesBrensa410, RegistersSitAtTheirLiteralAddresses)
{
    // One expected row, with the register's place on both protocols. Modbus counts words through
    // one address space, Kelvo counts registers within a channel: ANALOGINPUT1 is word 370 on
    // Modbus but register 78 of channel 1 on Kelvo.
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
        {"KELVOID", 0, 1, 0, 0, rtUBYTE},          {"GR1IND", 4, 1, 0, 4, rtUBYTE},
        {"GR1INDFL", 5, 1, 0, 5, rtUBYTE},         {"GR2IND", 6, 1, 0, 6, rtUBYTE},
        {"REVID", 14, 1, 0, 14, rtUBYTE},          {"SLFDGNS", 22, 1, 0, 22, rtUINT},
        {"DISPLAY", 27, 4, 0, 27, rtASCIIZ},       {"MVERSION", 32, 3, 0, 28, rtASCIIZ},
        {"MNAME", 36, 7, 0, 29, rtASCIIZ},         {"NWDTSTATUS", 46, 1, 0, 32, rtUBYTE},
        {"KELVOID2", 256, 1, 1, 0, rtUBYTE},       {"IFCH8", 266, 1, 1, 10, rtUBYTE},
        {"SQRT", 273, 1, 1, 17, rtUBYTE},          {"CLBU", 276, 2, 1, 19, rtFLOAT},
        {"INPTYPE1", 280, 1, 1, 21, rtUBYTE},      {"MAPENABLE", 304, 1, 1, 45, rtUBYTE},
        {"HBS2", 307, 2, 1, 47, rtFLOAT},          {"LBT8", 367, 2, 1, 77, rtFLOAT},
        {"ANALOGINPUT1", 370, 2, 1, 78, rtFLOAT},  {"OVRDN", 403, 1, 1, 95, rtUINT},
        {"UNRDN", 404, 1, 1, 96, rtUINT},          {"INPUTVALUEPH1", 405, 2, 1, 97, rtFLOAT},
        {"OPERATINGTIME", 437, 2, 1, 113, rtULONG}, {"VERIFYCRC", 439, 1, 1, 114, rtUINT},
        {"ADC0OFFSET20MA", 453, 1, 1, 124, rtINT}, {"ADCGAIN20MA", 462, 2, 1, 129, rtFLOAT},
    };
    // clang-format on
    auto model = module();
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        // Asserted, as the lines below dereference the register; a missing key ends the test here
        // with its name in the trace.
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 7);
        // Function 3 is Modbus's read of holding registers. The start address follows in bytes 2
        // and 3 and the word count in bytes 4 and 5, so KELVOID2 at 256 is sent as 1, 0.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        // A Kelvo request carries the channel in byte 1 and the register in byte 2, after the
        // address.
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], s.channel);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
}

TEST_F(IoModulesBrensa410, ANewAddressRebuildsEveryRegistersRequests)
{
    auto model = module();
    model->SetAddress(5);
    EXPECT_EQ(model->Address, 5u);
    // The address is stored in each prebuilt frame, four to a register, so one frame left with the
    // old address would still be sent to module 7.
    for (int i = 0; i < model->RegCount(); ++i) {
        const TprDevReg* reg = model->RegAt(i);
        SCOPED_TRACE(reg->objectName().toStdString());
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 5);
        EXPECT_EQ(reg->ModbusWriteFrame.Frame[0], 5);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[0], 5);
        EXPECT_EQ(reg->KelvoWriteFrame.Frame[0], 5);
    }
    // The module at 7 is no longer asked.
    sim::Instrument& in = plug();
    QString value;
    // Nothing sits at address 5, so the read fails; the empty list below shows that the module at
    // 7 was not addressed.
    EXPECT_FALSE(model->ReadParam(QStringLiteral("KELVOID"), value));
    EXPECT_TRUE(in.received.isEmpty());
}

// The name travels with the two characters of each word swapped on Modbus,
// NULs to its size, and reads back as written; on Kelvo as it is.
TEST_F(IoModulesBrensa410, TheNameTravelsSwappedOnModbusAndReadsBack)
{
    for (sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        const bool kelvo = protocol == sim::Protocol::Kelvo;
        SCOPED_TRACE(kelvo ? "Kelvo" : "Modbus");
        // The previous round's instrument also sits at address 7 and has to go before plug() adds
        // the next.
        bus.clear();
        sim::Instrument& in = plug(protocol);
        auto model = module();
        ASSERT_TRUE(model->WriteParam(QStringLiteral("MNAME"), QStringLiteral("ABCD")));
        ASSERT_EQ(in.received.size(), 1);
        const QByteArray request = in.received.front();
        if (kelvo) {
            // Channel 0, register 29 is the place of MNAME on Kelvo.
            EXPECT_EQ(in.kelvoText(0, 29), QByteArray("ABCD"));
        } else {
            // Seven bytes come before the data: address, function, two of start, two of word count
            // and the byte count. MNAME's 7 words then make 14 bytes, with the checksum after
            // them.
            ASSERT_GE(request.size(), 7 + 14);
            EXPECT_EQ(quint8(request[6]), 14);
            // "ABCD" is the words "AB" and "CD", sent as "BA" and "DC"; ten NULs fill the 14
            // bytes.
            EXPECT_EQ(request.mid(7, 14), QByteArray("BADC") + QByteArray(10, '\0'));
        }
        QString value;
        EXPECT_TRUE(model->ReadParam(QStringLiteral("MNAME"), value));
        EXPECT_EQ(value, QStringLiteral("ABCD"));
    }
}

// By key: three attempts, each with its own pause, then the value is left
// as it was; a write stops at its first accepted echo; a check compares texts.
TEST_F(IoModulesBrensa410, ByKeyTheModuleIsAskedThreeTimesAndTextsCompareExactly)
{
    sim::Instrument& in = plug();
    auto model = module();
    in.faults.silent = true;
    QString value = QStringLiteral("kept");
    const qint64 start = test::clock().nowMs();
    EXPECT_FALSE(model->ReadParam(QStringLiteral("NETWDT"), value));
    EXPECT_EQ(in.received.size(), 3);
    EXPECT_EQ(value, QStringLiteral("kept"));
    // The time is the test clock's, so the three pauses are measured on it.
    EXPECT_GE(test::clock().nowMs() - start, 3 * kReadPauseMs);
    // A value that cannot be read counts as a mismatch, even though 200 is what the module holds,
    // as the check further down shows.
    EXPECT_FALSE(model->CheckParam(QStringLiteral("KELVOID"), QStringLiteral("200")));

    in.faults.silent = false;
    in.received.clear();
    EXPECT_TRUE(model->WriteParam(QStringLiteral("NETWDT"), QStringLiteral("40")));
    EXPECT_EQ(in.received.size(), 1);
    // Two replies are lost and the third is accepted: three requests on top of the first write's
    // one make 4.
    in.faults.loseReplies = 2;
    EXPECT_TRUE(model->WriteParam(QStringLiteral("NETWDT"), QStringLiteral("41")));
    EXPECT_EQ(in.received.size(), 4);
    in.faults.badCrc = true;
    // A reply with a bad checksum counts as no echo, so the three attempts run out and the total
    // goes from 4 to 7.
    EXPECT_FALSE(model->WriteParam(QStringLiteral("NETWDT"), QStringLiteral("42")));
    EXPECT_EQ(in.received.size(), 7);
    in.faults.badCrc = false;

    in.received.clear();
    EXPECT_TRUE(model->CheckParam(QStringLiteral("KELVOID"), QStringLiteral("200")));
    // Equal as numbers, different as texts, so the check fails.
    EXPECT_FALSE(model->CheckParam(QStringLiteral("KELVOID"), QStringLiteral("0200")));
    EXPECT_FALSE(model->CheckParam(QStringLiteral("NOSUCHKEY"), QStringLiteral("0")));
    // One request for each KELVOID check; the unknown key is turned down without asking the
    // module.
    EXPECT_EQ(in.received.size(), 2);
}

TEST_F(IoModulesBrensa410, TheRevisionAndTheCodesDecideTheListSaved)
{
    sim::Instrument& in = plug();
    auto model = module();
    // The optional has a third state, empty, for a module that gives no answer; comparing with
    // optional(true) demands an answer as well as revision 17.
    EXPECT_EQ(model->ReadRevision17(), std::optional(true));
    EXPECT_EQ(model->GetConfigVariant(), 0);
    EXPECT_EQ(model->ConfigToSave().keys, model->ConfigKeysRev17);
    set(in, "REVID", 16);
    // The same object now gives another variant, so the revision is read anew on each call and not
    // kept from the first.
    EXPECT_EQ(model->GetConfigVariant(), 1);
    EXPECT_EQ(model->ConfigToSave().keys, model->ConfigKeys);
    // An unreadable revision is no other than 17: nothing is saved.
    in.holding.erase(14);
    // Only register 14, REVID's Modbus address, is gone. The identity codes still answer, which
    // sets this case apart from the -1 cases below.
    EXPECT_EQ(model->GetConfigVariant(), TprIoModule::kRevisionUnread);
    EXPECT_TRUE(model->ConfigToSave().keys.isEmpty());
    EXPECT_EQ(model->ConfigToSave().refusal, UnknownVariantText(QStringLiteral("REVID")));
    set(in, "REVID", 17);
    // Another model of the family is refused, with the reason the save shows.
    set(in, "KELVOID2", 203);
    // The revision is 17 again, yet a KELVOID2 of 203 in place of 202 is enough to refuse: a
    // matching revision does not make up for a wrong code.
    EXPECT_EQ(model->GetConfigVariant(), -1);
    EXPECT_TRUE(model->ConfigToSave().keys.isEmpty());
    EXPECT_EQ(model->ConfigToSave().refusal,
              QStringLiteral("Сохранение конфигурации не поддерживается в данной модификации прибора."));
    set(in, "KELVOID2", 202);
    in.faults.silent = true;
    // With complete silence the codes cannot be confirmed either, so the result is that of a
    // foreign model, not of an unread revision.
    EXPECT_EQ(model->GetConfigVariant(), -1);
}
