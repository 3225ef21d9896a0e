/*
 * Reuses kIdNames430, while the map, keys and type code are its own.
 */
#include "devices/iomodules/prBrensa432.h"

using namespace iomodules;

TprBrensa432::TprBrensa432(QObject* owner)
    : TprIoModule(map::kBrensa432, map::kIdNames430, {map::kBrensa432Keys, {}}, kTypeCode, owner)
{
}
