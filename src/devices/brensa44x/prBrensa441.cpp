/*
 * Builds the model from its register map, id names and parameter keys.
 */
#include "devices/brensa44x/prBrensa441.h"

using namespace brensa44x;

TprBrensa441::TprBrensa441(QObject* owner)
    : TprModel({map::kBrensa441, kWritePauseMs, true, map::kIdNames, map::kBrensa441Params}, owner)
{
}
