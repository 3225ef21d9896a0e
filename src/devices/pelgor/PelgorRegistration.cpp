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
        MakePelgor1Page, {{kPelgor1.calibration, MakePelgor1Calibration}, {kPelgor1.check, MakePelgor1Check}},
        TprPelgor::kPelgor1);
    registration::addModel<TprPelgor>(
        MakePelgor2Page, {{kPelgor2.calibration, MakePelgor2Calibration}, {kPelgor2.check, MakePelgor2Check}},
        TprPelgor::kPelgor2);
}

} // namespace pelgor
