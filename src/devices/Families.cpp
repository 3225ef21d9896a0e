/*
 * Sets the device factory's base page maker, then has each instrument family register itself
 * through its own namespace's function, one after another in a fixed order.
 */
#include "devices/Families.h"

#include "core/nodes/DeviceFactory.h"
#include "core/page/prUnit.h"
#include "devices/brensa/BrensaRegistration.h"
#include "devices/brensa44x/Brensa44XRegistration.h"
#include "devices/brensa45x/Brensa45XRegistration.h"
#include "devices/converters/ConvertersRegistration.h"
#include "devices/discrete/DiscreteRegistration.h"
#include "devices/freqpower/FreqPowerRegistration.h"
#include "devices/iomodules/IoModulesRegistration.h"
#include "devices/meters/MetersRegistration.h"
#include "devices/netmeters/NetMetersRegistration.h"
#include "devices/pelgor/PelgorRegistration.h"
#include "devices/quarda/QuardaRegistration.h"
#include "devices/regulators/RegulatorsRegistration.h"
#include "devices/ulvan20x/Ulvan20XRegistration.h"
#include "logger/LoggerRegistration.h"

// A new family needs both its registration header above and a call here.
void registerFamilies()
{
    // Bound by reference, so the base page is set on the factory object itself and not on a copy.
    DeviceFactory& factory = deviceFactory();
    factory.setBasePage(MakeBasePage);
    // The family functions share one name and take no arguments, so the namespace alone picks the
    // family.
    converters::registerFamily();
    meters::registerFamily();
    brensa::registerFamily();
    quarda::registerFamily();
    regulators::registerFamily();
    discrete::registerFamily();
    netmeters::registerFamily();
    freqpower::registerFamily();
    ulvan20x::registerFamily();
    iomodules::registerFamily();
    pelgor::registerFamily();
    brensa45x::registerFamily();
    brensa44x::registerFamily();
    logger::registerFamily();
}
