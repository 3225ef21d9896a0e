#include "devices/ulvan20x/Ulvan20XDialogParts.h"

#include "core/registers/Globals.h"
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
