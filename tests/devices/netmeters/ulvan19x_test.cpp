// The three-phase meters' protocol class against the simulated meters:
// where its registers sit (the map is written compactly, so the rows are
// checked here against literal addresses), the order they are made in, how
// it tells its variant, and what the simulated meter carries out.

#include "devices/netmeters/prUlvan19X.h"
#include "sim/SimNetMeters.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// The high byte comes first, as Modbus sends its registers: bytes 1 and 4 give 1 << 8 | 4 = 260.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

// plug() and meter() meet at address 7: one puts a simulated instrument there and sets the port to
// its protocol, the other makes the model that talks to it. Tests that only look at the table or
// its frames call meter() alone and need no instrument on the bus.
class NetMetersUlvan19X : public ModelBusTest {
protected:
    sim::Instrument& plug(int code, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        // A fatal ASSERT_ cannot stand here, because GoogleTest allows it only in functions
        // returning void and this one returns a reference.
        EXPECT_TRUE(sim::populateThreePhaseMeter(instrument, code));
        // The port has to speak what the instrument was added with; anything but Kelvo is treated
        // as Modbus.
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        return instrument;
    }
    std::unique_ptr<TprUlvan19X> meter(int code = TprUlvan19X::kUlvan191Alarm, quint32 address = 7)
    {
        // qobject_cast gives null for an object of another class, so a null result also tells of a
        // factory that made the wrong type for the code.
        return std::unique_ptr<TprUlvan19X>(qobject_cast<TprUlvan19X*>(make(code, address).release()));
    }
    static int indexOf(const TprUlvan19X& model, const char* key)
    {
        for (int i = 0; i < model.RegCount(); ++i)
            if (model.RegAt(i)->objectName() == QLatin1String(key))
                return i;
        // No expected place is -1, so a key that is not in the table fails the comparison instead
        // of passing unnoticed.
        return -1;
    }
};

TEST_F(NetMetersUlvan19X, TheFactoryMakesEveryVariantWithOneTableAndItsKeyLists)
{
    for (const int code : TprUlvan19X::kTypeCodes) {
        SCOPED_TRACE(code);
        auto model = meter(code);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->RegCount(), 206);
        EXPECT_EQ(model->WritePauseMs(), 200);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_TRUE(model->ModbusOnly());
        EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
        // This must stop the test on a mismatch: the loop below indexes the list up to 67, the
        // last of 68 entries.
        ASSERT_EQ(model->ParamNames.size(), 68);
        const struct {
            int at;
            const char* key;
        } keys[] = {{0, "STARTDELAY"},      {5, "MEASURECIRCUIT"}, {19, "PHASECORRA"},
                    {36, "AOUTALARMMASK1"}, {44, "DOUTFUNC1"},     {52, "OUTPARAMS1"},
                    {61, "OUTPARAMS2"},     {62, "MEANTIMEA"},     {67, "ENERGYMEASURETIME"}};
        for (const auto& k : keys)
            EXPECT_EQ(model->ParamNames.at(k.at), QLatin1String(k.key)) << k.at;
    }
}

// SetAddress(5) rebuilds every frame: the rows against literal addresses,
// the spans and the outputs' repeats among them.
TEST_F(NetMetersUlvan19X, FramesFollowTheAddressAndTheMap)
{
    auto model = meter();
    // 5 differs from the 7 that meter() uses by default, so a frame still carrying the address it
    // was made with is caught.
    model->SetAddress(5);
    const struct {
        const char* key;
        int modbus;
        int words;
        TRegisterType type;
    } spots[] = {
        {"KELVOID", 0, 1, rtUBYTE},
        {"HOURS", 4, 1, rtUBYTE},
        {"SERIALNUM", 31, 11, rtASCIIZ},
        {"MEASURECIRCUIT", 256, 1, rtUBYTE},
        {"URANGEC", 260, 1, rtUBYTE},
        {"UCOEFFB", 266, 2, rtFLOAT},
        {"ICOEFFC", 274, 2, rtFLOAT},
        {"PHASECORRC", 350, 1, rtINT},
        {"AOUTALARMMASK1", 302, 2, rtULONG},
        {"AOUTHIGH2", 314, 2, rtFLOAT},
        {"DOUTSOURCE2", 333, 1, rtUBYTE},
        {"DOUTDELAY2", 342, 2, rtULONG},
        {"OUTPARAMS2", 346, 2, rtULONG},
        {"MEANTIMEC", 353, 1, rtUBYTE},
        {"URMSCA", 380, 2, rtFLOAT},
        {"PHIA", 390, 2, rtFLOAT},
        {"COSPHIB", 398, 2, rtFLOAT},
        {"FULLPOWERC", 402, 2, rtFLOAT},
        {"COSPHIMEAN", 424, 2, rtFLOAT},
        {"ENERGYACTIVESUMM", 438, 2, rtLONG},
        {"ENERGYREACTIVEB", 442, 2, rtLONG},
        {"ENERGYACTIVEKWTCHSUMM", 460, 2, rtFLOAT},
        {"PHIAVERAGEC", 494, 2, rtFLOAT},
        {"URMSMINB", 498, 2, rtFLOAT},
        {"URMSMAXC", 506, 2, rtFLOAT},
        {"IRMSMINA", 520, 2, rtFLOAT},
        {"REACTIVEPOWERMAXC", 566, 2, rtFLOAT},
        {"HOSTDOUTPWM2", 580, 2, rtFLOAT},
        {"IRMSVALUEC", 596, 2, rtFLOAT},
        {"CALIBRATIONCOMMAND", 606, 1, rtUBYTE},
        {"DAC20MASAMPLE2", 610, 1, rtUINT},
        {"IGAIN", 624, 2, rtFLOAT},
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // The request is laid out as address, function 3 (read holding registers), first register,
        // register count. For SERIALNUM the bytes are 5, 3, 0, 31, 0, 11.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 5);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->type(), s.type);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], 0);
    }
    // The spots are a selection; this pass over the whole table finds any other row the address
    // change did not reach.
    for (int i = 0; i < model->RegCount(); ++i)
        EXPECT_EQ(model->RegAt(i)->ModbusReadFrame.Frame[0], 5);
}

// The registers are made in the documents' order, not in register order.
TEST_F(NetMetersUlvan19X, TheTableKeepsTheDocumentsOrder)
{
    auto model = meter();
    // The energies show the difference from register order: ENERGYACTIVEKWTCHSUMM (register 460)
    // stands at 121, ahead of the reactive energies from 122 on, although ENERGYREACTIVEB has
    // register 442. IGAIN at 205 closes the table of 206.
    const struct {
        int at;
        const char* key;
    } places[] = {
        {0, "KELVOID"},           {19, "URANGEA"},           {30, "ICOEFFC"},
        {31, "PHASECORRA"},       {33, "PHASECORRC"},        {34, "ULOWRANGEA"},
        {46, "AOUTFUNC1"},        {51, "AOUTFUNC2"},         {56, "DOUTFUNC1"},
        {65, "DOUTFUNC2"},        {92, "FULLPOWERA"},        {96, "PHIA"},
        {97, "FULLPOWERB"},       {120, "ENERGYACTIVESUMM"}, {121, "ENERGYACTIVEKWTCHSUMM"},
        {122, "ENERGYREACTIVEA"}, {147, "URMSMINA"},         {150, "URMSMAXA"},
        {205, "IGAIN"},
    };
    for (const auto& p : places)
        EXPECT_EQ(indexOf(*model, p.key), p.at) << p.key;
}

TEST_F(NetMetersUlvan19X, TheVariantIsAFreshReadOfTheTypeCode)
{
    // The four codes cover every pairing of the two answers, so neither getter can pass by copying
    // the other.
    const struct {
        int code;
        bool two;
        bool alarm;
    } cases[] = {{175, true, true}, {176, true, false}, {177, false, true}, {178, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each round plugs its meter at address 7 again, so the previous one has to leave the bus
        // first.
        bus.clear();
        sim::Instrument& in = plug(c.code);
        auto model = meter(c.code);
        // Emptied after the model is made, so that only the getters' own requests are counted.
        in.received.clear();
        EXPECT_EQ(model->HasTwoOutputs(), c.two);
        EXPECT_EQ(model->HasAlarm(), c.alarm);
        // Two calls, two requests: the second getter does not reuse what the first one read.
        EXPECT_EQ(in.received.size(), 2);
    }
    // A meter that cannot tell has one output and no alarm signalling.
    bus.clear();
    // Code 175 answers true to both questions when it is heard, so a false below can come only
    // from the lost replies.
    sim::Instrument& in = plug(175);
    auto model = meter();
    // Each of the two calls may try kParamAttempts times. With fewer losses a retry could get
    // through and the answer would be true.
    in.faults.loseReplies = 2 * kParamAttempts;
    EXPECT_FALSE(model->HasTwoOutputs());
    EXPECT_FALSE(model->HasAlarm());
    // On a Kelvo line nothing is sent at all.
    port.SetProtocol(spKelvo);
    // The unanswered attempts above were received too and would spoil the check for silence.
    in.received.clear();
    EXPECT_FALSE(model->HasTwoOutputs());
    EXPECT_TRUE(in.received.isEmpty());
    // The function codes are the single-phase meters'.
    EXPECT_EQ(TprUlvan19X::CodeToIndex(12), 8);
    // 7 is a code with no index, and -1 says so. Codes and indexes are different numbers: code 12
    // is index 8, and index 6 is code 10.
    EXPECT_EQ(TprUlvan19X::CodeToIndex(7), -1);
    EXPECT_EQ(TprUlvan19X::IndexToCode(6), 10);
}

// The simulated meter carries out what the page asks of it.
TEST_F(NetMetersUlvan19X, TheSimulatedMeterResetsAndTakesOver)
{
    sim::Instrument& in = plug(175);
    auto model = meter();
    const auto value = [&](const char* key) {
        QString v;
        model->ReadParam(QString::fromLatin1(key), v);
        return v;
    };
    // 448: the current's extremes of all three phases, nothing else.
    EXPECT_TRUE(model->WriteParam(QStringLiteral("RESETMINMAX"), QStringLiteral("448")));
    for (const char* phase : {"A", "B", "C"}) {
        const QByteArray p(phase);
        EXPECT_EQ(value(("IRMSMIN" + p).constData()), value(("IRMS" + p).constData()));
        EXPECT_EQ(value(("IRMSMAX" + p).constData()), value(("IRMS" + p).constData()));
        // The voltage minimum must still differ from the present voltage, which shows the mask
        // left it alone. This relies on the simulated meter starting with the two apart.
        EXPECT_NE(value(("URMSMIN" + p).constData()), value(("URMS" + p).constData()));
    }
    EXPECT_TRUE(model->WriteParam(QStringLiteral("RESETENERGY"), QStringLiteral("255")));
    EXPECT_EQ(value("ENERGYACTIVEB"), QStringLiteral("0"));
    EXPECT_EQ(value("ENERGYREACTIVESUMM"), QStringLiteral("0"));

    // The enabling code goes in before the command it is to cover. 66 is 0x42, the code whose
    // take-overs are counted below; 0x40 must stay at none.
    model->WriteParam(QStringLiteral("CALIBRATIONENABLE"), QStringLiteral("66"));
    model->WriteParam(QStringLiteral("CALIBRATIONCOMMAND"), QStringLiteral("29"));
    EXPECT_EQ(sim::threePhaseTakeOvers(in, 0x42), 1);
    EXPECT_EQ(sim::threePhaseTakeOvers(in, 0x40), 0);
}

// Each calibration command only under its codes: a wrong one (the second
// output's on a meter with one) sets CALE, a right one clears it.
TEST_F(NetMetersUlvan19X, TheSimulatedMeterTakesACommandOnlyUnderItsCodes)
{
    // 0x80000 is bit 19. Text that is not a number converts to 0 and would look like a cleared
    // CALE, so the read itself is asserted before this is used.
    const auto cale = [](const QString& diag) { return (diag.toLongLong() & 0x80000) != 0; };
    // The rows work as contrasts: 257 with 9 is refused by 177 and taken by 175, which has the
    // second output; command 3 is taken under 32 but refused under 66.
    const struct {
        int code;
        const char* enable;
        const char* command;
        bool refused;
    } cases[] = {
        {177, "257", "9", true}, {175, "257", "9", false}, {175, "256", "7", true}, {175, "17", "2", false},
        {175, "67", "26", true}, {175, "66", "28", false}, {175, "32", "3", false}, {175, "66", "3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.enable) + "/" + c.command);
        // A newly populated meter for each row keeps a CALE set by one case from showing in the
        // next.
        bus.clear();
        plug(c.code);
        auto model = meter(c.code);
        QString diag;
        ASSERT_TRUE(model->WriteParam(QStringLiteral("CALIBRATIONENABLE"), QString::fromLatin1(c.enable)));
        // The write succeeds even for a command the meter refuses; the refusal shows only in
        // DEVICEDIAG, read afterwards.
        ASSERT_TRUE(model->WriteParam(QStringLiteral("CALIBRATIONCOMMAND"), QString::fromLatin1(c.command)));
        ASSERT_TRUE(model->ReadParam(QStringLiteral("DEVICEDIAG"), diag));
        EXPECT_EQ(cale(diag), c.refused);
    }
}
