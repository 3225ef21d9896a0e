#include "devices/ulvan20x/Ulvan20XRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/ulvan20x/Ulvan200Unit.h"
#include "devices/ulvan20x/Ulvan202Unit.h"
#include "devices/ulvan20x/prUlvan20X.h"

namespace ulvan20x {

void registerFamily()
{
    // One protocol class for the four models; the page tells them apart.
    // Their calibration and check dialogs are not built yet: the pages'
    // buttons name them, and the registry says so.
    registration::addModel<TprUlvan20X>(MakeUlvan200Page, {}, TprUlvan20X::kUlvan200);
    registration::addModel<TprUlvan20X>(MakeUlvan201Page, {}, TprUlvan20X::kUlvan201);
    registration::addModel<TprUlvan20X>(MakeUlvan202Page, {}, TprUlvan20X::kUlvan202);
    registration::addModel<TprUlvan20X>(MakeUlvan203Page, {}, TprUlvan20X::kUlvan203);
}

} // namespace ulvan20x
