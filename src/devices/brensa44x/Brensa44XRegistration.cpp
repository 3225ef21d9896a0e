/*
 * Ties each model class to the function that makes its page and to its calibration and check
 * dialogs. Each dialog is registered under a name from its model's own record, paired with the
 * function that makes it.
 */
#include "devices/brensa44x/Brensa44XRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/brensa44x/Brensa440Unit.h"
#include "devices/brensa44x/Brensa441Unit.h"
#include "devices/brensa44x/Brensa44XDialogs.h"
#include "devices/brensa44x/prBrensa44X.h"

namespace brensa44x {

void registerFamily()
{
    registration::addModel<TprBrensa440>(MakeBrensa440Page, {{kBrensa440.calibration, MakeBrensa440Calibration},
                                                             {kBrensa440.check, MakeBrensa440Check}});
    registration::addModel<TprBrensa441>(MakeBrensa441Page, {{kBrensa441.calibration, MakeBrensa441Calibration},
                                                             {kBrensa441.check, MakeBrensa441Check}});
}

} // namespace brensa44x
