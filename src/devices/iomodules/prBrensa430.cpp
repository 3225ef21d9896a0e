/*
 * Supplies kIdNames430, which the Brensa-431 to -434 constructors pass as well.
 */
#include "devices/iomodules/prBrensa430.h"

using namespace iomodules;

TprBrensa430::TprBrensa430(QObject* owner)
    : TprIoModule(map::kBrensa430, map::kIdNames430, {map::kBrensa430Keys, {}}, kTypeCode, owner)
{
}
