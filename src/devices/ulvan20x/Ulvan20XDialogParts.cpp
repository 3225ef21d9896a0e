#include "devices/ulvan20x/Ulvan20XDialogParts.h"

#include "core/dialogs/CheckTable.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/ulvan20x/Ulvan20XParts.h"
#include "devices/ulvan20x/prUlvan20X.h"

namespace ulvan20x {

page::StatusRule MeasuredStatus() { return {{{kAboveRangeBit, rsOutOfRange}, {kBelowRangeBit, rsLowerLimit}}}; }

page::StatusRule SignalStatus() { return {{{kAboveRangeBit, rsUpperLimit}, {kBelowRangeBit, rsLowerLimit}}}; }

std::vector<dlg::Live> LiveValues(int signalDecimals)
{
    return {{"INPUTT", "edTemp", 1, MeasuredStatus()},
            {"INPUTMV", "edVoltage", signalDecimals, SignalStatus()},
            {"IOUTVALUE", "edOutputC", 3}};
}

std::optional<std::pair<float, float>> ScaleOf(TprUlvan20X& node, bool thermocouple, int sensor, int range)
{
    FillRanges(node, thermocouple);
    const TprUlvan20X::RangeNames& names = thermocouple ? node.ThermocoupleRangeNames : node.RtdRangeNames;
    const TprUlvan20X::RangeLimits& limits = thermocouple ? node.ThermocoupleRangeLimits : node.RtdRangeLimits;
    const auto s = std::size_t(sensor);
    const auto r = std::size_t(range);
    if (sensor < 0 || range < 0 || s >= names.size() || s >= limits.size() || r >= names[s].size()
        || r >= limits[s].size() || names[s][r].isEmpty())
        return std::nullopt;
    return limits[s][r];
}

namespace {

// The status word as the opening found it; empty when unread.
const dlg::Value<QString> kServiceState{"serviceState"};

constexpr int kCmdCompensationOff = 21;

} // namespace

dlg::Step KeepServiceState() { return check::KeepStatusWord("DIAGNOSTICS", kServiceState); }

dlg::Step GiveServiceStateBack(bool compensation)
{
    dlg::Steps steps{check::CommandGivenBackIf(kServiceState, kNetworkControlBit, true, "CALIBRATIONENABLE",
                                               chosen::kUlvan20XServiceGuard, "CALIBRATIONCOMMAND", kCmdNetworkOn,
                                               QStringLiteral("Разрешить управление выходами по сети"))};
    if (compensation)
        steps.push_back(check::CommandGivenBackIf(
            kServiceState, kCompensationBit, false, "CALIBRATIONENABLE", chosen::kUlvan20XServiceGuard,
            "CALIBRATIONCOMMAND", kCmdCompensationOff, QStringLiteral("Отключить компенсацию термоЭДС ХС")));
    return dlg::Sequence(std::move(steps));
}

void FillRanges(TprUlvan20X& node, bool thermocouple)
{
    if (thermocouple && node.ThermocoupleRangeNames.empty())
        node.InitThermocoupleRangeNames();
    if (thermocouple && node.ThermocoupleRangeLimits.empty())
        node.InitThermocoupleRangeLimits();
    if (!thermocouple && node.RtdRangeNames.empty())
        node.InitRtdRangeNames();
    if (!thermocouple && node.RtdRangeLimits.empty())
        node.InitRtdRangeLimits();
}

} // namespace ulvan20x
