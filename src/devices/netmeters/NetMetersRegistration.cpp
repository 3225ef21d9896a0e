#include "devices/netmeters/NetMetersRegistration.h"

#include "core/ui/ModelRegistration.h"
#include "devices/netmeters/Ulvan181Unit.h"
#include "devices/netmeters/Ulvan191CalibrationUnit.h"
#include "devices/netmeters/Ulvan191Unit.h"
#include "devices/netmeters/prUlvan18X.h"
#include "devices/netmeters/prUlvan19X.h"

namespace netmeters {

void registerFamily()
{
    for (const int code : TprUlvan18X::kTypeCodes)
        registration::addModel<TprUlvan18X>(MakeUlvan181Page, {}, code);
    for (const int code : TprUlvan19X::kTypeCodes) {
        if (TprUlvan19X::TwoOutputs(code))
            registration::addModel<TprUlvan19X>(MakeUlvan191Page, {{"TUlvan191CalibrateForm", MakeUlvan191Calibration}},
                                                code);
        else
            registration::addModel<TprUlvan19X>(MakeUlvan191Page, {{"TUlvan190CalibrateForm", MakeUlvan190Calibration}},
                                                code);
    }
}

} // namespace netmeters
