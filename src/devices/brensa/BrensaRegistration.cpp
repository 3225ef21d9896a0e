#include "devices/brensa/BrensaRegistration.h"

#include "core/ui/ModelRegistration.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/BrensaCalibration.h"
#include "devices/brensa/BrensaCheck.h"
#include "devices/brensa/prBrensa40X.h"

namespace brensa {

void registerFamily()
{
    // One protocol class for the three models; the page tells them apart.
    for (const TBrensaVariant& variant : BrensaVariants())
        registration::addModel<TprBrensa40X>(
            variant.makePage,
            {{variant.calibrateDialog, [&variant](TprModel& node) { return MakeCalibration(node, variant); }},
             {variant.checkDialog, [&variant](TprModel& node) { return MakeCheck(node, variant); }}},
            variant.typeCode);
}

} // namespace brensa
