/*
 * Ties the Brensa-412 map, names and single key list to code 205.
 */
#include "devices/iomodules/prBrensa412.h"

using namespace iomodules;

TprBrensa412::TprBrensa412(QObject* owner)
    : TprIoModule(map::kBrensa412, map::kIdNames412, {map::kBrensa412Keys, {}}, kTypeCode, owner)
{
}
