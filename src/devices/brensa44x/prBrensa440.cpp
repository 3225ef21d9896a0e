/*
 * Builds the model from its register map, id names and parameter keys.
 */
#include "devices/brensa44x/prBrensa440.h"

using namespace brensa44x;

TprBrensa440::TprBrensa440(QObject* owner)
    : TprModel({map::kBrensa440, kWritePauseMs, true, map::kIdNames, map::kBrensa440Params}, owner)
{
}
