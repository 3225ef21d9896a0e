// The modules' protocol class against the simulated module: where the map
// puts each register, the lookups and time texts the page relies on, and
// the exchanges that fail without reaching the module.

#include "core/registers/NumberText.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "sim/SimBrensa45X.h"
#include "support/ModelBusFixture.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Drives the protocol class over a simulated bus and checks both what it returns and what it
// transmits. Tests that need a module call plug() first, which places an instrument at address 7
// and builds the node that talks to it. They then read prepared frames, inject faults through the
// instrument or switch the port's protocol, and compare the bus traffic count before and after.
// The conversion table calls static functions only and needs no module. Frame fields are joined
// high byte first, so 02 39 gives 569.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class Brensa45XProtocol : public ModelBusTest {
protected:
    // Not owned: it points at the instrument bus.add() returned. Null until plug() runs, so faults
    // can be set only after that.
    sim::Instrument* module = nullptr;
    std::unique_ptr<TprBrensa45X> node;

    void plug(int deviceCode = TprBrensa45X::kBrensa450)
    {
        module = &bus.add(7, sim::Protocol::Modbus);
        ASSERT_TRUE(sim::populateBrensa45X(*module, deviceCode));
        port.SetProtocol(spModbus);
        auto model = make(TprBrensa45X::kTypeCode);
        // The cast gives null for a wrong class. The assertion then leaves plug() while model
        // still owns the object.
        node.reset(qobject_cast<TprBrensa45X*>(model.get()));
        ASSERT_NE(node, nullptr);
        // From the reset until here both pointers hold the same object; without the release it
        // would be destroyed twice.
        model.release();
    }
};

// Rows against the literal addresses of the module's map, a few from each
// kind of block; the simulated module answers them from the same places.
TEST_F(Brensa45XProtocol, RegistersSitAtTheirLiteralAddresses)
{
    struct Spot {
        const char* key;
        int modbus;
        // Quantity of 16-bit registers the read asks for: two for a float or an unsigned long, 15
        // for the device name.
        int words;
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {"DEVICEID", 0, 1, rtUBYTE},          {"FIRMWARE", 2, 3, rtASCIIZ},
        {"DEVICENAME", 18, 15, rtASCIIZ},     {"NETWDT", 34, 2, rtULONG},
        {"STARTTIMERZONE4", 113, 2, rtFLOAT}, {"TMAXTACHO3", 127, 1, rtUINT},
        {"CONVALARM4", 273, 2, rtFLOAT},      {"COMPATTRIB3", 345, 1, rtUINT},
        {"HOSTPOWER4", 385, 2, rtFLOAT},      {"TIMEROUT4", 442, 1, rtUINT},
        {"TIMERCOUNTUPSTATE4", 469, 2, rtULONG}, {"CURSTEPTSATE2", 507, 1, rtUBYTE},
        {"SPVALUE1", 474, 1, rtINT},          {"DEVICEDIAG", 569, 2, rtULONG},
        {"PIDPOWER4", 638, 2, rtFLOAT},       {"CONVIOUT4", 698, 2, rtFLOAT},
        {"ADC0OFFSET20MA", 712, 1, rtINT},    {"VERIFYCRC", 736, 1, rtUINT},
        {"CALIBRATIONCOMMAND", 741, 1, rtUBYTE},
    };
    // clang-format on
    plug();
    EXPECT_EQ(node->RegCount(), 434);
    EXPECT_EQ(node->WritePauseMs(), 200);
    EXPECT_TRUE(node->ConfigSupported());
    EXPECT_TRUE(node->ModbusOnly());
    EXPECT_EQ(node->IdNames, QStringList{QStringLiteral("DEVICEID")});
    // Fatal on purpose, since first() and last() below need a list that is not empty.
    ASSERT_EQ(node->ParamNames.size(), 217);
    EXPECT_EQ(node->ParamNames.first(), QStringLiteral("DOUTSAFESTATE"));
    EXPECT_EQ(node->ParamNames.last(), QStringLiteral("TIMEROUT4"));
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = node->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // The request starts with the address given in plug(), then function 3, read holding
        // registers. Start register and quantity follow as two-byte fields: NETWDT gives 07 03 00
        // 22 00 02.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 7);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->type(), s.type);
    }
    QString value;
    ASSERT_TRUE(node->ReadParam(QStringLiteral("DEVICENAME"), value));
    EXPECT_EQ(value, QStringLiteral("Сушильная камера 2"));
    ASSERT_TRUE(node->ReadParam(QStringLiteral("NETWDT"), value));
    EXPECT_EQ(value, QStringLiteral("50"));
}

// The lookups and conversions as one table: each a text in, a text out
// ("!" and the error's text where it throws).
TEST_F(Brensa45XProtocol, LookupsAndTimeTextsConvertAsTheModuleCounts)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Turns a thrown EConvertError into text, so that failing and succeeding conversions fit the
    // same table. Other exceptions pass through and fail the test.
    const auto guarded = [](const std::function<QString()>& f) {
        try {
            return f();
        } catch (const EConvertError& e) {
            return QStringLiteral("!") + e.message();
        }
    };
    const auto code = [](const char* t) { return TprBrensa45X::DeviceCodeText(QString::fromLatin1(t)); };
    const auto suffix = [](const char* t) { return TprBrensa45X::OutTypeSuffix(QString::fromLatin1(t)); };
    const auto minutes = [](const char* t) {
        return QString::number(TprBrensa45X::HourMinToMinutes(QString::fromLatin1(t)));
    };
    // StrToSeconds reports refused text as 65535 instead of throwing, so its rows need no guard.
    // 18:12:15 is 64800 + 720 + 15 = 65535 too, the same number as a refusal. Two parts are read
    // as hours and minutes: 1:30 gives 5400.
    const auto seconds = [](const char* t) {
        return QString::number(TprBrensa45X::StrToSeconds(QString::fromLatin1(t)));
    };
    const QString badFormat = QStringLiteral("!Неверный формат.");
    // The conversions run while the table is being built, so an unguarded throw ends the test
    // before any row is compared. Rows cut with left(1) check only that an error came, not its
    // wording. Codes and indexes part after 7: code 10 is index 8, 11 is 9, and code 8 has no
    // index, hence -1.
    const struct {
        QString got;
        QString expected;
    } cases[] = {
        {code("128"), QStringLiteral("80h: Brensa-450")},
        {code("131"), QStringLiteral("83h: Brensa-451")},
        {code("132"), QStringLiteral("84h: Brensa-452")},
        {code("0"), QStringLiteral("00h: ???")},
        {code("60"), QStringLiteral("3Ch: ???")},
        {code("300"), QStringLiteral("12Ch: ???")},
        {guarded([&] { return code("abc"); }).left(1), QStringLiteral("!")},
        {suffix("0"), QString()},
        {suffix("6"), QString()},
        {suffix("-1"), QString()},
        {suffix("1"), QStringLiteral(" (А)")},
        {suffix("5"), QStringLiteral(" (К)")},
        {QString::number(TprBrensa45X::CodeToIndex(10)), QStringLiteral("8")},
        {QString::number(TprBrensa45X::CodeToIndex(11)), QStringLiteral("9")},
        {QString::number(TprBrensa45X::CodeToIndex(8)), QStringLiteral("-1")},
        {QString::number(TprBrensa45X::CodeToIndex(-1)), QStringLiteral("-1")},
        {QString::number(TprBrensa45X::CodeToIndex(7)), QStringLiteral("7")},
        {QString::number(TprBrensa45X::IndexToCode(8)), QStringLiteral("10")},
        {QString::number(TprBrensa45X::IndexToCode(9)), QStringLiteral("11")},
        {minutes("01:30"), QStringLiteral("90")},
        {guarded([&] { return minutes("1:30:00"); }), badFormat},
        {guarded([&] { return minutes("90"); }), badFormat},
        {guarded([&] { return minutes(""); }), badFormat},
        {guarded([&] { return minutes("1:x"); }).left(1), QStringLiteral("!")},
        {seconds("01:02:03"), QStringLiteral("3723")},
        {seconds("1:30"), QStringLiteral("5400")},
        {seconds("25:00:00"), QStringLiteral("65535")},
        {seconds("abc"), QStringLiteral("65535")},
        {seconds("18:12:15"), QStringLiteral("65535")},
        {TprBrensa45X::SecondsToStr(3723), QStringLiteral("01:02:03")},
        {TprBrensa45X::SecondsToStr(0), QStringLiteral("00:00:00")},
        {TprBrensa45X::SecondsToStr(360000), QStringLiteral("100:00:00")},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    // "1:x" has the right two parts but a bad number, so its error must differ from the one for a
    // wrong shape.
    EXPECT_NE(guarded([&] { return minutes("1:x"); }), badFormat);
}

// The device code: the module's, or 0 when it does not answer the retries
// of a parameter read.
TEST_F(Brensa45XProtocol, TheDeviceCodeIsZeroWhenUnread)
{
    // A code other than plug()'s default, so an answer fixed to the default would not pass.
    plug(TprBrensa45X::kBrensa451);
    EXPECT_EQ(node->GetDeviceCode(), TprBrensa45X::kBrensa451);
    module->faults.silent = true;
    // Counted after the successful read, so the difference below holds only the unanswered
    // attempts.
    const qsizetype sent = bus.traffic.size();
    EXPECT_EQ(node->GetDeviceCode(), 0);
    EXPECT_EQ(bus.traffic.size(), sent + kParamAttempts);
}

// A key no register carries fails at once; on a Kelvo line every read and
// write fails unsent, after its pause.
TEST_F(Brensa45XProtocol, ExchangesThatCannotReachTheModuleFail)
{
    plug();
    QString value = QStringLiteral("kept");
    const qsizetype sent = bus.traffic.size();
    EXPECT_FALSE(node->ReadParam(QStringLiteral("NOSUCHKEY"), value));
    EXPECT_FALSE(node->WriteParam(QStringLiteral("NOSUCHKEY"), QStringLiteral("1")));
    EXPECT_EQ(bus.traffic.size(), sent);
    // Switched only after plug(), so the node and its registers already exist and only the
    // exchanges meet the other protocol.
    port.SetProtocol(spKelvo);
    TprDevReg* reg = node->Reg(QStringLiteral("DEVICECODE"));
    qint64 before = test::clock().nowMs();
    EXPECT_FALSE(node->ReadReg(reg));
    EXPECT_TRUE(reg->Value.isEmpty());
    EXPECT_GE(test::clock().nowMs() - before, 10);
    // Taken again so that the read's pause does not count towards the write's 200 ms, the figure
    // WritePauseMs() gives.
    before = test::clock().nowMs();
    EXPECT_FALSE(node->WriteReg(reg, QStringLiteral("128")));
    EXPECT_GE(test::clock().nowMs() - before, 200);
    // Still the count from before the unknown keys, so it covers the four failed calls together.
    EXPECT_EQ(bus.traffic.size(), sent);
}
