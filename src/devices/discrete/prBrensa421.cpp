/*
 * Hands the module base the sixteen-channel map and both key lists.
 */
#include "devices/discrete/prBrensa421.h"

using namespace discrete;

TprBrensa421::TprBrensa421(QObject* owner)
    : TprIoModule(map::kBrensa421, map::kIdNames, {map::kBrensa421Keys, map::kBrensa421Keys17}, kTypeCode, owner)
{
}
