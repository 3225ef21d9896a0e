/*
 * Builds the Tarkel64 protocol model from its register map and parameter names.
 */
#include "devices/meters/prTarkel64.h"

using namespace meters;

TprTarkel64::TprTarkel64(QObject* owner)
    : TprModel({map::kTarkel64Map, kMeterWritePauseMs, true, map::kIdNames, map::kTarkel64Params}, owner)
{
}
