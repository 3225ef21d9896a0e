/*
 * Ties each model to its register map, identity names and parameter lists. The first two pass a
 * second list for revision 17; the last passes an empty one and limits parsed self-return times to
 * 65535 seconds.
 */
#include "devices/discrete/prDiscrete.h"

#include "core/registers/TimeText.h"

using namespace discrete;

TprBrensa420::TprBrensa420(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames, {map::kBrensa420Keys, map::kBrensa420Keys17}, kTypeCode, owner)
{
}

TprBrensa421::TprBrensa421(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames, {map::kBrensa421Keys, map::kBrensa421Keys17}, kTypeCode, owner)
{
}

TprBrensa422::TprBrensa422(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames422, {map::kBrensa422Keys, {}}, kTypeCode, owner)
{
}

bool TprBrensa422::ParseSRTime(const QString& text, int& seconds)
{
    return timetext::ParseSeconds(text, seconds, kLongestSRTime);
}
