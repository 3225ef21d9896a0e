// Every simulated model outlives every write a master can send it: each
// register of its map written with 0, 1 and its type's largest value, then
// on Modbus every holding register number up to the map's highest, upwards
// and downwards. Each request is answered as its protocol allows, no fault
// inside the model reaches the guard that would refuse the request for it,
// and the instrument still answers a read afterwards.

#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "devices/Families.h"
#include "sim/FrameText.h"
#include "sim/SimCrc.h"
#include "sim/SimModels.h"
#include "sim/SimValues.h"
#include "support/Frames.h"
#include "synthetic/SyntheticRegistration.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <type_traits>

namespace sim {
namespace {

const LineState kLine{9600, LineParity::None, LineStopBits::Two, 8};
constexpr char kModbusWrite = 16;
constexpr int kExceptionBit = 0x80;

// A register of the model's map, as the program addresses it.
struct MapRow {
    QString key;
    TRegisterType type;
    int function;
    std::uint16_t modbusRegister;
    int words;
    std::uint8_t kelvoChannel;
    std::uint8_t kelvoRegister;
    bool kelvo;
};

struct ModelMap {
    std::vector<MapRow> rows;
    bool modbusOnly = false;
};

ModelMap mapOf(int code)
{
    const ModelClass* model = deviceFactory().modelClass(code);
    if (!model)
        return {};
    const std::unique_ptr<TprModel> node(model->create());
    node->SetAddress(1);
    ModelMap map{{}, node->ModbusOnly()};
    for (int i = 0; i < node->RegCount(); ++i) {
        const TprDevReg* reg = node->RegAt(i);
        const test::WireAddress at = test::wireAddressOf(*reg);
        map.rows.push_back({reg->objectName(), reg->type(), at.function, static_cast<std::uint16_t>(at.modbusRegister),
                            at.words, static_cast<std::uint8_t>(at.kelvoChannel),
                            static_cast<std::uint8_t>(at.kelvoRegister), node->HasKelvoAddress(reg) && at.hasKelvo()});
    }
    return map;
}

// 0, 1 and the type's largest value, as an instrument keeps them: Kelvo's
// little-endian data, or Modbus words.
template <class Take>
void eachValue(TRegisterType type, int textSize, Take take)
{
    Instrument scratch(1, Protocol::Kelvo);
    if (type == rtASCIIZ) {
        for (const QByteArray& text : {QByteArray("0"), QByteArray("1"), QByteArray(textSize, '9')})
            take(scratch, text);
    } else if (isRealType(type)) {
        const double largest =
            type == rtFLOAT ? double(std::numeric_limits<float>::max()) : std::numeric_limits<double>::max();
        for (const double v : {0.0, 1.0, largest})
            take(scratch, v);
    } else {
        for (const std::int64_t v : {std::int64_t(0), std::int64_t(1), integerRange(type).high})
            take(scratch, v);
    }
}

QList<QByteArray> kelvoWrites(const MapRow& row, std::uint8_t address)
{
    QList<QByteArray> requests;
    eachValue(row.type, kKelvoMaxText, [&](Instrument& scratch, const auto& value) {
        scratch.setKelvo(0, 1, row.type, value);
        QByteArray request;
        for (const int b : {int(address), int(row.kelvoChannel), int(row.kelvoRegister), 1, 0xC0 | row.type})
            request.append(static_cast<char>(b));
        request += scratch.kelvoEntry(0, 1)->data;
        if (row.type == rtASCIIZ)
            request.append('\0');
        requests << sealKelvo(request);
    });
    return requests;
}

// A Modbus request's function, first register and count.
QByteArray modbusHead(int function, int first, int count)
{
    QByteArray head;
    for (const int b : {function, first >> 8, first & 0xFF, count >> 8, count & 0xFF})
        head.append(static_cast<char>(b));
    return head;
}

QByteArray modbusWrite(std::uint8_t address, int first, const QList<std::uint16_t>& words)
{
    const QByteArray head = char(address) + modbusHead(kModbusWrite, first, int(words.size()));
    return sealModbus(head + char(2 * words.size()) + wireOf(words));
}

QList<QByteArray> modbusWrites(const MapRow& row, std::uint8_t address)
{
    QList<QByteArray> requests;
    eachValue(row.type, 2 * row.words, [&](Instrument& scratch, const auto& value) {
        scratch.protocol = Protocol::Modbus;
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QByteArray>)
            scratch.setModbusText(Table::Holding, 0, value, 2 * row.words);
        else
            scratch.setModbus(Table::Holding, 0, row.type, value);
        requests << modbusWrite(address, row.modbusRegister, *scratch.registers(Table::Holding, 0, row.words));
    });
    return requests;
}

// A Modbus request is answered from the address it named, with the echo of
// its write or an exception; a Kelvo one with its echo, or with the silence
// of a request the instrument cannot take.
bool answered(Protocol protocol, const QByteArray& request, const std::optional<QByteArray>& reply)
{
    if (protocol == Protocol::Kelvo)
        return !reply || *reply == sealKelvo(request.left(4));
    if (!reply || reply->size() < 5 || !modbusCrcOk(*reply) || reply->at(0) != request[0])
        return false;
    return *reply == sealModbus(request.left(6)) || (std::uint8_t(reply->at(1)) == (kModbusWrite | kExceptionBit));
}

// Every model the simulator knows, on Modbus and, where its map has Kelvo
// addresses, on Kelvo.
std::vector<std::pair<int, Protocol>> models(bool kelvoToo)
{
    registerFamilies();
    synthetic::registerFamily();
    registerModels();
    std::vector<std::pair<int, Protocol>> cases;
    for (const int code : registeredModels()) {
        cases.emplace_back(code, Protocol::Modbus);
        if (kelvoToo && !mapOf(code).modbusOnly)
            cases.emplace_back(code, Protocol::Kelvo);
    }
    return cases;
}

class EveryModel : public testing::TestWithParam<std::pair<int, Protocol>> {
protected:
    void SetUp() override
    {
        Instrument::faultLog = [this](const QString& line) { faults << line; };
        fresh();
        map = mapOf(code);
        ASSERT_FALSE(map.rows.empty()) << "the simulator knows type " << code << ", the program does not";
        read = probe();
        ASSERT_FALSE(read.isEmpty()) << "the instrument answers for no register of its map";
    }
    void TearDown() override { Instrument::faultLog = {}; }

    // A fresh instrument of the model for each run, so that a write that
    // changes what a behaviour does (a code, a mode) in one order cannot hide
    // what the other order meets first.
    void fresh()
    {
        device = std::make_unique<Instrument>(1, protocol);
        populateModel(*device, code);
    }

    // The request to wherever the instrument is now (a write may have moved it).
    void send(const QByteArray& request)
    {
        const qsizetype faultsBefore = faults.size();
        const std::optional<QByteArray> reply = device->respond(request, kLine);
        if (faults.size() > faultsBefore)
            ADD_FAILURE() << "the model failed on " << shown(request) << ": " << faults.back().toStdString();
        if (device->faults.silent) {
            // The model's own switch-off command: the instrument goes silent as
            // the real one would, and is switched on again for the next request.
            device->faults.silent = false;
            return;
        }
        EXPECT_TRUE(answered(protocol, request, reply)) << shown(request) << " -> " << shown(reply);
    }

    // The first register of the map the fresh instrument answers for: the
    // one it must still answer for afterwards.
    QByteArray probe() const
    {
        for (const MapRow& row : map.rows) {
            if (protocol == Protocol::Kelvo && row.kelvo && device->kelvoEntry(row.kelvoChannel, row.kelvoRegister))
                return QByteArray(1, char(row.kelvoChannel)) + char(row.kelvoRegister) + '\0';
            const Table bank = row.function == 4 ? Table::Input : Table::Holding;
            if (protocol == Protocol::Modbus && device->registers(bank, row.modbusRegister, row.words))
                return modbusHead(row.function, row.modbusRegister, row.words);
        }
        return {};
    }

    void stillServes()
    {
        const QByteArray request = char(device->address) + read;
        EXPECT_TRUE(device->respond(protocol == Protocol::Modbus ? sealModbus(request) : sealKelvo(request), kLine))
            << "no answer at " << int(device->address) << " to " << shown(request);
    }

    const int code = GetParam().first;
    const Protocol protocol = GetParam().second;
    std::unique_ptr<Instrument> device;
    ModelMap map;
    QByteArray read;
    QStringList faults;
};

TEST_P(EveryModel, OutlivesEveryWriteOfItsMap)
{
    std::vector<const MapRow*> rows;
    for (const MapRow& row : map.rows)
        if ((protocol == Protocol::Modbus || row.kelvo) && row.type <= rtASCIIZ)
            rows.push_back(&row);
    for (const bool upwards : {true, false}) {
        fresh();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const MapRow& row = *rows[upwards ? i : rows.size() - 1 - i];
            SCOPED_TRACE(row.key.toStdString());
            const std::uint8_t at = device->address;
            for (const QByteArray& w : protocol == Protocol::Modbus ? modbusWrites(row, at) : kelvoWrites(row, at))
                send(w);
        }
        stillServes();
    }
}

class EveryModbusModel : public EveryModel {};

// One-register writes of 0, 1 and the largest word at every number, so that
// a behaviour meets each register alone and amid its neighbours' values.
TEST_P(EveryModbusModel, OutlivesAWriteOfEveryHoldingNumber)
{
    int highest = 0;
    for (const MapRow& row : map.rows)
        if (row.function == 3)
            highest = std::max(highest, row.modbusRegister + row.words - 1);
    for (const bool upwards : {true, false}) {
        fresh();
        for (const int word : {0, 1, 0xFFFF})
            for (int i = 0; i <= highest; ++i)
                send(modbusWrite(device->address, upwards ? i : highest - i, {std::uint16_t(word)}));
        stillServes();
    }
}

std::string caseName(const testing::TestParamInfo<std::pair<int, Protocol>>& info)
{
    return "Type" + std::to_string(info.param.first) + (info.param.second == Protocol::Modbus ? "Modbus" : "Kelvo");
}

INSTANTIATE_TEST_SUITE_P(Simulator, EveryModel, testing::ValuesIn(models(true)), caseName);
INSTANTIATE_TEST_SUITE_P(Simulator, EveryModbusModel, testing::ValuesIn(models(false)), caseName);

} // namespace
} // namespace sim
