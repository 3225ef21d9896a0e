#include "devices/meters/Meters.h"

#include "core/nodes/DeviceFactory.h"
#include "core/ui/ConfigFileUnit.h"
#include "core/ui/prUnit.h"
#include "devices/meters/MeterDialogs.h"
#include "devices/meters/MeterPage.h"
#include "devices/meters/prTarkel64.h"
#include "devices/meters/prTarkel6X.h"

namespace {

// Until Tarkel64 has a settings page of its own, its page is the base page
// with the configuration files, so the main menu's save and load work.
QWidget* MakeMeterPage(TprNode& node, QWidget* host)
{
    auto* page = new TprForm(node, host);
    page->UseConfigFiles(confignotice::kInterface);
    page->show();
    return page;
}

template <class Model>
void registerMeter(QWidget* (*makePage)(TprNode&, QWidget*) = MakeMeterPage)
{
    deviceFactory().registerModel(Model::kTypeCode, {[] { return new Model; }, makePage, {}});
}

} // namespace

void registerMeters()
{
    registerMeter<TprTarkel60>(MakeTarkel60Page);
    registerMeter<TprTarkel61>(MakeTarkel61Page);
    registerMeter<TprTarkel62>(MakeTarkel62Page);
    registerMeter<TprTarkel63C>(MakeTarkel63CPage);
    registerMeter<TprTarkel64>();
    registerMeterCalibrationDialogs();
    registerTarkel64CalibrationDialog();
    registerMeterCheckDialogs();
}
