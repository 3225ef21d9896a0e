#include "devices/meters/Meters.h"

#include "core/nodes/DeviceFactory.h"
#include "core/ui/ConfigFileUnit.h"
#include "core/ui/prUnit.h"
#include "devices/meters/MeterDialogs.h"
#include "devices/meters/prTarkel64.h"
#include "devices/meters/prTarkel6X.h"

namespace {

// Until the meters have settings pages of their own, their page is the base
// page with the configuration files, so the main menu's save and load work.
QWidget* MakeMeterPage(TprNode& node, QWidget* host)
{
    auto* page = new TprForm(node, host);
    page->UseConfigFiles(confignotice::kInterface);
    page->show();
    return page;
}

template <class Model>
void registerMeter()
{
    deviceFactory().registerModel(Model::kTypeCode, {[] { return new Model; }, MakeMeterPage, {}});
}

} // namespace

void registerMeters()
{
    registerMeter<TprTarkel60>();
    registerMeter<TprTarkel61>();
    registerMeter<TprTarkel62>();
    registerMeter<TprTarkel63C>();
    registerMeter<TprTarkel64>();
    registerMeterCalibrationDialogs();
    registerMeterCheckDialogs();
}
