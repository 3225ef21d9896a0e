#pragma once
// Models of the simulated instruments by type code. A family's simulator
// file registers a populator that gives a fresh instrument the family's
// registers and their values; the simulator runs it for every device it is
// told to put on the bus with that type code.

#include "sim/SimInstrument.h"

#include <QByteArray>
#include <functional>
#include <span>
#include <vector>

struct RegDef;

namespace sim {

using ModelPopulator = std::function<void(Instrument&)>;

// A later registration for the same code replaces the earlier one.
void registerModel(int typeCode, ModelPopulator populate);
// False when no family has registered the code; the instrument is left as it is.
bool populateModel(Instrument& instrument, int typeCode);
// Registers every family's models; calling it again changes nothing.
void registerModels();
// The type codes registered, in ascending order.
std::vector<int> registeredModels();

// The identification the bus search reads: Modbus input register 0, Kelvo
// channel 0 register 0. Codes 201 to 207 announce themselves as 200 and
// give their own code in the second read (input register 256, channel 1
// register 0).
inline constexpr int kExtendedCode = 200;
inline constexpr std::uint16_t kSecondModbusRegister = 256;
void setTypeCode(Instrument& instrument, int typeCode);

// Sets the register of the key in the bank or at the Kelvo address the
// table gives, by the instrument's protocol; false for a key not in rows,
// and on Kelvo for a register that has no Kelvo address.
bool setByKey(Instrument& instrument, std::span<const RegDef> rows, const char* key, std::int64_t value);
// The same for a real value of a real register.
bool setRealByKey(Instrument& instrument, std::span<const RegDef> rows, const char* key, double value);

// Every register of a model's table, zero-valued, in the bank or at the
// Kelvo address the table gives; registers already there keep their values.
// Rows are the models' own table rows (key, Kelvo channel and register,
// Modbus register, string size, type, Modbus function, swap flag).
template <class Row>
void populateFromTable(Instrument& instrument, std::span<const Row> rows)
{
    for (const Row& row : rows) {
        if (instrument.protocol == Protocol::Modbus) {
            const Table bank = row.modbusFunction == 4 ? Table::Input : Table::Holding;
            if (instrument.table(bank).contains(row.modbusRegister))
                continue;
            if (row.type == rtASCIIZ) {
                if (row.stringSize > 0 && row.stringSize % 2 == 0)
                    instrument.setModbusText(bank, row.modbusRegister, QByteArray(), int(row.stringSize), row.swapped);
            } else if (row.type <= rtDOUBLE) {
                instrument.setModbus(bank, row.modbusRegister, row.type, 0);
            }
        } else {
            // Channel 0 register 0 is the type code; a row there has no Kelvo address.
            if ((row.kelvoChannel == 0 && row.kelvoRegister == 0)
                || instrument.kelvoEntry(row.kelvoChannel, row.kelvoRegister))
                continue;
            if (row.type == rtASCIIZ)
                instrument.setKelvo(row.kelvoChannel, row.kelvoRegister, rtASCIIZ, QByteArray());
            else if (row.type <= rtDOUBLE)
                instrument.setKelvo(row.kelvoChannel, row.kelvoRegister, row.type, 0);
        }
    }
}

} // namespace sim
