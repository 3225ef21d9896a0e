/*
 * Hands the module base the four-channel map and both key lists.
 */
#include "devices/discrete/prBrensa420.h"

using namespace discrete;

TprBrensa420::TprBrensa420(QObject* owner)
    : TprIoModule(map::kBrensa420, map::kIdNames, {map::kBrensa420Keys, map::kBrensa420Keys17}, kTypeCode, owner)
{
}
