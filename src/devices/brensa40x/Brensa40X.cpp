#include "devices/brensa40x/Brensa40X.h"

#include "core/nodes/DeviceFactory.h"
#include "devices/brensa40x/Brensa400Unit.h"
#include "devices/brensa40x/BrensaCalibration.h"
#include "devices/brensa40x/BrensaCheck.h"
#include "devices/brensa40x/prBrensa40X.h"

void registerBrensa40X()
{
    // One protocol class for the three models; the page tells them apart.
    for (const TBrensaVariant& variant : BrensaVariants())
        deviceFactory().registerModel(variant.typeCode, {[] { return new TprBrensa40X; }, variant.makePage, {}});
    registerBrensaCalibrationDialogs();
    brensa::registerCheckDialogs();
}
