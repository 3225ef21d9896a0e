/*
 * Differs from the Brensa-433 constructor only in map, keys and code.
 */
#include "devices/iomodules/prBrensa434.h"

using namespace iomodules;

TprBrensa434::TprBrensa434(QObject* owner)
    : TprIoModule(map::kBrensa434, map::kIdNames430, {map::kBrensa434Keys, {}}, kTypeCode, owner)
{
}
