#pragma once
// The sensor types of the instruments that number them alike (0: 0…50 mV
// up to 28: РС-20), as the pages and dialogs that do not ask the instrument
// name them, a blank on each side of the dash.

#include "core/features/Sensors.h"

#include <QStringList>

#include <span>

namespace page {

// The sensors of those codes, for the instruments that spell them their own way.
std::span<const sensor::Id> PageSensorIds();

const QStringList& PageSensors();

// The input types of the instruments that number them from 0 (0 ... 50 mV)
// to 26 (РС-20), the meters and the single-channel modules: the ranges,
// whose upper bounds carry the sign given (some meters write "+50"), then
// the thermocouples and resistance thermometers.
QStringList InputTypes(const QString& sign = {});

} // namespace page
