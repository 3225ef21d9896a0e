#include "devices/meters/MetersRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/meters/MetersCalibration.h"
#include "devices/meters/MetersCheck.h"
#include "devices/meters/Tarkel64Unit.h"
#include "devices/meters/Tarkel6XUnit.h"
#include "devices/meters/prTarkel64.h"
#include "devices/meters/prTarkel6X.h"

namespace meters {

void registerFamily()
{
    using registration::addModel;
    addModel<TprTarkel60>(MakeTarkel60Page, {{"TTarkel60CalibrateForm", MakeTarkel60Calibration},
                                             {"TTarkel60CheckForm", MakeTarkel60Check}});
    addModel<TprTarkel61>(MakeTarkel61Page, {{"TTarkel61CalibrateForm", MakeTarkel61Calibration},
                                             {"TTarkel61CheckForm", MakeTarkel61Check}});
    addModel<TprTarkel62>(MakeTarkel62Page, {{"TTarkel62CalibrateForm", MakeTarkel62Calibration},
                                             {"TTarkel62CheckForm", MakeTarkel62Check}});
    addModel<TprTarkel63C>(MakeTarkel63CPage, {{"TTarkel63CCalibrateForm", MakeTarkel63CCalibration},
                                               {"TTarkel63CCheckForm", MakeTarkel63CCheck}});
    addModel<TprTarkel64>(MakeTarkel64Page, {{"TTarkel64CalibrateForm", MakeTarkel64Calibration},
                                             {"TTarkel64CheckForm", MakeTarkel64Check}});
}

} // namespace meters
