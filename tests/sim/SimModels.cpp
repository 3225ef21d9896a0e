/*
 * Maps type codes to the functions that fill an instrument with a simulated model. registerModels
 * has each family enter its populators in one map shared by the whole program; populateModel then
 * looks a code up there and runs what it finds, so registration has to come first. The remaining
 * functions help populators store the type code and single values, choosing Modbus or Kelvo
 * registers by the instrument's protocol.
 */
#include "sim/SimModels.h"

#include "core/nodes/prModel.h"
#include "sim/SimBrensa40X.h"
#include "sim/SimBrensa44X.h"
#include "sim/SimBrensa45X.h"
#include "sim/SimConverters.h"
#include "sim/SimDiscrete.h"
#include "sim/SimFreqPower.h"
#include "sim/SimHavro.h"
#include "sim/SimIoModules.h"
#include "sim/SimMeters.h"
#include "sim/SimNetMeters.h"
#include "sim/SimPelgor.h"
#include "sim/SimQuarda.h"
#include "sim/SimRegulators.h"
#include "sim/SimSynthetic.h"
#include "sim/SimTarkel80.h"
#include "sim/SimUlvan20X.h"

#include <map>
#include <string_view>

namespace sim {

namespace {

// Built on the first call, so registering works however early it happens.
std::map<int, ModelPopulator>& models()
{
    static std::map<int, ModelPopulator> registry;
    return registry;
}

} // namespace

// A second registration for the same code replaces the first.
void registerModel(int typeCode, ModelPopulator populate) { models()[typeCode] = std::move(populate); }

bool populateModel(Instrument& instrument, int typeCode)
{
    const auto it = models().find(typeCode);
    // An empty populator counts as no model, and the instrument is left untouched.
    if (it == models().end() || !it->second)
        return false;
    // Models that tell their code by registers of their own still know it.
    instrument.typeCode = typeCode;
    it->second(instrument);
    return true;
}

// The codes come out in ascending order, as the map keeps them.
std::vector<int> registeredModels()
{
    std::vector<int> codes;
    for (const auto& [code, populate] : models())
        if (populate)
            codes.push_back(code);
    return codes;
}

void registerModels()
{
    // Later calls do nothing, so a populator replaced through registerModel after the first call
    // stays in place.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Each family with a simulated model adds its registration here.
    registerConverterModels();
    registerMeterModels();
    registerBrensa40XModels();
    registerQuardaModels();
    registerRegulatorModels();
    registerTarkel80Models();
    registerDiscreteModels();
    registerNetMeterModels();
    registerThreePhaseMeterModels();
    registerFreqPowerModels();
    registerUlvan20XModels();
    registerIoModuleModels();
    registerPelgorModels();
    registerBrensa45XModels();
    registerBrensa44XModels();
    registerHavroModels();
    registerSyntheticModels();
}

void setTypeCode(Instrument& instrument, int typeCode)
{
    // The seven codes above kExtendedCode are told in two steps: for kExtendedCode + 3 the first
    // register holds kExtendedCode and the second the full code. kExtendedCode itself is stored in
    // the first register only.
    const bool extended = typeCode > kExtendedCode && typeCode <= kExtendedCode + 7;
    const int first = extended ? kExtendedCode : typeCode;
    instrument.typeCode = typeCode;
    if (instrument.protocol == Protocol::Modbus) {
        instrument.setModbus(Table::Input, 0, rtUINT, first);
        if (extended)
            instrument.setModbus(Table::Input, kSecondModbusRegister, rtUINT, typeCode);
    } else {
        // One data byte: the search's request waits for exactly that much.
        instrument.setKelvo(0, 0, rtUBYTE, first);
        if (extended)
            instrument.setKelvo(1, 0, rtUBYTE, typeCode);
    }
}

// Sets the first row with this key and ignores later ones. The result is false when no row has the
// key, or when the instrument speaks Kelvo and the row has no Kelvo register; nothing is stored
// then.
bool setByKey(Instrument& instrument, std::span<const RegDef> rows, const char* key, std::int64_t value)
{
    for (const RegDef& r : rows) {
        if (std::string_view(r.key) != key)
            continue;
        if (instrument.protocol == Protocol::Modbus)
            instrument.setModbus(r.modbusFunction == 4 ? Table::Input : Table::Holding, r.modbusRegister, r.type,
                                 value);
        else if (!r.noKelvo)
            instrument.setKelvo(r.kelvoChannel, r.kelvoRegister, r.type, value);
        else
            return false;
        return true;
    }
    return false;
}

// Follows the same rules as setByKey but hands the value on as a double: 23.5 keeps its fraction,
// where setByKey's integer parameter would cut it to 23.
bool setRealByKey(Instrument& instrument, std::span<const RegDef> rows, const char* key, double value)
{
    for (const RegDef& r : rows) {
        if (std::string_view(r.key) != key)
            continue;
        if (instrument.protocol == Protocol::Modbus)
            instrument.setModbus(r.modbusFunction == 4 ? Table::Input : Table::Holding, r.modbusRegister, r.type,
                                 value);
        else if (!r.noKelvo)
            instrument.setKelvo(r.kelvoChannel, r.kelvoRegister, r.type, value);
        else
            return false;
        return true;
    }
    return false;
}

} // namespace sim
