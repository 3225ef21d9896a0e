// The Quarda53 tachometer and the Quarda55 counter as protocol classes:
// their tables with literal addresses, and the Quarda55's values of mixed
// widths (64-bit reals, 32-bit integers) on both protocols against the
// simulated instruments built from the same tables.

#include "devices/quarda/QuardaFixture.h"
#include "devices/quarda/prQuarda.h"

#include <gtest/gtest.h>

namespace {

constexpr int kQuarda53 = TprQuarda53::kTypeCode;
constexpr int kQuarda55 = TprQuarda55::kTypeCode;

// Lets the tables space their bytes for reading. The comparisons turn both sides back into spaced
// hex, so a mismatch prints in the same form.
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

} // namespace

// Adds nothing to the bus fixture; it gives these tests a suite name of their own.
class QuardaTachometerAndWideCounter : public QuardaBusTest {};

TEST_F(QuardaTachometerAndWideCounter, TheFactoryMakesBothModelsWithTheirTablesAndKeyLists)
{
    struct Case {
        int code;
        const char* className;
        int registers;
        int params;
        const char* firstParam;
        const char* lastParam;
    };
    // The parameter counts equal the numbers of settings the page tests find in the saved files,
    // and the first and last keys pin the order of the list.
    const Case cases[] = {
        {kQuarda53, "TprQuarda53", 36, 21, "ENABLEPASSCONFIG", "RESETMODE"},
        {kQuarda55, "TprQuarda55", 53, 34, "DECIMALPOINT", "OPERPARAM5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // No instrument is plugged in: the tables are examined without any exchange. The address
        // 12 is checked again in the frames below.
        auto model = make(c.code, 12);
        ASSERT_NE(model, nullptr);
        EXPECT_STREQ(model->metaObject()->className(), c.className);
        EXPECT_EQ(model->RegCount(), c.registers);
        EXPECT_EQ(model->WritePauseMs(), 200);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
        EXPECT_EQ(model->ParamNames.size(), c.params);
        EXPECT_EQ(model->ParamNames.front(), QString::fromLatin1(c.firstParam));
        EXPECT_EQ(model->ParamNames.back(), QString::fromLatin1(c.lastParam));
        // A key in the list without a register behind it could be neither read nor written.
        for (const QString& key : model->ParamNames)
            EXPECT_NE(model->Reg(key), nullptr) << key.toStdString();
        // One list serves both models, so a key that a model lacks passes as well. The address,
        // baud rate and format must stay out of a configuration, or loading it could cut the link
        // it is loaded over; the others include identity, states and measured values.
        for (const char* never : {"DEVICEADDRESS", "DEVICEBAUDRATE", "MODBUSFORMAT", "KELVOID", "INRESET1",
                                  "MODIFICATION", "INPUTVALUE", "COUNTMAIN", "COUNTGROUP", "DAYSONLINE", "INDISABLE"})
            EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(never))) << never;
        // The first byte of a Modbus request is the unit address, so the address given to make()
        // must have reached all the frames.
        for (int i = 0; i < model->RegCount(); ++i)
            EXPECT_EQ(model->RegAt(i)->ModbusReadFrame.Frame[0], 12);
    }
}

// Literal addresses and widths, so a slip in a table cannot hide behind the
// simulator reading the same table.
TEST_F(QuardaTachometerAndWideCounter, RegistersSitWhereTheirMapsPutThem)
{
    struct Case {
        int code;
        const char* key;
        int function;
        int modbus;
        int count; // Modbus registers a read asks for
        int kelvo;
    };
    // clang-format off
    const Case cases[] = {
        {kQuarda53, "KELVOID", 4, 0, 1, 0},        {kQuarda53, "MODIFICATION", 4, 1, 1, 1},
        {kQuarda53, "OUT2STATE", 4, 9, 1, 9},      {kQuarda53, "ENABLEPASSCONFIG", 3, 10, 1, 10},
        {kQuarda53, "SCALEMULT", 3, 16, 1, 16},    {kQuarda53, "DEVICEADDRESS", 3, 32, 1, 32},
        {kQuarda53, "INRESET2", 3, 35, 1, 35},     {kQuarda55, "DAYSONLINE", 4, 1, 1, 1},
        {kQuarda55, "COUNTMAIN", 4, 7, 4, 7},      {kQuarda55, "COUNTTOTAL", 4, 11, 4, 11},
        {kQuarda55, "COUNTGROUP", 4, 15, 2, 15},   {kQuarda55, "OUT2STATE", 4, 18, 1, 18},
        {kQuarda55, "DECIMALPOINT", 3, 19, 1, 19}, {kQuarda55, "SCALEMULT", 3, 20, 4, 20},
        {kQuarda55, "SETPOINT2", 3, 30, 2, 30},    {kQuarda55, "MINPULSE", 3, 32, 1, 32},
        {kQuarda55, "COMP2LOCKTIME", 3, 50, 1, 50}, {kQuarda55, "INRESET3", 3, 66, 1, 66},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.key);
        auto model = make(c.code, 5);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(c.key));
        ASSERT_NE(reg, nullptr);
        // A Modbus read request holds the address, the function, the start register and the
        // register count, the last two as 16-bit numbers with the high byte first. Function 4
        // reads input registers and 3 holding registers.
        const auto& m = reg->ModbusReadFrame.Frame;
        EXPECT_EQ(m[1], c.function);
        EXPECT_EQ((m[2] << 8) | m[3], c.modbus);
        // A 64-bit real takes four registers and a 32-bit integer two. COUNTMAIN at 7 thus reaches
        // up to 10, COUNTTOTAL follows at 11 and COUNTGROUP at 15.
        EXPECT_EQ((m[4] << 8) | m[5], c.count);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], c.kelvo);
    }
}

TEST_F(QuardaTachometerAndWideCounter, EveryRegisterOfBothModelsAnswersOnBothProtocols)
{
    for (const auto protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        SCOPED_TRACE(protocol == sim::Protocol::Kelvo ? "Kelvo" : "Modbus");
        for (const int code : {kQuarda53, kQuarda55}) {
            // Both models answer at address 7, so the previous one must go before the next is
            // plugged in.
            bus.clear();
            plug(code, protocol);
            auto model = make(code);
            for (int i = 0; i < model->RegCount(); ++i)
                EXPECT_TRUE(model->ReadReg(model->RegAt(i))) << model->RegAt(i)->objectName().toStdString();
            // The identity register answers with the model's own type code.
            EXPECT_EQ(read(*model, QStringLiteral("KELVOID")), QString::number(code));
            EXPECT_EQ(read(*model, QStringLiteral("DEVICEADDRESS")), QStringLiteral("7"));
        }
        // These reads rely on the loop above ending with the Quarda55, which is still on the bus.
        EXPECT_EQ(read(*make(kQuarda55), QStringLiteral("COUNTMAIN")), QStringLiteral("123456,5"));
        // 4000000000 needs an unsigned 32-bit value, whereas COUNTBEGIN must keep its sign.
        EXPECT_EQ(read(*make(kQuarda55), QStringLiteral("COUNTGROUP")), QStringLiteral("4000000000"));
        EXPECT_EQ(read(*make(kQuarda55), QStringLiteral("COUNTBEGIN")), QStringLiteral("-1500"));
    }
}

// The wide values in the instrument's own order: on Modbus the first
// register carries the lowest 16 bits, each register big-endian; on Kelvo
// the bytes are little-endian.
TEST_F(QuardaTachometerAndWideCounter, WideValuesKeepTheirWordOrderOnBothProtocols)
{
    struct Case {
        const char* key;
        const char* text;
        const char* modbusWords; // registers in order, each big-endian
        const char* kelvoBytes;
    };
    // The real 1.25 is 3FF4000000000000 in hex, so its one non-zero word comes last on Modbus as
    // 3F F4 and on Kelvo as F4 3F. The integer 99999999 is 05F5E0FF: Modbus sends the low word
    // E0FF first, then 05F5, and Kelvo reverses all four bytes.
    const Case cases[] = {
        {"SCALEMULT", "1,25", "00 00 00 00 00 00 3F F4", "00 00 00 00 00 00 F4 3F"},
        {"SCALEMULT", "-123456,789", "76 C9 9F BE 24 0C C0 FE", "C9 76 BE 9F 0C 24 FE C0"},
        {"COUNTBEGIN", "-2", "FF FE FF FF", "FE FF FF FF"},
        {"SETPOINT2", "99999999", "E0 FF 05 F5", "FF E0 F5 05"},
    };
    for (const auto protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        const bool kelvo = protocol == sim::Protocol::Kelvo;
        bus.clear();
        sim::Instrument& device = plug(kQuarda55, protocol);
        auto model = make(kQuarda55);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (kelvo ? "Kelvo " : "Modbus ") << c.key << " " << c.text);
            const QString text = QString::fromUtf8(c.text);
            ASSERT_TRUE(model->WriteParam(QString::fromLatin1(c.key), text));
            // The table row gives the addresses at which to look into the simulated instrument
            // directly, so the stored bytes are checked without going through the model's own
            // decoding.
            const RegDef* row = nullptr;
            for (const RegDef& r : TprQuarda55::Registers())
                if (QByteArray(r.key) == c.key)
                    row = &r;
            ASSERT_NE(row, nullptr);
            if (kelvo) {
                const sim::KelvoEntry* entry = device.kelvoEntry(0, row->kelvoRegister);
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(entry->data.toHex(' '), hex(c.kelvoBytes).toHex(' '));
            } else {
                const QByteArray words = hex(c.modbusWords);
                // Two bytes make a register: eight bytes ask for four registers, four bytes for
                // two.
                const auto held = device.registers(sim::Table::Holding, row->modbusRegister, int(words.size() / 2));
                ASSERT_TRUE(held.has_value());
                QByteArray got;
                // Splits each register with its high byte first, to match the way the table is
                // written.
                for (const std::uint16_t w : *held)
                    got.append(char(w >> 8)).append(char(w & 0xFF));
                EXPECT_EQ(got.toHex(' '), words.toHex(' '));
            }
            // Read back, the text is the one written.
            EXPECT_TRUE(model->CheckParam(QString::fromLatin1(c.key), text));
        }
    }
}
