/*
 * Builds calibration points for RMS inputs from a table of spots. AddRmsInputPoints walks the
 * spots and has RmsInputPoint make each point from two step lists, one that switches the input and
 * one that takes the point, together with RmsPrompt's text. The spot's voltage flag selects the
 * measure type, range register, enable value and unit, so it must agree with the spot's range code
 * and command.
 */
#include "kits/converter/RmsPoints.h"

#include "core/registers/NumberText.h"

namespace {

// Between the set-up writes of a point.
constexpr int kSetUpMs = 100;
// The zero of the voltage input settles longer.
constexpr int kVoltageZeroMs = 200;
// Between the enable value, the command and its end in a take.
constexpr int kTakeStepMs = 1000;

} // namespace

QString calib::RmsPrompt(const RmsInputSpot& spot)
{
    const QString what =
        spot.voltage ? QStringLiteral("калибровочное напряжение ") : QStringLiteral("калибровочный ток ");
    return QStringLiteral("Установите ") + what + numtext::fixed(spot.reference, 1)
           + (spot.voltage ? QStringLiteral(" В") : QStringLiteral(" А")) + QStringLiteral("\r\nи нажмите OK");
}

calib::Point calib::RmsInputPoint(const RmsInputSpot& spot, const RmsInputs& inputs, const Flag& cale)
{
    Steps choice{Put("MEASURETYPE", spot.voltage ? inputs.voltageMeasure : inputs.currentMeasure).then(kSetUpMs),
                 Put(spot.voltage ? inputs.voltageRange : inputs.currentRange, spot.range)};
    // With an edit, 100 ms pass after the range write before its text goes to CLBU. A voltage spot
    // without an edit waits 200 ms instead, and a current spot without one adds no wait here.
    if (spot.edit) {
        choice.push_back(Wait(kSetUpMs));
        choice.push_back(PutText("CLBU", EditText(spot.edit)).then(kSetUpMs));
    } else if (spot.voltage) {
        choice.push_back(Wait(kVoltageZeroMs));
    }
    Steps take{Enable(spot.voltage ? inputs.voltageEnable : inputs.currentEnable).then(kTakeStepMs),
               Command(spot.command).then(kTakeStepMs), Enable(0).ignoring(), FlagClear(cale)};
    return PromptedPoint(QString::fromUtf8(spot.item), spot.led, std::move(choice), RmsPrompt(spot),
                         {spot.edit, spot.accepted}, std::move(take));
}

std::vector<calib::Edit> calib::AddRmsInputPoints(Table& table, std::span<const RmsInputSpot> spots,
                                                  const RmsInputs& inputs, const Flag& cale)
{
    std::vector<Edit> edits;
    for (const RmsInputSpot& spot : spots) {
        table.points.push_back(RmsInputPoint(spot, inputs, cale));
        // A spot without an edit still adds its point, so the returned list can be shorter than
        // spots and its positions need not match theirs.
        if (spot.edit)
            edits.push_back({spot.edit, numtext::fixed(spot.reference, spot.voltage ? 1 : 3),
                             spot.voltage ? QStringLiteral("В") : QStringLiteral("А")});
    }
    return edits;
}
