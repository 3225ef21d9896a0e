#include "devices/ulvan20x/Ulvan20XRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/ulvan20x/Ulvan200Unit.h"
#include "devices/ulvan20x/Ulvan202Unit.h"
#include "devices/ulvan20x/Ulvan20XDialogs.h"
#include "devices/ulvan20x/prUlvan20X.h"

namespace ulvan20x {

void registerFamily()
{
    // One protocol class for the four models; the page tells them apart and
    // opens its model's dialogs by their names.
    registration::addModel<TprUlvan20X>(
        MakeUlvan200Page, {{kUlvan200Calibration, MakeUlvan200Calibration}, {kUlvan200Check, MakeUlvan200Check}},
        TprUlvan20X::kUlvan200);
    registration::addModel<TprUlvan20X>(
        MakeUlvan201Page, {{kUlvan201Calibration, MakeUlvan201Calibration}, {kUlvan201Check, MakeUlvan201Check}},
        TprUlvan20X::kUlvan201);
    registration::addModel<TprUlvan20X>(
        MakeUlvan202Page, {{kUlvan202Calibration, MakeUlvan202Calibration}, {kUlvan202Check, MakeUlvan202Check}},
        TprUlvan20X::kUlvan202);
    registration::addModel<TprUlvan20X>(
        MakeUlvan203Page, {{kUlvan203Calibration, MakeUlvan203Calibration}, {kUlvan203Check, MakeUlvan203Check}},
        TprUlvan20X::kUlvan203);
}

} // namespace ulvan20x
