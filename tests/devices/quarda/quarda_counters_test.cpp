// The Quarda52 two-channel counter and the Quarda54 reversible counter as
// protocol classes: their key lists word for word, their registers at
// literal addresses, and their exchanges on both protocols.

#include "devices/quarda/QuardaFixture.h"
#include "devices/quarda/prQuarda.h"

#include <gtest/gtest.h>

namespace {

constexpr int kQuarda52 = TprQuarda52::kTypeCode;
constexpr int kQuarda54 = TprQuarda54::kTypeCode;

// Splits on single spaces and keeps empty parts, so each piece of a list literal that another
// follows must end in exactly one space; a doubled space would add an empty key.
QStringList words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); }

} // namespace

class QuardaCounters : public QuardaBusTest {};

// A file writes its settings in this order, so each list is the
// instrument's own, written out here by hand.
TEST_F(QuardaCounters, TheFactoryMakesEachWithItsTableAndKeyLists)
{
    // registers counts the whole table, params names only the settings that go into a file; the
    // two differ because states, counts and the address are registers too.
    struct Case {
        int code;
        const char* className;
        int registers;
        const char* params;
    };
    const Case cases[] = {
        {kQuarda52, "TprQuarda52", 49,
         "PASSCONFIG PASSCONTROL DECIMALPOINT1 SCALEMULT1 PREDIV1 MINPULSE1 ACTIVEFRONT1 COUNTDIRECTION1 COUNTHIGH1 "
         "COUNTLOW1 COUNTHILOWMODE1 COUNTLOCKTIME1 COUNTLOCKPULSES1 COMP1FUNC SETPOINT1 OUT1LOCKTIME OUT1LOCKPULSES "
         "DECIMALPOINT2 SCALEMULT2 PREDIV2 MINPULSE2 ACTIVEFRONT2 COUNTDIRECTION2 COUNTHIGH2 COUNTLOW2 "
         "COUNTHILOWMODE2 COUNTLOCKTIME2 COUNTLOCKPULSES2 COMP2FUNC SETPOINT2 OUT2LOCKTIME OUT2LOCKPULSES"},
        {kQuarda54, "TprQuarda54", 49,
         "PASSCONFIG PASSCONTROL SETPOINT1 SETPOINT2 COUNTIND COUNTMODE DECIMALPOINT ACTIVEFRONT1 ACTIVEFRONT2 "
         "MINPULSE PREDIV1 SCALEMULT1 PREDIV2 SCALEMULT2 PREDIV SCALEMULT COUNTHIGH COUNTLOW COUNTHILOWMODE "
         "COMP1FUNC COMP2FUNC COMP2SOURCE COUNTLOCKTIME COUNTLOCKPULSES OUT1LOCKTIME OUT2LOCKTIME OUT1LOCKPULSES "
         "OUT2LOCKPULSES RESETMODE1 RESETMODE2 RESETFUNC2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto model = make(c.code, 12);
        ASSERT_NE(model, nullptr);
        EXPECT_STREQ(model->metaObject()->className(), c.className);
        EXPECT_EQ(model->RegCount(), c.registers);
        EXPECT_EQ(model->WritePauseMs(), 200);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
        EXPECT_EQ(model->ParamNames, words(c.params));
        // Ties the two tables together: a listed key with no register behind it gives nullptr
        // here.
        for (const QString& key : model->ParamNames)
            EXPECT_NE(model->Reg(key), nullptr) << key.toStdString();
        for (int i = 0; i < model->RegCount(); ++i) {
            // The bus address 12 passed to make must reach each prepared Modbus frame as its first
            // byte.
            EXPECT_EQ(model->RegAt(i)->ModbusReadFrame.Frame[0], 12);
            EXPECT_EQ(model->RegAt(i)->KelvoReadFrame.Frame[1], 0);
        }
    }
    // 32 is the two passwords plus 15 settings for each of the two channels; a setting added for
    // one channel only would make it odd.
    EXPECT_EQ(make(kQuarda52)->ParamNames.size(), 32);
    EXPECT_EQ(make(kQuarda54)->ParamNames.size(), 31);
}

// Literal addresses, so a slip in a table cannot hide behind the simulator
// reading the same table; the Quarda54 keeps the Quarda51's names at other
// numbers.
TEST_F(QuardaCounters, RegistersSitWhereTheirMapsPutThem)
{
    struct Case {
        int code;
        const char* key;
        int function;
        int number;
    };
    // clang-format off
    const Case cases[] = {
        {kQuarda54, "KELVOID", 4, 0},         {kQuarda54, "INCOUNT2STATE", 4, 2},
        {kQuarda54, "OUT2STATE", 4, 11},      {kQuarda54, "COUNTMODE", 3, 17},
        {kQuarda54, "DECIMALPOINT", 3, 18},   {kQuarda54, "SCALEMULT2", 3, 25},
        {kQuarda54, "COMP2SOURCE", 3, 33},    {kQuarda54, "DEVICEADDRESS", 3, 42},
        {kQuarda54, "RESETFUNC2", 3, 45},     {kQuarda54, "INDISABLE", 3, 46},
        {kQuarda54, "INRESET2", 3, 48},       {kQuarda52, "KELVOID", 4, 0},
        {kQuarda52, "COUNT2", 4, 7},          {kQuarda52, "OUT2STATE", 4, 10},
        {kQuarda52, "PASSCONFIG", 3, 11},     {kQuarda52, "DECIMALPOINT1", 3, 13},
        {kQuarda52, "OUT1LOCKPULSES", 3, 27}, {kQuarda52, "DECIMALPOINT2", 3, 28},
        {kQuarda52, "SETPOINT2", 3, 40},      {kQuarda52, "DEVICEADDRESS", 3, 45},
        {kQuarda52, "INRESET2", 3, 48},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.key);
        auto model = make(c.code, 5);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(c.key));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], c.function);
        // A Modbus frame carries the register number in two bytes, high byte first: 42 is sent as
        // 0 and 42, put together as (0 << 8) | 42.
        EXPECT_EQ((reg->ModbusReadFrame.Frame[2] << 8) | reg->ModbusReadFrame.Frame[3], c.number);
        // The Kelvo frame is checked in one byte, which is enough since the numbers here go no
        // higher than 48.
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], c.number);
    }
    auto q51 = make(TprQuarda51::kTypeCode, 5);
    // Shows why each model needs its own table: DECIMALPOINT is 17 on the Quarda51 and 18 on the
    // Quarda54, where 17 is COUNTMODE. A shared number would set the counting mode instead.
    EXPECT_EQ(q51->Reg(QStringLiteral("DECIMALPOINT"))->ModbusReadFrame.Frame[3], 17);
    for (const char* missing : {"INRESET3", "COUNTDIRECTION", "RESETMODE", "ACTIVEFRONT"})
        EXPECT_EQ(make(kQuarda54)->Reg(QString::fromLatin1(missing)), nullptr) << missing;
    // A bare DECIMALPOINT must not resolve on the Quarda52, which has DECIMALPOINT1 and
    // DECIMALPOINT2 instead.
    for (const char* missing : {"DECIMALPOINT", "COMP2SOURCE", "COUNTMAIN", "COUNTIND"})
        EXPECT_EQ(make(kQuarda52)->Reg(QString::fromLatin1(missing)), nullptr) << missing;
}

TEST_F(QuardaCounters, BothAreReadAndWrittenOnBothProtocols)
{
    // value is what the simulated instrument holds at first, written what is then put there;
    // nullptr marks a register that is only read. Each written value differs from the initial one,
    // so an ignored write cannot pass the check.
    struct Case {
        int code;
        const char* key;
        const char* value;
        const char* written;
    };
    // clang-format off
    const Case cases[] = {
        {kQuarda54, "KELVOID", "16", nullptr},     {kQuarda54, "COUNTLOW", "-999", "-500"},
        {kQuarda54, "RESETFUNC2", "2", "3"},       {kQuarda52, "KELVOID", "13", nullptr},
        {kQuarda52, "COUNTLOW2", "-100", "-999"},  {kQuarda52, "DECIMALPOINT1", "2", "3"},
    };
    // clang-format on
    for (const auto protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        for (const int code : {kQuarda52, kQuarda54}) {
            SCOPED_TRACE(testing::Message() << code << (protocol == sim::Protocol::Kelvo ? " Kelvo" : " Modbus"));
            // The bus is emptied for each pairing of protocol and code, so the instrument plugged
            // in last round cannot answer for the new one.
            bus.clear();
            plug(code, protocol);
            auto model = make(code);
            // Walks the whole table, so a register the instrument does not answer for is found
            // even if no case names it.
            for (int i = 0; i < model->RegCount(); ++i)
                EXPECT_TRUE(model->ReadReg(model->RegAt(i))) << model->RegAt(i)->objectName().toStdString();
            EXPECT_EQ(read(*model, QStringLiteral("DEVICEADDRESS")), QStringLiteral("7"));
            for (const Case& c : cases) {
                if (c.code != code)
                    continue;
                EXPECT_EQ(read(*model, QString::fromLatin1(c.key)), QString::fromLatin1(c.value)) << c.key;
                if (!c.written)
                    continue;
                // The write is confirmed by CheckParam against the same text, not by the write's
                // own result alone; -500 and -999 take the sign through both steps.
                EXPECT_TRUE(model->WriteParam(QString::fromLatin1(c.key), QString::fromLatin1(c.written)));
                EXPECT_TRUE(model->CheckParam(QString::fromLatin1(c.key), QString::fromLatin1(c.written)));
            }
        }
    }
}
