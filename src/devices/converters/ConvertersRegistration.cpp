#include "devices/converters/ConvertersRegistration.h"

#include "core/ui/ModelRegistration.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersCheck.h"
#include "devices/converters/Ossimo1Unit.h"
#include "devices/converters/Ossimo2Unit.h"
#include "devices/converters/Ulvan110Unit.h"
#include "devices/converters/Ulvan111Unit.h"
#include "devices/converters/Ulvan112Unit.h"
#include "devices/converters/Ulvan113Unit.h"
#include "devices/converters/Ulvan114Unit.h"
#include "devices/converters/Ulvan120Unit.h"
#include "devices/converters/Ulvan121Unit.h"
#include "devices/converters/Ulvan125Unit.h"
#include "devices/converters/prOssimo1.h"
#include "devices/converters/prOssimo2.h"
#include "devices/converters/prUlvan110.h"
#include "devices/converters/prUlvan111.h"
#include "devices/converters/prUlvan112.h"
#include "devices/converters/prUlvan113.h"
#include "devices/converters/prUlvan114.h"
#include "devices/converters/prUlvan120.h"
#include "devices/converters/prUlvan121.h"
#include "devices/converters/prUlvan125.h"

namespace converters {

void registerFamily()
{
    using registration::addModel;
    addModel<TprOssimo1>(MakeOssimo1Page, {{"TOssimo1CalibrateForm", MakeOssimo1Calibration},
                                           {"TOssimo1CheckForm", MakeOssimo1Check}});
    addModel<TprOssimo2>(MakeOssimo2Page, {{"TOssimo2CalibrateForm", MakeOssimo2Calibration},
                                           {"TOssimo2CheckForm", MakeOssimo2Check}});
    addModel<TprUlvan110>(MakeUlvan110Page, {{"TUlvan110CalibrateForm", MakeUlvan110Calibration},
                                             {"TUlvan110CheckForm", MakeUlvan110Check}});
    addModel<TprUlvan111>(MakeUlvan111Page, {{"TUlvan111CalibrateForm", MakeUlvan111Calibration},
                                             {"TUlvan111CheckForm", MakeUlvan111Check}});
    addModel<TprUlvan112>(MakeUlvan112Page, {{"TUlvan112CalibrateForm", MakeUlvan112Calibration},
                                             {"TUlvan112CheckForm", MakeUlvan112Check}});
    addModel<TprUlvan113>(MakeUlvan113Page, {{"TUlvan113CalibrateForm", MakeUlvan113Calibration},
                                             {"TUlvan113CheckForm", MakeUlvan113Check}});
    addModel<TprUlvan114>(MakeUlvan114Page, {{"TUlvan114CalibrateForm", MakeUlvan114Calibration},
                                             {"TUlvan114CheckForm", MakeUlvan114Check}});
    addModel<TprUlvan120>(MakeUlvan120Page, {{"TUlvan120CalibrateForm", MakeUlvan120Calibration},
                                             {"TUlvan120CheckForm", MakeUlvan120Check}});
    addModel<TprUlvan121>(MakeUlvan121Page, {{"TUlvan121CalibrateForm", MakeUlvan121Calibration},
                                             {"TUlvan121CheckForm", MakeUlvan121Check}});
    // The seven sub-models share the type code: the instrument names its own.
    addModel<TprUlvan125>(MakeUlvan125Page, {}, TprUlvan125::kTypeCode,
                          [](TprModel& model) { return static_cast<TprUlvan125&>(model).GetModelName(); });
}

} // namespace converters
