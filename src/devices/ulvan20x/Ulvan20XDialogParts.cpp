/*
 * Turns the node's range tables and the bits of DIAGNOSTICS into the pieces the dialogs are built
 * from: live readings, scale limits, switchable states and worded ranges. The tables belong to the
 * node, so ScaleOf and Named call FillRanges before they look anything up. The registers count
 * sensor types and ranges from 1 and the tables from 0: ScaleOf takes numbers already counted from
 * 0, while Named converts the held type itself. The step Switch returns does its work only when it
 * is run.
 */
#include "devices/ulvan20x/Ulvan20XDialogParts.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/ulvan20x/Ulvan20XParts.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "kits/service/ServiceStates.h"

namespace ulvan20x {

page::StatusRule MeasuredStatus() { return {{{kAboveRangeBit, rsOutOfRange}, {kBelowRangeBit, rsLowerLimit}}}; }

page::StatusRule SignalStatus() { return {{{kAboveRangeBit, rsUpperLimit}, {kBelowRangeBit, rsLowerLimit}}}; }

// The check dialog takes these by position (0 measured value, 1 input signal, 2 output), so their
// order has to stay.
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
    // The sign is tested as well as the size, so a list with nothing chosen, position -1, gives no
    // scale. Names and limits are separate tables, and both must reach the range.
    if (sensor < 0 || range < 0 || s >= names.size() || s >= limits.size() || r >= names[s].size()
        || r >= limits[s].size() || names[s][r].isEmpty())
        return std::nullopt;
    return limits[s][r];
}

namespace {

constexpr int kCmdCompensationOn = 20;
constexpr int kCmdCompensationOff = 21;

} // namespace

dlg::SwitchedState NetworkControl()
{
    return page::NetworkControlState("DIAGNOSTICS", kNetworkControlBit, chosen::kUlvan20XServiceGuard);
}

dlg::SwitchedState Compensation()
{
    return {"DIAGNOSTICS",
            kCompensationBit,
            "CALIBRATIONENABLE",
            chosen::kUlvan20XServiceGuard,
            "CALIBRATIONCOMMAND",
            kCmdCompensationOn,
            kCmdCompensationOff,
            QStringLiteral("Компенсация термоЭДС ХС"),
            QStringLiteral("включена"),
            QStringLiteral("отключена"),
            QStringLiteral("осталась"),
            0};
}

dlg::Step Switch(const dlg::SwitchedState& state, bool on, const QString& writeFailure)
{
    const dlg::Step step = dlg::SwitchState(state, on);
    // This has to equal the failed read's text word for word: otherwise an unread word would be
    // reported as writeFailure, as though a command had been refused.
    const QString unread = QStringLiteral("Ошибка чтения ") + QString::fromLatin1(state.statusKey);
    return dlg::Act([step, unread, writeFailure](dlg::Host& host) {
        const QString failure = dlg::Run(host, {step});
        return failure.isEmpty() || failure == unread ? failure : writeFailure;
    });
}

dialogs::Context Named(const dialogs::Context& page, bool thermocouple)
{
    dialogs::Context named = page;
    const QString key = QStringLiteral("INPUTRANGE");
    // The 150 series' page has no list of its own for the range: it is
    // named as the family's pages name it, its value by the range of the
    // sensor type held at opening, which closing gives back first.
    named.names.add(key, QStringLiteral("Вход и выход: Диапазон"));
    auto& node = static_cast<TprUlvan20X&>(page.node);
    FillRanges(node, thermocouple);
    const TprUlvan20X::RangeNames& names = thermocouple ? node.ThermocoupleRangeNames : node.RtdRangeNames;
    qint32 type = 0;
    if (!numtext::tryInt32(page.Cached(QStringLiteral("MEASURETYPE")), type) || type < 1
        || std::size_t(type) > names.size())
        return named;
    // Keyed by the register's value: type 2 takes names[1], and a label at index 4 becomes range
    // 5. Empty labels add no item.
    QHash<qint64, QString> items;
    const std::vector<QString>& labels = names[std::size_t(type) - 1];
    for (std::size_t r = 0; r < labels.size(); ++r)
        if (!labels[r].isEmpty())
            items.insert(qint64(r) + 1, RangeItem(int(r) + 1, labels[r], page::MovedBy::Read));
    named.names.addItems(key, items);
    return named;
}

void FillRanges(TprUlvan20X& node, bool thermocouple)
{
    // Each table is tested by itself, since PrepareShow fills the names but not the limits for the
    // models outside the 150 series.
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
