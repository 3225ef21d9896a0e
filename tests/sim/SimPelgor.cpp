#include "sim/SimPelgor.h"

#include "core/platform/Platform.h"
#include "core/registers/ChosenValues.h"
#include "devices/pelgor/prPelgor.h"
#include "sim/SimModels.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    double number;
};

// A control unit at work: channel 3 has lost its sensor, the door is shut
// and the lower level reached, two outputs and the heater on.
// clang-format off
constexpr Value kAtWork[] = {
    {"AUDIOVOLUME", 128}, {"SENSOR1", 24}, {"SHIFTVALUE1", 0.5}, {"SENSOR2", 24}, {"SHIFTVALUE2", -1.25},
    {"SENSOR3", 25}, {"SHIFTVALUE3", 0}, {"SENSOR4", 3}, {"SHIFTVALUE4", 0}, {"SENSOR5", 8}, {"SHIFTVALUE5", 2},
    {"DEVICEDIAGNOSTICS", 0x0004}, {"INPUTDIAGNOSTICS", 0x0100}, {"DISCRETEINPUTS", 0b0110},
    {"DISCRETEOUTPUTS", 0b1000101}, {"CURRENTPOWER", 42.5},
    {"INPUTVALUEPH1", 121.375}, {"INPUTVALUEPH2", 119.5}, {"INPUTVALUEPH3", 0}, {"INPUTVALUEPH4", 2.125},
    {"INPUTVALUEPH5", 134.25},
    {"INPUTVALUE1", 146.5625}, {"INPUTVALUE2", 145.875}, {"INPUTVALUE3", 0}, {"INPUTVALUE4", 12.5},
    {"INPUTVALUE5", 5.375},
    {"SELECTADCCHANNEL", 0}, {"ADC0OFFSET50MV", -12}, {"ADC0OFFSET20MA", 7}, {"ADCGAIN50MV", 1.0012},
    {"ADCGAIN20MA", 0.99875}, {"ADCGAIN100OHM", 1.0003}, {"ADCGAIN250OHM", 0.9996}, {"ADCGAIN500OHM", 1.00125},
};
// clang-format on

constexpr int kClockCommand = 101;
// Seconds, minutes, hours, day, month, year: the clock's fields in the map's order.
constexpr std::array<const char*, 6> kClockFields = {"RTCSECONDS", "RTCMINUTES", "RTCHOURS",
                                                     "RTCDAYS",    "RTCMONTH",   "RTCYEARS"};

const RegDef& row(std::string_view key)
{
    for (const RegDef& r : TprPelgor::Registers())
        if (key == r.key)
            return r;
    throw std::logic_error("the controllers have no register " + std::string(key));
}

const RegDef* written(const WriteEvent& e)
{
    for (const RegDef& r : TprPelgor::Registers()) {
        const bool hit = e.protocol == Protocol::Modbus ? r.modbusFunction == 3 && r.modbusRegister == e.firstRegister
                                                        : r.kelvoChannel == e.channel && r.kelvoRegister == e.reg;
        if (hit)
            return &r;
    }
    return nullptr;
}

// The calendar clock: where it stood when it was last set, by the program's
// clock, and the fields written to it since, which the command takes over.
struct Clock {
    QDateTime setTo;
    qint64 setAtMs = 0;
    std::array<std::optional<int>, kClockFields.size()> written;

    QDateTime now() const { return setTo.addMSecs(platform::clock().nowMs() - setAtMs); }
};

void showClock(Instrument& in, const Clock& clock)
{
    const QDateTime t = clock.now();
    const int fields[] = {t.time().second(), t.time().minute(), t.time().hour(),
                          t.date().day(),    t.date().month(),  t.date().year()};
    for (std::size_t i = 0; i < kClockFields.size(); ++i)
        setPelgor(in, kClockFields[i], fields[i]);
}

// DEVICEDIAGNOSTICS' CALE, and the mode words of an input point.
constexpr std::int64_t kCale = std::int64_t(1) << 28;
bool inputMode(std::int64_t mode) { return (mode & ~std::int64_t(0x0B)) == 0x10; }

std::int64_t number(const Instrument& in, const char* key)
{
    return static_cast<std::int64_t>(pelgorValue(in, key).value_or(0));
}

// A zero or gain under an input's mode word, answered as the knobs say.
void point(Instrument& in, PelgorKnobs& knobs)
{
    const int code = int(number(in, "CALIBRATIONCOMMAND"));
    const std::int64_t mode = number(in, "CALIBRATIONENABLE");
    if ((code != 2 && code != 3) || !inputMode(mode))
        return;
    knobs.commands.append({mode, code});
    const bool refused = !knobs.refusals.isEmpty() && knobs.refusals.takeFirst();
    const std::int64_t diag = number(in, "DEVICEDIAGNOSTICS");
    setPelgor(in, "DEVICEDIAGNOSTICS", double(refused ? diag | kCale : diag & ~kCale));
}

// The outputs and the power the unit's own regulation sets, while the
// network holds them.
struct OwnOutputs {
    double outputs = 0;
    double power = 0;
};

// Under network control the outputs and the power are the network's; once
// the network lets them go, they are the unit's own again.
void network(Instrument& in, std::optional<OwnOutputs>& own)
{
    if ((number(in, "HMICONTROL") & 1) == 0) {
        if (own) {
            setPelgor(in, "DISCRETEOUTPUTS", own->outputs);
            setPelgor(in, "CURRENTPOWER", own->power);
            own.reset();
        }
        return;
    }
    if (!own)
        own = OwnOutputs{double(number(in, "DISCRETEOUTPUTS")), pelgorValue(in, "CURRENTPOWER").value_or(0)};
    setPelgor(in, "DISCRETEOUTPUTS", double(number(in, "HOSTDISCRETEOUTPUTS")));
    setPelgor(in, "CURRENTPOWER", pelgorValue(in, "HOSTPOWER").value_or(0));
}

// The clock command: the fields written since it was last set, right after
// the guard; a moment that cannot be leaves the clock as it runs.
void firmware(Instrument& in, const WriteEvent& e, Clock& clock, PelgorKnobs& knobs, std::optional<OwnOutputs>& own)
{
    const RegDef* r = written(e);
    if (!r)
        return;
    const std::string_view key = r->key;
    for (std::size_t i = 0; i < kClockFields.size(); ++i)
        if (key == kClockFields[i])
            clock.written[i] = static_cast<int>(pelgorValue(in, r->key).value_or(-1));
    if (key == "HMICONTROL" || key == "HOSTDISCRETEOUTPUTS" || key == "HOSTPOWER")
        network(in, own);
    if (key == "CALIBRATIONCOMMAND")
        point(in, knobs);
    if (key != "CALIBRATIONCOMMAND" || pelgorValue(in, "CALIBRATIONCOMMAND").value_or(0) != kClockCommand
        || pelgorValue(in, "CALIBRATIONENABLE").value_or(0) != chosen::kPelgorServiceGuard)
        return;
    const QDateTime running = clock.now();
    const auto field = [&](std::size_t i, int otherwise) { return clock.written[i].value_or(otherwise); };
    const QDate date(field(5, running.date().year()), field(4, running.date().month()), field(3, running.date().day()));
    const QTime time(field(2, running.time().hour()), field(1, running.time().minute()),
                     field(0, running.time().second()));
    if (date.isValid() && time.isValid()) {
        clock.setTo = QDateTime(date, time);
        clock.setAtMs = platform::clock().nowMs();
    }
    clock.written = {};
    setPelgor(in, "CALIBRATIONCOMMAND", 0);
    setPelgor(in, "CALIBRATIONENABLE", 0);
}

// The unit's own handling of writes, with the knobs a test reaches.
struct Firmware {
    std::shared_ptr<Clock> clock;
    PelgorKnobs knobs;
    std::optional<OwnOutputs> own;

    void operator()(Instrument& in, const WriteEvent& e) { firmware(in, e, *clock, knobs, own); }
};

} // namespace

void setPelgor(Instrument& in, const char* key, double value)
{
    const RegDef& r = row(key);
    if (r.type == rtFLOAT)
        setRealByKey(in, TprPelgor::Registers(), key, value);
    else
        setByKey(in, TprPelgor::Registers(), key, static_cast<std::int64_t>(value));
}

std::optional<double> pelgorValue(const Instrument& in, const char* key)
{
    const RegDef& r = row(key);
    if (in.protocol == Protocol::Modbus) {
        const Table bank = r.modbusFunction == 4 ? Table::Input : Table::Holding;
        if (r.type == rtFLOAT)
            return in.modbusReal(bank, r.modbusRegister, r.type);
        const std::optional<std::int64_t> v = in.modbusInt(bank, r.modbusRegister, r.type);
        return v ? std::optional<double>(double(*v)) : std::nullopt;
    }
    if (r.type == rtFLOAT)
        return in.kelvoReal(r.kelvoChannel, r.kelvoRegister);
    const std::optional<std::int64_t> v = in.kelvoInt(r.kelvoChannel, r.kelvoRegister);
    return v ? std::optional<double>(double(*v)) : std::nullopt;
}

bool populatePelgor(Instrument& in, int typeCode, const QDateTime& start)
{
    if (typeCode != TprPelgor::kPelgor1 && typeCode != TprPelgor::kPelgor2)
        return false;
    setTypeCode(in, typeCode);
    populateFromTable(in, TprPelgor::Registers());
    for (const Value& v : kAtWork)
        setPelgor(in, v.key, v.number);
    if (in.protocol == Protocol::Modbus)
        in.setModbusText(Table::Holding, row("FIRMWARE").modbusRegister, "2.14", 6);
    else
        in.setKelvo(0, row("FIRMWARE").kelvoRegister, rtASCIIZ, QByteArray("2.14"));
    // The first unit serves a large steriliser, the second a small one.
    setPelgor(in, "DEVICECODE", typeCode == TprPelgor::kPelgor1 ? 80 : 84);
    auto clock = std::make_shared<Clock>();
    clock->setTo = start;
    clock->setAtMs = platform::clock().nowMs();
    showClock(in, *clock);
    in.onRequest = [clock](Instrument& instrument, const QByteArray&) { showClock(instrument, *clock); };
    in.onWrite = Firmware{clock, {}, std::nullopt};
    return true;
}

PelgorKnobs* pelgorKnobs(Instrument& instrument)
{
    auto* firmware = instrument.onWrite.target<Firmware>();
    return firmware ? &firmware->knobs : nullptr;
}

void registerPelgorModels()
{
    for (const int code : {TprPelgor::kPelgor1, TprPelgor::kPelgor2})
        registerModel(code, [code](Instrument& in) { populatePelgor(in, code); });
}

} // namespace sim
