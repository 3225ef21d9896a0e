#pragma once
// The Tarkel-80's calibration and check, one of each per output variant:
// the analog-output one trims its current outputs 1 and 3 and checks them
// over the network, the discrete-output one has five relays and no trim.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace regulators {

QDialog* MakeTarkel80AnalogCalibration(const dialogs::Context& page);
QDialog* MakeTarkel80DiscreteCalibration(const dialogs::Context& page);
QDialog* MakeTarkel80AnalogCheck(const dialogs::Context& page);
QDialog* MakeTarkel80DiscreteCheck(const dialogs::Context& page);

} // namespace regulators
