// Metrological adjustment of the Ulvan-114 position converter: the output,
// and the start and end positions the instrument takes as they stand.

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace calib;
using namespace converters;

namespace {

// Starts from an empty table, unlike the Ulvan-113's, so whatever is not set here keeps the
// defaults of Table.
Table Ulvan114Table()
{
    Table s;
    s.formClass = QString::fromLatin1(kUlvan114.calibration);
    s.caption = QStringLiteral("Метрологическая настройка Ulvan-114");
    // The two position points have no set-up steps, no edit and a zero range, because the operator
    // enters no reference for them.
    s.points = {
        Output20mA("lc20ma"),
        Output4mA("lc4mA"),
        InputPoint(QStringLiteral("Начальное положение"), "lcMin", {}, nullptr, {0, 0}, chosen::kInputEnable,
                   kCmdTakeStart),
        InputPoint(QStringLiteral("Конечное положение"), "lcMax", {}, nullptr, {0, 0}, chosen::kInputEnable,
                   kCmdTakeEnd),
    };
    s.groups = {InputGroup()};
    // A reading finds its display by control name, so the names in this list and in the readings
    // must match.
    s.displays = {{"edLocalPos", QStringLiteral("Измеренное положение, %:")},
                  {"edAbsPos", QStringLiteral("Абсолютное положение, %:")},
                  {"edOutputC", QStringLiteral("Расчетный ток, мА:")}};
    // The absolute position does not depend on the taught limits.
    s.readings = {
        {"LOCALPOS", "edLocalPos", 2, {{{0, rsSensorBreak}, {1, rsUpperLimit}, {2, rsLowerLimit}, {5, rsLimitError}}}},
        {"ABSPOS", "edAbsPos", 2, {{{0, rsSensorBreak}, {5, rsLimitError}}}},
        {"IOUT", "edOutputC", 3}};
    // The opening step writes a zero shift, so the positions are taken unshifted. SHIFTOFPOS is on
    // the saved list because of that write: a user's shift of 5 would otherwise stay at 0 after
    // the adjustment.
    s.saved = {"DEVICEFUNCTION", "SHIFTOFPOS"};
    s.moments.opening = {PlainOutput(), Put("SHIFTOFPOS", 0)};
    s.trim->stepRange = {0, 75};
    s.addition = AdditionOf({.entriesEnd = BracketEnd::CursorThenLower});
    return s;
}

} // namespace

QDialog* converters::MakeUlvan114Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, Ulvan114Table());
}
