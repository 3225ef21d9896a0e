#pragma once
// The step editor of a set-point program: the step's duration (up to
// 18:12:15), its end set point in the program channel's units and the
// eight discrete outputs' states. It refuses what the module cannot keep:
// a duration that is no time or longer than 65535 s, and a set point that
// is no plain decimal number or leaves the module's signed 16-bit range
// once scaled.

#include "devices/brensa45x/Brensa45XClasses.h"

#include <QDialog>
#include <array>
#include <optional>

class QComboBox;
class QPushButton;
class TEdit;

namespace brensa45x {
// The set point typed in the channel's units as the step's scaled integer
// (10 to the decimals), rounded to the nearest, a half away from zero, from
// its decimal text; none for a text that is no plain decimal number (an
// exponent is refused) or a value beyond what a step holds.
std::optional<qint32> ScaledSetPoint(const QString& text, int decimals);
// The step's integer in the channel's units, with its decimals.
QString SetPointText(qint32 value, int decimals);
// The duration typed as a time of day, in seconds; none for a text that
// is no time, or one beyond the module's 65535 s.
std::optional<int> StepSeconds(const QString& text);
// The set points the module keeps.
inline constexpr int kLowestSetPoint = -32768;
inline constexpr int kHighestSetPoint = 32767;
inline constexpr int kLongestStep = 65535;
} // namespace brensa45x

class TBrensa45XDevForm : public QDialog {
    Q_OBJECT
public:
    // Centred on the window of the page that opens it; the set point's
    // decimals are the program channel's.
    TBrensa45XDevForm(int decimals, const QWidget* centreOn, QWidget* parent = nullptr);

    // Filled by the page before the editor shows.
    QString TimerText;
    QString SPText;
    std::array<int, brensa45x::kStepOutputs> Outputs{};

    void FormShow();
    // The step as the editor holds it, once accepted. OK closes only on a
    // step the module can keep: a field that holds anything else turns red
    // when it is left, and OK beeps and puts the focus there.
    brensa45x::TclSlot Step() const;

    TEdit* edTimerValue;
    TEdit* edSPValue;
    std::array<QComboBox*, brensa45x::kStepOutputs> cbDOut{};
    QPushButton* btOK;
    QPushButton* btChancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int decimals_;
    bool shown_ = false;
};
