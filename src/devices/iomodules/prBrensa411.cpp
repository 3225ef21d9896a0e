/*
 * Passes the common node one key list and leaves the second empty.
 */
#include "devices/iomodules/prBrensa411.h"

using namespace iomodules;

TprBrensa411::TprBrensa411(QObject* owner)
    : TprIoModule(map::kBrensa411, map::kIdNames411, {map::kBrensa411Keys, {}}, kTypeCode, owner)
{
}
