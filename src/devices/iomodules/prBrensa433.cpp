/*
 * Joins the Brensa-433 map and keys to the shared kIdNames430, code 57.
 */
#include "devices/iomodules/prBrensa433.h"

using namespace iomodules;

TprBrensa433::TprBrensa433(QObject* owner)
    : TprIoModule(map::kBrensa433, map::kIdNames430, {map::kBrensa433Keys, {}}, kTypeCode, owner)
{
}
