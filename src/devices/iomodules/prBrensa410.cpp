/*
 * Gives the common node two key lists, the second for revision 17.
 */
#include "devices/iomodules/prBrensa410.h"

using namespace iomodules;

TprBrensa410::TprBrensa410(QObject* owner)
    : TprIoModule(map::kBrensa410, map::kIdNames410, {map::kBrensa410Keys, map::kBrensa410Keys17}, kTypeCode, owner)
{
}
