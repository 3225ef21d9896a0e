#include "devices/meters/MetersRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/meters/MetersCalibration.h"
#include "devices/meters/MetersCheck.h"
#include "devices/meters/MetersDialogs.h"
#include "devices/meters/Tarkel64Unit.h"
#include "devices/meters/Tarkel6XUnit.h"
#include "devices/meters/prTarkel6X.h"

namespace meters {

void registerFamily()
{
    using registration::addModel;
    addModel<TprTarkel60>(MakeTarkel60Page,
                          {{kTarkel60Calibration, MakeTarkel60Calibration}, {kTarkel60Check, MakeTarkel60Check}});
    addModel<TprTarkel61>(MakeTarkel61Page,
                          {{kTarkel61Calibration, MakeTarkel61Calibration}, {kTarkel61Check, MakeTarkel61Check}});
    addModel<TprTarkel62>(MakeTarkel62Page,
                          {{kTarkel62Calibration, MakeTarkel62Calibration}, {kTarkel62Check, MakeTarkel62Check}});
    addModel<TprTarkel63C>(MakeTarkel63CPage,
                           {{kTarkel63CCalibration, MakeTarkel63CCalibration}, {kTarkel63CCheck, MakeTarkel63CCheck}});
    addModel<TprTarkel64>(MakeTarkel64Page,
                          {{kTarkel64Calibration, MakeTarkel64Calibration}, {kTarkel64Check, MakeTarkel64Check}});
}

} // namespace meters
