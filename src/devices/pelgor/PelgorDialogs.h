#pragma once
// The form class names of the family's dialogs, each written once: the
// pages open them by these and the family registers its tables under them.
// Each unit has a calibration of its inputs and a check of its own.

#include "core/page/DialogRegistry.h"

#include <QString>
#include <utility>
#include <vector>

class QDialog;

namespace pelgor {

inline constexpr dialogs::Forms kPelgor1{"TPelgor1CalibrateForm", "TPelgor1CheckForm"};
inline constexpr dialogs::Forms kPelgor2{"TPelgor2CalibrateForm", "TPelgor2CheckForm"};

// Said when a unit does not confirm a write of the defaults button (it
// refused it, or no answer came): the dialog then stays open, as its work
// is not done.
inline QString DefaultsNotIn()
{
    return QStringLiteral("Значения по умолчанию могли не восстановиться: прибор не подтвердил запись.");
}

// What the network sets the outputs and the power to, which no page shows:
// named so where a dialog writes them.
inline std::vector<std::pair<const char*, QString>> NetworkValueNames()
{
    return {{"HOSTDISCRETEOUTPUTS", QStringLiteral("Выходы при управлении по сети")},
            {"HOSTPOWER", QStringLiteral("Выходная мощность при управлении по сети")}};
}
// How the defaults say that they take the outputs off the network.
inline QString NetworkControlOff()
{
    return QStringLiteral("Управление выходами по сети будет отключено (HMICONTROL)");
}

QDialog* MakePelgor1Calibration(const dialogs::Context& page);
QDialog* MakePelgor2Calibration(const dialogs::Context& page);
QDialog* MakePelgor1Check(const dialogs::Context& page);
QDialog* MakePelgor2Check(const dialogs::Context& page);

} // namespace pelgor
