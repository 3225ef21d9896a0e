/*
 * Constructs the nine module nodes by passing a register map, identification names, a pair of key
 * lists and a type code to their common base. The constructors hold no logic of their own, so the
 * models differ only in this data.
 */
#include "devices/iomodules/prIoModules.h"

using namespace iomodules;

// Registers() runs before the base is constructed, so it must stay static. Only this model fills
// the second key list.
TprBrensa410::TprBrensa410(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames410, {map::kBrensa410Keys, map::kBrensa410Keys17}, kTypeCode, owner)
{
}

TprBrensa411::TprBrensa411(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames411, {map::kBrensa411Keys, {}}, kTypeCode, owner)
{
}

TprBrensa412::TprBrensa412(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames412, {map::kBrensa412Keys, {}}, kTypeCode, owner)
{
}

// One list whatever the firmware.
TprBrensa413::TprBrensa413(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames413, {map::kBrensa413Keys, {}}, kTypeCode, owner)
{
}

TprBrensa430::TprBrensa430(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames430, {map::kBrensa430Keys, {}}, kTypeCode, owner)
{
}

// The mains modules share kIdNames430, so changing that table affects all five.
TprBrensa431::TprBrensa431(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames430, {map::kBrensa431Keys, {}}, kTypeCode, owner)
{
}

TprBrensa432::TprBrensa432(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames430, {map::kBrensa432Keys, {}}, kTypeCode, owner)
{
}

TprBrensa433::TprBrensa433(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames430, {map::kBrensa433Keys, {}}, kTypeCode, owner)
{
}

TprBrensa434::TprBrensa434(QObject* owner)
    : TprModelOf(Registers(), map::kIdNames430, {map::kBrensa434Keys, {}}, kTypeCode, owner)
{
}
