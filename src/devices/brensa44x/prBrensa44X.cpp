/*
 * Each constructor passes its class's own Registers() and parameter list; the write pause and id
 * names are shared.
 */
#include "devices/brensa44x/prBrensa44X.h"

using namespace brensa44x;

TprBrensa440::TprBrensa440(QObject* owner)
    : TprModelOf({Registers(), kWritePauseMs, true, map::kIdNames, map::kBrensa440Params}, owner)
{
}

TprBrensa441::TprBrensa441(QObject* owner)
    : TprModelOf({Registers(), kWritePauseMs, true, map::kIdNames, map::kBrensa441Params}, owner)
{
}
