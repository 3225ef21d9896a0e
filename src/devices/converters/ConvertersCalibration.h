#pragma once
// What the converters' calibration dialogs share: the commands of their
// firmware, the set-up written on opening, the status texts of the
// refresh, and the dialogs' factories by model.

#include "core/dialogs/CalibrationDialog.h"

#include <QByteArray>
#include <memory>
#include <utility>
#include <vector>

class QDialog;
class TprModel;

namespace converters {

// The converters' own commands to CALIBRATIONCOMMAND beside the common
// ones of calib::cmd.
inline constexpr int kCmdVoltageUp = 11;
inline constexpr int kCmdVoltageDown = 12;
inline constexpr int kCmdVoltageStore = 13;
inline constexpr int kCmdTakeThreeWire = 14;
inline constexpr int kCmd10VUp = 15;
inline constexpr int kCmd10VDown = 16;
inline constexpr int kCmd10VStore = 17;
inline constexpr int kCmdTakeStart = 25;
inline constexpr int kCmdTakeEnd = 26;

// The Ossimo converters' status byte, whose bits the refresh shows.
inline const QString kOssimoStatusKey = QStringLiteral("DEVICESTATUS");

// A sub-range or a sensor type switches the input stage, which takes its time.
inline constexpr int kInputSettleMs = 1000;

// The output must follow the input while it is adjusted: no reversed
// characteristic, no control of the output over the network.
calib::Step PlainOutput();
// The current-output points, after what the model writes before them.
calib::Point Output20mA(const char* led, std::vector<calib::Step> before = {});
calib::Point Output4mA(const char* led, std::vector<calib::Step> before = {});
// The reference's default text in the locale's form ("4800,000").
QString Reference(double value, int decimals);
// The measured values give way to these texts, first set bit first.
page::StatusRule InputStatus();

// What a converter's dialog adds to the engine's own ways.
struct Options {
    // Every refresh chooses the chosen point again.
    bool rearmed = false;
    // How the handlers and the edits left end their bracket.
    calib::BracketEnd handlersEnd = calib::BracketEnd::LowerThenPause;
    calib::BracketEnd entriesEnd = calib::BracketEnd::LowerThenPause;
    // The points, by their LED, that their button takes whatever is chosen.
    std::vector<QByteArray> ownButtons = {};
    // A label beside a point's item, by the point's LED.
    std::vector<std::pair<QByteArray, calib::Note>> notes = {};
};
// The table's addition that does what the options say.
std::shared_ptr<const calib::Addition> AdditionOf(Options options);

// Points that stay armed: a store keeps the choice, every refresh writes
// the chosen point's set-up again, and each handler ends its bracket with
// the cursor first and DTR lowered without a pause; the dialog's other
// options as given.
void StayArmed(calib::Table& table, Options options = {});

// What the first-generation converters' dialogs change for their work and
// give back on every way of closing: the function word, the filter, the
// sensor type and sub-range their points choose.
inline const std::vector<const char*> kChangedForWork = {"DEVICEFUNCTION", "SENSORTYPE", "SUBRANGE", "FILTER"};

// The cold-junction compensation that a thermocouple converter's dialog
// switches on, as its status word (statusKey) tells it: off while bit 4 is
// set. The word is read first and the command sent only where the
// compensation is off; the dialog switches it back on every way of closing,
// the enable value back to 0 after that. A failed write says which.
calib::Step CompensationOn(const char* statusKey);

// The output's network control (bit 9 of DIAGNOSTICS) that the RMS
// converters' dialogs switch off behind their unlock value: read first,
// switched only where it is on, and switched back on every way of closing,
// the enable value back to 0 after that; failure replaces the step's own
// message.
calib::Step NetworkControlOff(qint64 unlock, const QString& failure);

// The group of the input's reference edits and its one button.
calib::Group InputGroup(std::vector<calib::Edit> edits = {});

// The voltage input, the cold junction and the output of a thermocouple
// converter; its points stay armed, every refresh writes the chosen
// point's set-up again.
calib::Table ThermocoupleCalibration(const QString& formClass, const QString& caption, const char* compensationKey);

QDialog* MakeOssimo1Calibration(const dialogs::Context& page);
QDialog* MakeOssimo2Calibration(const dialogs::Context& page);
QDialog* MakeUlvan110Calibration(const dialogs::Context& page);
QDialog* MakeUlvan111Calibration(const dialogs::Context& page);
QDialog* MakeUlvan112Calibration(const dialogs::Context& page);
QDialog* MakeUlvan113Calibration(const dialogs::Context& page);
QDialog* MakeUlvan114Calibration(const dialogs::Context& page);
QDialog* MakeUlvan120Calibration(const dialogs::Context& page);
QDialog* MakeUlvan121Calibration(const dialogs::Context& page);
QDialog* MakeUlvan125Calibration(const dialogs::Context& page);
// The second-generation RMS converters: Ulvan-130/131, Ulvan-132/133, their
// LN variants, the low-voltage Ulvan-14X, and the 500 V variants.
QDialog* MakeUlvan130Calibration(const dialogs::Context& page);
QDialog* MakeUlvan132Calibration(const dialogs::Context& page);
QDialog* MakeUlvan130LNCalibration(const dialogs::Context& page);
QDialog* MakeUlvan132LNCalibration(const dialogs::Context& page);
QDialog* MakeUlvan14X50Calibration(const dialogs::Context& page);
QDialog* MakeUlvan130500Calibration(const dialogs::Context& page);
QDialog* MakeUlvan14X500Calibration(const dialogs::Context& page);

} // namespace converters
