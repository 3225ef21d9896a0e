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
        MakeUlvan200Page, {{kUlvan200.calibration, MakeUlvan200Calibration}, {kUlvan200.check, MakeUlvan200Check}},
        TprUlvan20X::kUlvan200);
    registration::addModel<TprUlvan20X>(
        MakeUlvan201Page, {{kUlvan201.calibration, MakeUlvan201Calibration}, {kUlvan201.check, MakeUlvan201Check}},
        TprUlvan20X::kUlvan201);
    registration::addModel<TprUlvan20X>(
        MakeUlvan202Page, {{kUlvan202.calibration, MakeUlvan202Calibration}, {kUlvan202.check, MakeUlvan202Check}},
        TprUlvan20X::kUlvan202);
    registration::addModel<TprUlvan20X>(
        MakeUlvan203Page, {{kUlvan203.calibration, MakeUlvan203Calibration}, {kUlvan203.check, MakeUlvan203Check}},
        TprUlvan20X::kUlvan203);
}

} // namespace ulvan20x
