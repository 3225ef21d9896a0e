#include "devices/pelgor/PelgorRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/pelgor/Pelgor1Unit.h"
#include "devices/pelgor/Pelgor2Unit.h"
#include "devices/pelgor/prPelgor.h"

namespace pelgor {

void registerFamily()
{
    // One protocol class for both units; the page tells them apart. Their
    // calibration and check dialogs are not built yet: the pages' buttons
    // name them, and the registry says so.
    registration::addModel<TprPelgor>(MakePelgor1Page, {}, TprPelgor::kPelgor1);
    registration::addModel<TprPelgor>(MakePelgor2Page, {}, TprPelgor::kPelgor2);
}

} // namespace pelgor
