/*
 * Makes the Tarkel meters known to the program: each model goes to the device factory under its
 * type code, with its page maker, and then the calibration and check dialogs are registered.
 */
#include "devices/meters/Meters.h"

#include "core/nodes/DeviceFactory.h"
#include "core/ui/ConfigFileUnit.h"
#include "core/ui/prUnit.h"
#include "devices/meters/MeterDialogs.h"
#include "devices/meters/MeterPage.h"
#include "devices/meters/Tarkel64Unit.h"
#include "devices/meters/prTarkel64.h"
#include "devices/meters/prTarkel6X.h"

namespace {

template <class Model>
void registerMeter(QWidget* (*makePage)(TprNode&, QWidget*))
{
    // The factory gets a function, not an object: each call creates a new model with no owner
    // passed.
    deviceFactory().registerModel(Model::kTypeCode, {[] { return new Model; }, makePage, {}});
}

} // namespace

void registerMeters()
{
    registerMeter<TprTarkel60>(MakeTarkel60Page);
    registerMeter<TprTarkel61>(MakeTarkel61Page);
    registerMeter<TprTarkel62>(MakeTarkel62Page);
    registerMeter<TprTarkel63C>(MakeTarkel63CPage);
    registerMeter<TprTarkel64>(MakeTarkel64Page);
    registerMeterCalibrationDialogs();
    registerTarkel64CalibrationDialog();
    registerMeterCheckDialogs();
}
