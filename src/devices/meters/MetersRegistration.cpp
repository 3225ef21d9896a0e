/*
 * Ties each meter class to the maker of its page and to its two dialogs, each given as a form
 * class name paired with the function that builds it. A name paired with the wrong maker would
 * still compile.
 */
#include "devices/meters/MetersRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/meters/MetersCalibration.h"
#include "devices/meters/MetersCheck.h"
#include "devices/meters/MetersDialogs.h"
#include "devices/meters/Tarkel64Unit.h"
#include "devices/meters/Tarkel6XUnit.h"
#include "devices/meters/prTarkel6X.h"

namespace meters {

// The constants used here are the form name pairs of namespace meters; the register tables in
// meters::map bear the same names.
void registerFamily()
{
    using registration::addModel;
    addModel<TprTarkel60>(MakeTarkel60Page,
                          {{kTarkel60.calibration, MakeTarkel60Calibration}, {kTarkel60.check, MakeTarkel60Check}});
    addModel<TprTarkel61>(MakeTarkel61Page,
                          {{kTarkel61.calibration, MakeTarkel61Calibration}, {kTarkel61.check, MakeTarkel61Check}});
    addModel<TprTarkel62>(MakeTarkel62Page,
                          {{kTarkel62.calibration, MakeTarkel62Calibration}, {kTarkel62.check, MakeTarkel62Check}});
    addModel<TprTarkel63C>(MakeTarkel63CPage, {{kTarkel63C.calibration, MakeTarkel63CCalibration},
                                               {kTarkel63C.check, MakeTarkel63CCheck}});
    // Follows the same pattern, although its calibration dialog is built from a polled table.
    addModel<TprTarkel64>(MakeTarkel64Page,
                          {{kTarkel64.calibration, MakeTarkel64Calibration}, {kTarkel64.check, MakeTarkel64Check}});
}

} // namespace meters
