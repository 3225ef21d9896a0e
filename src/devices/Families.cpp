#include "devices/Families.h"

#include "core/nodes/DeviceFactory.h"
#include "core/ui/prUnit.h"
#include "devices/brensa40x/Brensa40X.h"
#include "devices/converters/Converters.h"
#include "devices/meters/Meters.h"
#include "devices/quarda/QuardaFamily.h"

void registerFamilies()
{
    DeviceFactory& factory = deviceFactory();
    factory.setBasePage(MakeBasePage);
    registerConverters();
    registerMeters();
    registerBrensa40X();
    registerQuarda();
}
