#include "devices/netmeters/NetMetersRegistration.h"

#include "core/ui/ModelRegistration.h"
#include "devices/netmeters/NetMetersCalibration.h"
#include "devices/netmeters/NetMetersCheck.h"
#include "devices/netmeters/Ulvan181Unit.h"
#include "devices/netmeters/Ulvan191CalibrationUnit.h"
#include "devices/netmeters/Ulvan191Unit.h"
#include "devices/netmeters/prUlvan18X.h"
#include "devices/netmeters/prUlvan19X.h"

namespace netmeters {

void registerFamily()
{
    // The page picks the dialogs of the variant the meter tells; each code
    // registers those of its own variant.
    for (const int code : {TprUlvan18X::kUlvan181Alarm, TprUlvan18X::kUlvan181})
        registration::addModel<TprUlvan18X>(
            MakeUlvan181Page,
            {{"TUlvan181CalibrateForm", MakeUlvan181Calibration}, {"TUlvan181CheckForm", MakeUlvan181Check}}, code);
    for (const int code : {TprUlvan18X::kUlvan180Alarm, TprUlvan18X::kUlvan180})
        registration::addModel<TprUlvan18X>(
            MakeUlvan181Page,
            {{"TUlvan180CalibrateForm", MakeUlvan180Calibration}, {"TUlvan180CheckForm", MakeUlvan180Check}}, code);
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
