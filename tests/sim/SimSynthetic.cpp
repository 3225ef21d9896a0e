/*
 * Builds the synthetic instrument in layers, the whole register table first and then single values
 * laid over it by key, and registers that as the model for the synthetic type code.
 */
#include "sim/SimSynthetic.h"

#include "sim/SimModels.h"
#include "synthetic/SyntheticMap.h"

namespace sim {

bool populateSynthetic(Instrument& instrument, int typeCode)
{
    if (typeCode != synthetic::kTypeCode)
        return false;
    const std::span<const RegDef> rows = synthetic::map::kMap;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, rows);
    // Repeats the address the instrument already has, so the register and the instrument agree
    // from the start.
    setByKey(instrument, rows, "DEVICEADDRESS", instrument.address);
    setByKey(instrument, rows, "DEVICEFUNCTION", 2);
    setByKey(instrument, rows, "FILTER", 1);
    setByKey(instrument, rows, "ALERTTHRESHOLD1", 75);
    setRealByKey(instrument, rows, "INPUTVALUE", 12.5);
    // An input's range: its sensor type and scale.
    setByKey(instrument, rows, "SENSORTYPE1", 3);
    setRealByKey(instrument, rows, "LBT1", -5);
    setRealByKey(instrument, rows, "HBT1", 45);
    return true;
}

void registerSyntheticModels()
{
    registerModel(synthetic::kTypeCode,
                  [](Instrument& instrument) { populateSynthetic(instrument, synthetic::kTypeCode); });
}

} // namespace sim
