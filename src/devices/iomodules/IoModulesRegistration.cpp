#include "devices/iomodules/IoModulesRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/iomodules/Brensa410Unit.h"
#include "devices/iomodules/prBrensa410.h"

namespace iomodules {

void registerFamily()
{
    // Its calibration and check dialogs are not built yet.
    registration::addModel<TprBrensa410>(MakeBrensa410Page);
}

} // namespace iomodules
