/*
 * Adds each variant of the family to the device factory under its type code, with its page and the
 * makers of its two dialogs.
 */
#include "devices/brensa/BrensaRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/BrensaCalibration.h"
#include "devices/brensa/BrensaCheck.h"
#include "devices/brensa/prBrensa40X.h"

namespace brensa {

// The dialog makers capture the variant by reference, which names the table's own element and not
// a loop copy, so the table must outlive the registration.
void registerFamily()
{
    // One protocol class for the three models; the page tells them apart.
    for (const TBrensaVariant& variant : BrensaVariants())
        registration::addModel<TprBrensa40X>(
            variant.makePage,
            {{variant.dialogs.calibration,
              [&variant](const dialogs::Context& page) { return MakeCalibration(page, variant); }},
             {variant.dialogs.check, [&variant](const dialogs::Context& page) { return MakeCheck(page, variant); }}},
            variant.typeCode);
}

} // namespace brensa
