/*
 * Registers the model class TprBrensa45X together with the factory of its page and four dialog
 * factories: a calibration and a check for each of kBrensa450 and kBrensa451, keyed by the names
 * those two constants hold.
 */
#include "devices/brensa45x/Brensa45XRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/brensa45x/Brensa45XDialogs.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"

namespace brensa45x {

void registerFamily()
{
    registration::addModel<TprBrensa45X>(MakeBrensa45XPage, {{kBrensa450.calibration, MakeBrensa450Calibration},
                                                             {kBrensa451.calibration, MakeBrensa451Calibration},
                                                             {kBrensa450.check, MakeBrensa450Check},
                                                             {kBrensa451.check, MakeBrensa451Check}});
}

} // namespace brensa45x
