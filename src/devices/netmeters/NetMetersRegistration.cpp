#include "devices/netmeters/NetMetersRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/netmeters/NetMetersCalibration.h"
#include "devices/netmeters/NetMetersCheck.h"
#include "devices/netmeters/NetMetersDialogs.h"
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
            MakeUlvan181Page, {{kUlvan181Calibration, MakeUlvan181Calibration}, {kUlvan181Check, MakeUlvan181Check}},
            code);
    for (const int code : {TprUlvan18X::kUlvan180Alarm, TprUlvan18X::kUlvan180})
        registration::addModel<TprUlvan18X>(
            MakeUlvan181Page, {{kUlvan180Calibration, MakeUlvan180Calibration}, {kUlvan180Check, MakeUlvan180Check}},
            code);
    // The page picks the dialogs by what the meter tells when they open (a
    // silent one gets those of the single output), so every code has all four.
    for (const int code : TprUlvan19X::kTypeCodes)
        registration::addModel<TprUlvan19X>(MakeUlvan191Page,
                                            {{kUlvan191Calibration, MakeUlvan191Calibration},
                                             {kUlvan190Calibration, MakeUlvan190Calibration},
                                             {kUlvan191Check, MakeUlvan191Check},
                                             {kUlvan190Check, MakeUlvan190Check}},
                                            code);
}

} // namespace netmeters
