#include "devices/iomodules/IoModulesRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/iomodules/Brensa410Unit.h"
#include "devices/iomodules/Brensa430Unit.h"
#include "devices/iomodules/IoModulesDialogs.h"
#include "devices/iomodules/prBrensa410.h"
#include "devices/iomodules/prBrensa430.h"
#include "devices/iomodules/prBrensa431.h"
#include "devices/iomodules/prBrensa432.h"
#include "devices/iomodules/prBrensa433.h"
#include "devices/iomodules/prBrensa434.h"

namespace iomodules {

void registerFamily()
{
    registration::addModel<TprBrensa410>(MakeBrensa410Page, {{kBrensa410OldCalibration, MakeBrensa410OldCalibration},
                                                             {kBrensa410Calibration, MakeBrensa410Calibration},
                                                             {kBrensa410Check, MakeBrensa410Check}});
    registration::addModel<TprBrensa430>(MakeBrensa430Page);
    registration::addModel<TprBrensa431>(MakeBrensa431Page);
    registration::addModel<TprBrensa432>(MakeBrensa432Page);
    registration::addModel<TprBrensa433>(MakeBrensa433Page);
    registration::addModel<TprBrensa434>(MakeBrensa434Page);
}

} // namespace iomodules
