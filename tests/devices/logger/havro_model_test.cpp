/*
 * Checks the logger's register model against a simulated instrument, with no page involved. Tests
 * that need traffic call plug() to add the instrument at address 7, build a model with make(), and
 * compare what it reads or writes with literal values or with the simulator's own state. The
 * clock, period and line-format encodings are tested as plain functions, without the bus.
 */
#include "core/nodes/prPort.h"
#include "devices/logger/HavroTraffic.h"
#include "logger/prHavro.h"
#include "sim/SimHavro.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

using namespace logger;

using logger::ClockWords;

class LoggerHavroModel : public ModelBusTest {
protected:
    sim::Instrument& plug(sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        // EXPECT rather than ASSERT: this function returns a reference, and gtest's fatal
        // assertions compile only in functions returning void.
        EXPECT_TRUE(sim::populateHavro(instrument, TprHavro::kTypeCode));
        return instrument;
    }
};

TEST_F(LoggerHavroModel, TheTablePlacesTheRegistersAsTheLoggerHoldsThem)
{
    auto model = make(TprHavro::kTypeCode);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->RegCount(), 22);
    EXPECT_EQ(model->WritePauseMs(), 10);
    EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
    EXPECT_EQ(model->ParamNames.size(), 8);
    EXPECT_EQ(model->ParamNames.last(), QStringLiteral("HAVRONAME"));
    // Every register against its literal place; a text spans its bytes in words.
    for (const HavroRegister& r : kHavroRegisters) {
        SCOPED_TRACE(r.key);
        TprDevReg* reg = model->Reg(QString::fromLatin1(r.key));
        ASSERT_NE(reg, nullptr);
        // A Modbus read request holds the function in byte 1, the start address in bytes 2 and 3,
        // high byte first, and the low byte of the word count in byte 5. A number has size 0 here
        // and takes one word; a text of 8 bytes would take 8 / 2 = 4.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], r.function);
        EXPECT_EQ((reg->ModbusReadFrame.Frame[2] << 8) | reg->ModbusReadFrame.Frame[3], r.modbus);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[5], r.size ? r.size / 2 : 1);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], r.kelvo);
        EXPECT_EQ(reg->type(), r.type);
    }
}

TEST_F(LoggerHavroModel, TheNameIsReadFromItsOwnPlaceOnEachProtocol)
{
    for (const auto protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        // Both passes use address 7, so the first instrument is removed before the second is
        // plugged in. The port is switched to the same protocol before the model is made.
        bus.clear();
        sim::Instrument& logger = plug(protocol);
        sim::setHavroText(logger, "HAVRONAME", "LOG1");
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        auto model = make(TprHavro::kTypeCode);
        QString name;
        EXPECT_TRUE(model->ReadParam(QStringLiteral("HAVRONAME"), name));
        EXPECT_EQ(name, QStringLiteral("LOG1"));
    }
}

TEST_F(LoggerHavroModel, ClockWordsPackAndUnpack)
{
    struct Case {
        QDateTime time;
        ClockWords words;
    };
    // The date word is day * 2048 + month * 64 + (year - 2000), so 29 February 2024 gives 59392 +
    // 128 + 24 = 59544. The last word is minutes * 256 + seconds: 20 * 256 + 30 = 5150.
    const Case cases[] = {
        {QDateTime(QDate(2063, 12, 31), QTime(23, 59, 58)), {64319, 23, 15162}},
        {QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30)), {59544, 10, 5150}},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)), {2048 + 64, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        EXPECT_EQ(logger::PackClock(c.time), c.words);
        EXPECT_EQ(logger::UnpackClock(c.words), c.time);
    }
    // Six bits of years: outside 2000..2063 there is nothing to write.
    EXPECT_FALSE(logger::PackClock(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))));
    EXPECT_FALSE(logger::PackClock(QDateTime(QDate(2064, 1, 1), QTime(0, 0, 0))));
    // Month 0, 31 April, hour 24, minute 60: no such time.
    for (const ClockWords& w : {ClockWords{0, 0, 0}, ClockWords{31 * 2048 + 4 * 64 + 24, 0, 0},
                                ClockWords{2048 + 64, 24, 0}, ClockWords{2048 + 64, 0, 60 * 256}})
        EXPECT_FALSE(logger::UnpackClock(w)) << w.date << " " << w.hour << " " << w.minSec;
}

TEST_F(LoggerHavroModel, PeriodAndFormatEncodings)
{
    // Minutes sit in the high byte: 2 * 256 + 3 = 515. In the format code 513 = 2 * 256 + 1, which
    // is item 2 * 2 + 1 = 5; code 2 has a low byte of 2 and maps to no item, hence -1.
    EXPECT_EQ(logger::MinSec(2, 3), 515);
    EXPECT_EQ(logger::UnpackPeriod(1, 515), QTime(1, 2, 3));
    EXPECT_FALSE(logger::UnpackPeriod(24, 0));
    EXPECT_FALSE(logger::UnpackPeriod(0, 60));
    EXPECT_EQ(logger::FormatCode(1, 2), 257);
    EXPECT_EQ(logger::FormatIndex(513), 5);
    EXPECT_EQ(logger::FormatIndex(2), -1);
}

TEST_F(LoggerHavroModel, TheSimulatedSlotWindowShowsAndTakesTheSelectedSlot)
{
    sim::Instrument& logger = plug();
    sim::setHavroSlots(logger, {{255, 1, 16, 5, 3, 7, 0, "T1"}, {12, 2, 3, 10, 2, 4, 1, "P2"}});
    auto model = make(TprHavro::kTypeCode);
    const auto read = [&](const char* key) {
        QString v;
        model->ReadParam(QString::fromLatin1(key), v);
        return v;
    };
    EXPECT_EQ(read("SLOTS"), QStringLiteral("2"));
    // SLOTNUM chooses the slot that the DEV registers show, counting from 0: number 1 is P2 with
    // address 3, and the DEVREG write below lands in slots[1].
    ASSERT_TRUE(model->WriteParam(QStringLiteral("SLOTNUM"), QStringLiteral("1")));
    EXPECT_EQ(read("DEVADDRESS"), QStringLiteral("3"));
    EXPECT_EQ(read("DEVNAME"), QStringLiteral("P2"));
    ASSERT_TRUE(model->WriteParam(QStringLiteral("DEVREG"), QStringLiteral("11")));
    EXPECT_EQ(sim::havroLogger(logger)->slots[1].reg, 11);

    // 255 starts a new table; the knobs spoil the read-back and a DEV write.
    ASSERT_TRUE(model->WriteParam(QStringLiteral("SLOTNUM"), QStringLiteral("255")));
    EXPECT_TRUE(sim::havroLogger(logger)->slots.empty());
    sim::havroLogger(logger)->slotNumberMismatch = 0;
    sim::havroLogger(logger)->failDevWrite = 2;
    sim::havroLogger(logger)->devWrites = 0;
    // With slotNumberMismatch at 0, the write of 0 succeeds but the number reads back as 1.
    // failDevWrite counts from the zeroed devWrites, so the first DEV write passes and the second
    // fails.
    ASSERT_TRUE(model->WriteReg(model->Reg(QStringLiteral("SLOTNUM")), QStringLiteral("0")));
    EXPECT_EQ(read("SLOTNUM"), QStringLiteral("1"));
    EXPECT_TRUE(model->WriteReg(model->Reg(QStringLiteral("DEVKELVOID")), QStringLiteral("255")));
    EXPECT_FALSE(model->WriteReg(model->Reg(QStringLiteral("DEVPROTOCOL")), QStringLiteral("1")));
}

TEST_F(LoggerHavroModel, AConfigurationHoldsTheIdentityAndTheEightSettings)
{
    plug();
    auto model = make(TprHavro::kTypeCode);
    EXPECT_TRUE(model->ConfigSupported());
    const QStringList expected = {"EXCHHOUR",     "EXCHMINSEC", "DEVICEBAUDRATE", "KELVOFORMAT",
                                  "MODBUSFORMAT", "WRMODE",     "FLASHMODE",      "HAVRONAME"};
    EXPECT_EQ(model->ParamNames, expected);
}
