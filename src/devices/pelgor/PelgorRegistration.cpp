#include "devices/pelgor/PelgorRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/pelgor/Pelgor1Unit.h"
#include "devices/pelgor/Pelgor2Unit.h"
#include "devices/pelgor/PelgorDialogs.h"
#include "devices/pelgor/prPelgor.h"

namespace pelgor {

void registerFamily()
{
    // One protocol class for both units; the page tells them apart and
    // opens its own unit's dialogs by name.
    registration::addModel<TprPelgor>(
        MakePelgor1Page, {{kPelgor1Calibration, MakePelgor1Calibration}, {kPelgor1Check, MakePelgor1Check}},
        TprPelgor::kPelgor1);
    registration::addModel<TprPelgor>(
        MakePelgor2Page, {{kPelgor2Calibration, MakePelgor2Calibration}, {kPelgor2Check, MakePelgor2Check}},
        TprPelgor::kPelgor2);
}

} // namespace pelgor
