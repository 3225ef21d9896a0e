/*
 * Builds the steps, points and table settings that the converters' calibration dialogs share. The
 * step functions return work to be done later: the action in CompensationOn, for one, runs only
 * when a dialog host is passed to it. A dialog's Options travel through AdditionOf into an Own
 * object, which answers the engine through calib::Addition. StayArmed sets the table and the
 * options together, so that a store leads to a refresh and the refresh chooses the point again.
 */
#include "devices/converters/ConvertersCalibration.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/converters/ConvertersParts.h"
#include "kits/service/ServiceStates.h"

#include <algorithm>

using namespace calib;

namespace converters {

Step PlainOutput() { return ClearBits("DEVICEFUNCTION", 0x104); }

Point Output20mA(const char* led, std::vector<Step> before)
{
    return OutputPoint(QStringLiteral("20 мА"), led, chosen::kOutput20mAEnable, cmd::k20mAUp, cmd::k20mADown,
                       cmd::k20mAStore, std::move(before));
}

Point Output4mA(const char* led, std::vector<Step> before)
{
    return OutputPoint(QStringLiteral("4 мА"), led, chosen::kOutput4mAEnable, cmd::k4mAUp, cmd::k4mADown,
                       cmd::k4mAStore, std::move(before));
}

namespace {

constexpr int kNetworkControlBit = 9;

} // namespace

Step CompensationOn(const char* statusKey)
{
    // The state is the compensation off, as its bit tells it.
    const dlg::SwitchedState off{statusKey,
                                 kCompensationOffBit,
                                 "CALIBRATIONENABLE",
                                 chosen::kServiceEnable,
                                 "CALIBRATIONCOMMAND",
                                 kCmdCompensationOff,
                                 kCmdCompensationOn,
                                 QStringLiteral("Компенсация термоЭДС холодного спая"),
                                 QStringLiteral("отключена"),
                                 QStringLiteral("включена"),
                                 QStringLiteral("осталась"),
                                 0};
    // The state described is "compensation off", so the target false means leaving it, which
    // switches the compensation on.
    const Step on = dlg::SwitchState(off, false);
    return Act([on](dlg::Host& host) {
        QString failure = dlg::Run(host, {on});
        // The result is compared with the whole failure text of each register, so the suffix
        // depends on both being worded alike; any other text is returned unchanged.
        if (failure == WriteFailure(QStringLiteral("CALIBRATIONENABLE")))
            return failure + QStringLiteral(" - SYS");
        if (failure == WriteFailure(QStringLiteral("CALIBRATIONCOMMAND")))
            return failure + QStringLiteral(" - CJC");
        return failure;
    });
}

Step NetworkControlOff(qint64 unlock, const QString& failure)
{
    const dlg::SwitchedState network = page::NetworkControlState("DIAGNOSTICS", kNetworkControlBit, unlock);
    return dlg::SwitchState(network, false).failing(failure);
}

QString Reference(double value, int decimals) { return numtext::fixed(value, decimals); }

// With bits 1 and 2 both set (value 6) the upper limit's text is shown, as its entry stands before
// the lower limit's.
page::StatusRule InputStatus() { return {{{0, rsSensorBreak}, {1, rsUpperLimit}, {2, rsLowerLimit}}}; }

namespace {

// What a converter's options ask of the engine.
class Own final : public calib::Addition {
public:
    explicit Own(Options options) : options_(std::move(options)) {}
    BracketEnd handlersEnd() const override { return options_.handlersEnd; }
    BracketEnd entriesEnd() const override { return options_.entriesEnd; }
    // The instrument stays armed for the chosen point.
    Steps refreshed() const override { return options_.rearmed ? Steps{Perform(Verb::ChooseAgain)} : Steps{}; }
    bool takenByItsButton(const Point& point) const override
    {
        // The null test comes first because a QByteArray made from a null pointer is empty and
        // would match an empty entry of ownButtons.
        return point.led && std::ranges::find(options_.ownButtons, QByteArray(point.led)) != options_.ownButtons.end();
    }
    std::optional<Note> noteBeside(const Point& point) const override
    {
        // The first entry with the point's LED wins, so a second note for the same LED has no
        // effect.
        for (const auto& [led, note] : options_.notes)
            if (point.led && led == point.led)
                return note;
        return std::nullopt;
    }

private:
    Options options_;
};

} // namespace

std::shared_ptr<const calib::Addition> AdditionOf(Options options) { return std::make_shared<Own>(std::move(options)); }

void StayArmed(Table& table, Options options)
{
    // This replaces the table's whole list of steps after a store, so anything put there before
    // the call is lost.
    table.moments.stored = {Perform(Verb::Refresh)};
    // The rearming and both bracket ends override what the caller passed; ownButtons and notes are
    // kept.
    options.rearmed = true;
    options.handlersEnd = BracketEnd::CursorThenLower;
    options.entriesEnd = BracketEnd::CursorThenLower;
    table.addition = AdditionOf(std::move(options));
}

Group InputGroup(std::vector<Edit> edits)
{
    return {QStringLiteral("Измерительный канал:"), std::move(edits), {"bbInputCal", QStringLiteral("Настроить")}};
}

} // namespace converters
