#pragma once
// What both meter families' calibrations take alike: the enable values of
// the points (plus the output or the phase where there are several), the
// commands under them, the pauses between, and CALE.

#include "core/dialogs/CalibrationTable.h"

#include <QStringList>
#include <cstdint>
#include <utility>

namespace netmeters::cal {

// 0x100 and 0x200: the 4 mA and 20 mA points, plus the output (0 output 1,
// 1 output 2); 0x10, 0x20 and 0x40: the voltage, the current and the phase
// correction, plus the phase (0 A, 1 B, 2 C) on a three-phase meter.
inline constexpr std::uint32_t kEnable4mA = 0x100;
inline constexpr std::uint32_t kEnable20mA = 0x200;
inline constexpr std::uint32_t kEnableVoltage = 0x10;
inline constexpr std::uint32_t kEnableCurrent = 0x20;
inline constexpr std::uint32_t kEnablePhase = 0x40;
inline constexpr int kCmdPhaseUp = 26;
inline constexpr int kCmdPhaseDown = 27;
inline constexpr int kCmdPhaseStore = 28;

// The current output's upper limit while a phase is trimmed.
inline constexpr int kPhaseOutputHigh = 100;

// Between a store's command and the reset of the enable code.
inline constexpr int kStoreMs = 100;
// After a pass's set-up and after its command.
inline constexpr int kPassMs = 250;
// After the reference of the 500 V point is written.
inline constexpr int k500VChoiceMs = 100;

// DEVICEDIAG's CALE (bit 19): the meter did not carry out the last step.
inline const calib::Flag kCale = calib::CaleFlag(0x80000, "DEVICEDIAG");

// A store: the command, a pause, the enable code reset, then CALE.
inline calib::Steps Store(int command)
{
    return {calib::Command(command).then(kStoreMs), calib::Enable(0), calib::FlagClear(kCale)};
}

// A trim with its step edit; every step edit takes 0,5 ... 500, whatever is
// chosen.
inline calib::Trim StepTrim(calib::Edit edit)
{
    calib::Trim t = calib::UnitlessTrim({0.5F, 500});
    t.stepEdit = std::move(edit);
    return t;
}

// The phase correction: a second trim group of its own step edit, buttons
// and title, whose every press of up or down reads the reactive powers
// again, which the operator trims the phase by.
class PhaseTrim final : public calib::Addition {
public:
    explicit PhaseTrim(QStringList reactivePowers)
        : trim_(StepTrim({"edCLBUPhase", QStringLiteral("10"), QString()})), rereads_(std::move(reactivePowers))
    {
        trim_.up = "bbUpPhase";
        trim_.down = "bbDownPhase";
        trim_.save = "bbPhaseSave";
        trim_.title = QStringLiteral("Фазовый сдвиг:");
    }
    const calib::Trim* secondTrim() const override { return &trim_; }
    QStringList rereads(int group) const override { return group == 1 ? rereads_ : QStringList(); }

private:
    calib::Trim trim_;
    QStringList rereads_;
};

} // namespace netmeters::cal
