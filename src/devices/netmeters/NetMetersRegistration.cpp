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
            MakeUlvan181Page, {{kUlvan181.calibration, MakeUlvan181Calibration}, {kUlvan181.check, MakeUlvan181Check}},
            code);
    for (const int code : {TprUlvan18X::kUlvan180Alarm, TprUlvan18X::kUlvan180})
        registration::addModel<TprUlvan18X>(
            MakeUlvan181Page, {{kUlvan180.calibration, MakeUlvan180Calibration}, {kUlvan180.check, MakeUlvan180Check}},
            code);
    // The page picks the dialogs by what the meter tells when they open (a
    // silent one gets those of the single output), so every code has all four.
    for (const int code : TprUlvan19X::kTypeCodes)
        registration::addModel<TprUlvan19X>(MakeUlvan191Page,
                                            {{kUlvan191.calibration, MakeUlvan191Calibration},
                                             {kUlvan190.calibration, MakeUlvan190Calibration},
                                             {kUlvan191.check, MakeUlvan191Check},
                                             {kUlvan190.check, MakeUlvan190Check}},
                                            code);
}

} // namespace netmeters
