#include "devices/iomodules/IoModulesRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/iomodules/Brensa410Unit.h"
#include "devices/iomodules/Brensa411Unit.h"
#include "devices/iomodules/Brensa412Unit.h"
#include "devices/iomodules/Brensa413Unit.h"
#include "devices/iomodules/Brensa430Unit.h"
#include "devices/iomodules/IoModulesDialogs.h"
#include "devices/iomodules/prIoModules.h"

namespace iomodules {

void registerFamily()
{
    registration::addModel<TprBrensa410>(MakeBrensa410Page, {{kBrensa410OldCalibration, MakeBrensa410OldCalibration},
                                                             {kBrensa410Calibration, MakeBrensa410Calibration},
                                                             {kBrensa410Check, MakeBrensa410Check}});
    registration::addModel<TprBrensa411>(
        MakeBrensa411Page, {{kBrensa411Calibration, MakeBrensa411Calibration}, {kBrensa411Check, MakeBrensa411Check}});
    registration::addModel<TprBrensa412>(
        MakeBrensa412Page, {{kBrensa412Calibration, MakeBrensa412Calibration}, {kBrensa412Check, MakeBrensa412Check}});
    registration::addModel<TprBrensa413>(
        MakeBrensa413Page, {{kBrensa413Calibration, MakeBrensa413Calibration}, {kBrensa413Check, MakeBrensa413Check}});
    registration::addModel<TprBrensa430>(MainsPage(kBrensa430Variant));
    registration::addModel<TprBrensa431>(MainsPage(kBrensa431Variant));
    registration::addModel<TprBrensa432>(MainsPage(kBrensa432Variant));
    registration::addModel<TprBrensa433>(MainsPage(kBrensa433Variant));
    registration::addModel<TprBrensa434>(MainsPage(kBrensa434Variant));
}

} // namespace iomodules
