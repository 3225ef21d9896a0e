#include "devices/Families.h"

#include "core/nodes/DeviceFactory.h"
#include "core/ui/prUnit.h"
#include "devices/converters/Converters.h"
#include "devices/meters/Meters.h"
#include "logger/Logger.h"

void registerFamilies()
{
    DeviceFactory& factory = deviceFactory();
    factory.setBasePage(MakeBasePage);
    registerConverters();
    registerMeters();
    registerLogger();
}
