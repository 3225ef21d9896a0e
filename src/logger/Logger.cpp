/*
 * Ties the logger's type code to the makers of its model and page.
 */
#include "logger/Logger.h"

#include "core/nodes/DeviceFactory.h"
#include "logger/HavroUnit.h"
#include "logger/prHavro.h"

void registerLogger()
{
    deviceFactory().registerModel(TprHavro::kTypeCode, {[] { return new TprHavro; }, MakeHavroPage, {}});
}
