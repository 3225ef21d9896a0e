/*
 * Gives the module base a map with an empty revision-17 list, and caps self-return times at one
 * unsigned word.
 */
#include "devices/discrete/prBrensa422.h"

#include "core/registers/TimeText.h"

using namespace discrete;

TprBrensa422::TprBrensa422(QObject* owner)
    : TprIoModule(map::kBrensa422, map::kIdNames422, {map::kBrensa422Keys, {}}, kTypeCode, owner)
{
}

bool TprBrensa422::ParseSRTime(const QString& text, int& seconds)
{
    return timetext::ParseSeconds(text, seconds, kLongestSRTime);
}
