/*
 * Pairs its own map and keys with the Brensa-430's identification names.
 */
#include "devices/iomodules/prBrensa431.h"

using namespace iomodules;

TprBrensa431::TprBrensa431(QObject* owner)
    : TprIoModule(map::kBrensa431, map::kIdNames430, {map::kBrensa431Keys, {}}, kTypeCode, owner)
{
}
