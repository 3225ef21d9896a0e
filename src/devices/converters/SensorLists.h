#pragma once
// The sensor types of the temperature converters as their pages and check
// dialogs list them; the item's position is the SENSORTYPE value.

#include <QStringList>

namespace converters {

// Resistance and resistance thermometers ("1: Сопротивление" ...).
QStringList ResistanceSensors();

// Voltage and thermocouples. The pages number their items and the check
// dialogs do not; some lists write the third tungsten-rhenium type without
// the dash.
QStringList ThermocoupleSensors(bool numbered, bool dashedA3);

// The sensor wiring schemes of the resistance converters, in the order of
// the values of their two wiring bits.
QStringList WiringSchemes();

} // namespace converters
