/*
 * Fills the device factory with one entry per converter model, joining the model's type code to a
 * function that creates the model and a function that makes its page. registerConverters() is the
 * way in: it goes through the models one by one and then registers the calibration and check
 * dialogs.
 */
#include "devices/converters/Converters.h"

#include "core/nodes/DeviceFactory.h"
#include "devices/converters/ConverterCalibration.h"
#include "devices/converters/ConverterCheck.h"
#include "devices/converters/Ossimo1Unit.h"
#include "devices/converters/Ossimo2Unit.h"
#include "devices/converters/prOssimo1.h"
#include "devices/converters/prOssimo2.h"
#include "devices/converters/prUlvan110.h"
#include "devices/converters/prUlvan111.h"
#include "devices/converters/prUlvan112.h"
#include "devices/converters/prUlvan113.h"
#include "devices/converters/prUlvan114.h"
#include "devices/converters/Ulvan110Unit.h"
#include "devices/converters/Ulvan111Unit.h"
#include "devices/converters/Ulvan112Unit.h"
#include "devices/converters/Ulvan113Unit.h"
#include "devices/converters/Ulvan114Unit.h"

namespace {

template <class Model>
void registerConverter(PageFactory page)
{
    // The key is read from the model class itself, so the registered code and the class that is
    // created cannot drift apart.
    deviceFactory().registerModel(Model::kTypeCode, {[] { return new Model; }, std::move(page), {}});
}

} // namespace

void registerConverters()
{
    registerConverter<TprOssimo1>(MakeOssimo1Page);
    registerConverter<TprOssimo2>(MakeOssimo2Page);
    registerConverter<TprUlvan110>(MakeUlvan110Page);
    registerConverter<TprUlvan111>(MakeUlvan111Page);
    registerConverter<TprUlvan112>(MakeUlvan112Page);
    registerConverter<TprUlvan113>(MakeUlvan113Page);
    registerConverter<TprUlvan114>(MakeUlvan114Page);
    convcal::registerCalibrationDialogs();
    convcheck::registerCheckDialogs();
}
