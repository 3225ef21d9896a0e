// The controllers' protocol class against the simulated controllers: where
// the map puts each register on both protocols, the by-key reads, the
// sterilisers' designations and the configuration list each unit saves.

#include "core/registers/NumberText.h"
#include "devices/pelgor/prPelgor.h"
#include "sim/SimPelgor.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class PelgorProtocol : public ModelBusTest {
protected:
    sim::Instrument& plug(int code, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        EXPECT_TRUE(sim::populatePelgor(instrument, code));
        port.SetProtocol(protocol == sim::Protocol::Modbus ? spModbus : spKelvo);
        return instrument;
    }
    std::unique_ptr<TprPelgor> controller(int code)
    {
        auto model = make(code);
        auto* c = qobject_cast<TprPelgor*>(model.get());
        if (c)
            model.release();
        return std::unique_ptr<TprPelgor>(c);
    }
    static QString read(TprModel& model, const char* key)
    {
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(QString::fromLatin1(key), value);
        return value;
    }
};

// Rows against the literal addresses of the instrument's map, on both
// protocols; the simulated unit answers them from the same places.
TEST_F(PelgorProtocol, RegistersSitAtTheirLiteralAddresses)
{
    struct Spot {
        const char* key;
        int function;
        int modbus;
        int words;
        int kelvo;
        TRegisterType type;
        const char* value;
    };
    // clang-format off
    const Spot spots[] = {
        {"KELVOID", 4, 0, 1, 0, rtUBYTE, "33"},              {"FIRMWARE", 3, 2, 3, 2, rtASCIIZ, "2.14"},
        {"CHARGECOUNTER", 3, 12, 2, 8, rtULONG, "0"},        {"TIMECORRECTION", 3, 36, 1, 23, rtINT, "0"},
        {"RTCYEARS", 3, 42, 1, 29, rtUINT, "2026"},          {"SHIFTVALUE5", 3, 79, 2, 58, rtFLOAT, "2"},
        {"INPUTDIAGNOSTICS", 3, 140, 2, 103, rtULONG, "256"}, {"HOSTPOWER", 3, 186, 2, 127, rtFLOAT, "0"},
        {"SELECTADCCHANNEL", 3, 257, 1, 178, rtUBYTE, "0"},  {"ADC0OFFSET50MV", 3, 258, 1, 179, rtINT, "-12"},
        {"CALIBRATIONENABLE", 3, 281, 2, 192, rtULONG, "0"}, {"CALIBRATIONCOMMAND", 3, 283, 1, 193, rtUBYTE, "0"},
    };
    // clang-format on
    for (const sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        SCOPED_TRACE(protocol == sim::Protocol::Modbus ? "Modbus" : "Kelvo");
        bus.clear();
        plug(TprPelgor::kPelgor1, protocol);
        auto model = controller(TprPelgor::kPelgor1);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->RegCount(), 101);
        EXPECT_EQ(model->WritePauseMs(), 200);
        EXPECT_TRUE(model->ConfigSupported());
        for (const Spot& s : spots) {
            SCOPED_TRACE(s.key);
            const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
            ASSERT_NE(reg, nullptr);
            EXPECT_EQ(reg->ModbusReadFrame.Frame[1], s.function);
            EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
            EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
            EXPECT_EQ(reg->type(), s.type);
            EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
            EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
            EXPECT_EQ(read(*model, s.key), QString::fromLatin1(s.value));
        }
        // A key is found without regard to its case.
        EXPECT_EQ(read(*model, "sensor1"), QStringLiteral("24"));
    }
}

// By key: a foreign key costs no exchange; a read that fails once is
// answered by the second attempt, after two exchanges.
TEST_F(PelgorProtocol, ByKeyReadsRetryAndKnowOnlyTheirKeys)
{
    sim::Instrument& device = plug(TprPelgor::kPelgor1);
    auto model = controller(TprPelgor::kPelgor1);
    QString value = QStringLiteral("kept");
    EXPECT_FALSE(model->ReadParam(QStringLiteral("NOSUCHKEY"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_TRUE(bus.traffic.isEmpty());

    int heard = 0;
    device.onRequest = [&heard](sim::Instrument& in, const QByteArray&) { in.faults.silent = heard++ == 0; };
    EXPECT_TRUE(model->ReadParam(QStringLiteral("AUDIOVOLUME"), value));
    EXPECT_EQ(value, QStringLiteral("128"));
    // The reply after the lost one counts once asked again.
    EXPECT_EQ(bus.traffic.size(), 3);
}

TEST_F(PelgorProtocol, DeviceCodesNameTheirSterilisers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"80", "50h: Vapren-L-1"}, {"83", "53h: Vapren-M-0"}, {"85", "55h: Vapren-S-0"},
        {"86", "56h: ???"},        {"0", "00h: ???"},         {"300", "12Ch: ???"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(TprPelgor::DeviceCodeText(QString::fromLatin1(code)), QString::fromLatin1(text)) << code;
    EXPECT_THROW(TprPelgor::DeviceCodeText(QStringLiteral("5A")), EConvertError);
}

// What a save carries, by the unit the instrument says it is: the control
// unit its eleven keys, the second unit its two sensor types; any other
// code, or none, is refused before a file is asked for.
TEST_F(PelgorProtocol, EachUnitSavesItsOwnList)
{
    const QString unsupported =
        QStringLiteral("Сохранение конфигурации не поддерживается в данной модификации прибора.");
    struct Case {
        int kelvoId; // -1: the instrument does not answer
        QStringList keys;
        int variant;
    };
    const Case cases[] = {
        {33,
         {"SENSOR1", "SHIFTVALUE1", "SENSOR2", "SHIFTVALUE2", "SENSOR3", "SHIFTVALUE3", "SENSOR4", "SHIFTVALUE4",
          "SENSOR5", "SHIFTVALUE5", "AUDIOVOLUME"},
         0},
        {34, {"SENSOR1", "SENSOR4"}, 1},
        {35, {}, -1},
        {-1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kelvoId);
        bus.clear();
        sim::Instrument& device = plug(TprPelgor::kPelgor1);
        if (c.kelvoId < 0)
            device.faults.silent = true;
        else
            sim::setPelgor(device, "KELVOID", c.kelvoId);
        auto model = controller(TprPelgor::kPelgor1);
        EXPECT_EQ(model->GetConfigVariant(), c.variant);
        const TprModel::SaveList list = model->ConfigToSave();
        EXPECT_EQ(list.keys, c.keys);
        EXPECT_EQ(list.refusal, c.keys.isEmpty() ? unsupported : QString());
        EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
    }
}
