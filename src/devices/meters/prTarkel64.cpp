#include "devices/meters/prTarkel64.h"

TprTarkel64::TprTarkel64(QObject* owner)
    : TprModel({metermap::kTarkel64Map, kMeterWritePauseMs, true, metermap::kIdNames, metermap::kTarkel64Params},
               owner)
{
}
