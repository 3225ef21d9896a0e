#include "devices/converters/ConvertersCalibration.h"

#include "core/dialogs/CheckTable.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/converters/ConvertersParts.h"

using namespace calib;

namespace converters {

Step PlainOutput() { return ClearBits("DEVICEFUNCTION", 0x104); }

Point Output20mA(const char* led, std::vector<Step> before)
{
    return OutputPoint(QStringLiteral("20 мА"), led, chosen::kOutput20mAEnable, kCmd20mAUp, kCmd20mADown, kCmd20mAStore,
                       std::move(before));
}

Point Output4mA(const char* led, std::vector<Step> before)
{
    return OutputPoint(QStringLiteral("4 мА"), led, chosen::kOutput4mAEnable, kCmd4mAUp, kCmd4mADown, kCmd4mAStore,
                       std::move(before));
}

namespace {

const dlg::Value<QString> kCompensationState{"compensationState"};
const dlg::Value<QString> kNetworkState{"networkState"};
constexpr int kNetworkControlBit = 9;
constexpr int kCmdNetworkOn = 30;

} // namespace

Step KeepCompensation(const char* statusKey) { return check::KeepStatusWord(statusKey, kCompensationState); }

Step GiveCompensationBack()
{
    return check::CommandGivenBackIf(kCompensationState, kCompensationOffBit, true, "CALIBRATIONENABLE",
                                     chosen::kServiceEnable, "CALIBRATIONCOMMAND", kCmdCompensationOff,
                                     QStringLiteral("Отключить компенсацию термоЭДС холодного спая"));
}

Step KeepNetworkControl() { return check::KeepStatusWord("DIAGNOSTICS", kNetworkState); }

Step GiveNetworkControlBack()
{
    return check::CommandGivenBackIf(kNetworkState, kNetworkControlBit, true, "CALIBRATIONENABLE",
                                     chosen::kRmsServiceGuard, "CALIBRATIONCOMMAND", kCmdNetworkOn,
                                     QStringLiteral("Разрешить управление выходами по сети"));
}

QString Reference(double value, int decimals) { return numtext::fixed(value, decimals); }

page::StatusRule InputStatus() { return {{{0, rsSensorBreak}, {1, rsUpperLimit}, {2, rsLowerLimit}}}; }

void StayArmed(Table& table)
{
    table.moments.stored = {Perform(Verb::Refresh)};
    table.moments.refreshed = {Perform(Verb::ChooseAgain)};
    table.bracket.end = BracketEnd::CursorThenLower;
    table.bracket.entryEnd = BracketEnd::CursorThenLower;
}

Group InputGroup(std::vector<Edit> edits)
{
    return {QStringLiteral("Измерительный канал:"), std::move(edits), {"bbInputCal", QStringLiteral("Настроить")}};
}

} // namespace converters
