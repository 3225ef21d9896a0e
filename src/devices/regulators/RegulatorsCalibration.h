#pragma once
// Metrological adjustment of the regulators: the range-by-range calibration
// of the engine over the regulators' sensor codes, for the Tarkel-70-2АТ/2Р
// and its heater variant, which has three more resistance ranges and takes
// its cold junction on another sensor type.

#include "core/page/DialogRegistry.h"
#include "kits/ranges/CalibrationRanges.h"

class QDialog;

namespace regulators {

// The regulators' range calibration: the zero over the 50 mV, 1000 mV,
// 20 mA and 5 mA ranges, the gains from 50 mV to 500 Ом, the cold junction
// on type K, two inputs settling 4 s, CALE in DEVICEDIAG; trimming the
// outputs given. The heater's list adds 1200, 2400 and 4800 Ом and numbers
// type K 12.
calib::RangeCalibration RegulatorRanges(const char* formClass, const char* caption,
                                        std::vector<calib::OutputChannel> outputs);
void AddHeaterRanges(calib::RangeCalibration& calibration);

QDialog* MakeCalibration(const dialogs::Context& page);
QDialog* MakeNakalCalibration(const dialogs::Context& page);
// The Tarkel-70 whose four outputs are currents (H1, H2, L1, L2 trimmed as
// outputs 1 to 4), and the relay one, which has no output to trim.
QDialog* MakeFourCurrentCalibration(const dialogs::Context& page);
QDialog* MakeRelayCalibration(const dialogs::Context& page);
// The Tarkel-71's, over four inputs settling 8 s: the relay one with no
// output, the four-current one trimming H1 to H4, the mixed one H1 and H3.
QDialog* MakeTarkel71RelayCalibration(const dialogs::Context& page);
QDialog* MakeTarkel71FourCurrentCalibration(const dialogs::Context& page);
QDialog* MakeTarkel71MixedCalibration(const dialogs::Context& page);

} // namespace regulators
