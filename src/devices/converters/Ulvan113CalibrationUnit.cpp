// Metrological adjustment of the Ulvan-113 millivolt and current converter:
// the Ulvan-112 outputs, a zero point, millivolt references and a finer
// trim step.

#include "core/registers/ChosenValues.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/Ulvan112CalibrationUnit.h"

using namespace calib;
using namespace converters;

namespace {

// Extends the table that UnifiedTable returns: the input points are appended after its own, while
// the groups and the trim step range replace whatever it holds there.
Table Ulvan113Table()
{
    Table s = UnifiedTable(kUlvan113.calibration, QStringLiteral("Ulvan-113"));
    s.points.push_back(InputPoint(QStringLiteral("0 В"), "lc0VIn", UnifiedInput(kVoltageInput, 0), nullptr, {0, 0},
                                  chosen::kInputEnable, cmd::kZero));
    // Each reference is entered in an edit known by its name, so every name given to these points
    // must also stand in the group below. The limits lie ten percent either side of the nominal:
    // 100 gives 90 to 110, and 5 gives 4.5 to 5.5.
    s.points.push_back(
        UnifiedReference(QStringLiteral("100 мВ"), "lc100mVIn", kVoltageInput, 0, "edCLBU100mVIn", {90, 110}));
    s.points.push_back(
        UnifiedReference(QStringLiteral("1000 мВ"), "lc1VIn", kVoltageInput, 2, "edCLBU1VIn", {900, 1100}));
    s.points.push_back(
        UnifiedReference(QStringLiteral("5 мА"), "lc5mAIn", kCurrentInput, 0, "edCLBU5ma", {4.5f, 5.5f}));
    s.points.push_back(UnifiedReference(QStringLiteral("20 мА"), "lc20mAIn", kCurrentInput, 1, "edCLBU20ma", {18, 22}));
    const QString millivolt = QStringLiteral("мВ");
    const QString milliampere = QStringLiteral("мА");
    // The second argument is the number of decimals: one for millivolts, three for milliamperes.
    s.groups = {InputGroup({{"edCLBU100mVIn", Reference(100, 1), millivolt},
                            {"edCLBU1VIn", Reference(1000, 1), millivolt},
                            {"edCLBU5ma", Reference(5, 3), milliampere},
                            {"edCLBU20ma", Reference(20, 3), milliampere}})};
    // The arrow needs a trim already in the table, so this must follow UnifiedTable.
    s.trim->stepRange = {0.1f, 10};
    return s;
}

} // namespace

QDialog* converters::MakeUlvan113Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, Ulvan113Table());
}
