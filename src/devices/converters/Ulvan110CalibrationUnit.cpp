// Metrological adjustment of the Ulvan-110 resistance converter: the
// engine's dialog plus the one thing that is this model's own, the check
// that the sensor is wired as the chosen point needs.

#include "core/platform/Platform.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/ConvertersParts.h"

using namespace calib;
using namespace converters;

namespace {

constexpr int kFourWire = 3;
constexpr int kThreeWire = 2;
// The restart after which the instrument reports the wiring it found.
constexpr int kRestartSettleMs = 1000;

// The wiring last confirmed.
constexpr dlg::Value<int> ConnMode{"ConnMode", kFourWire};

// Asks the operator to wire the sensor in the scheme named.
void ShowConnDialog(const QString& scheme)
{
    platform::messageBox(
        nullptr, QStringLiteral("Подключите датчик по") + scheme + QStringLiteral("схеме\r\nи затем нажмите OK!"),
        platform::MsgIcon::Warning, platform::mbOk);
}

// Restarts the instrument and returns the wiring it detected; 0 when that
// could not be learned.
int CheckConnMode(dlg::Host& d)
{
    if (!d.Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(chosen::kServiceEnable))
        || !d.Write(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(kCmdRestart)))
        return 0;
    platform::sleepMs(kRestartSettleMs);
    QString value;
    qint64 status = 0;
    d.Read(QStringLiteral("DIAGNOSTICS"), value);
    if (!numtext::tryInt64(value, status))
        return 0;
    return int((status >> 14) & 3);
}

// The operator rewires when the point needs the other scheme.
Step Wiring(int scheme)
{
    return Act([scheme](dlg::Host& d) {
        if (d.values().get(ConnMode) == scheme)
            return QString();
        const bool four = scheme == kFourWire;
        ShowConnDialog(four ? QStringLiteral(" 4-проводной ") : QStringLiteral(" 3-проводной "));
        if (CheckConnMode(d) != scheme)
            return four ? QStringLiteral("Ошибка переключения на 4-проводную схему")
                        : QStringLiteral("Ошибка переключения на 3-проводную схему");
        d.values().set(ConnMode, scheme);
        return QString();
    });
}

// A resistance point: its sub-range, the wiring it needs, the reference
// within ±10 % of the nominal.
Point Resistance(const QString& item, const char* led, int subrange, int scheme, const char* edit, Range range,
                 int command)
{
    return InputPoint(item, led, {Put("SUBRANGE", subrange).then(kInputSettleMs), Wiring(scheme)}, edit, range,
                      chosen::kInputEnable, command);
}

Table Ulvan110Table()
{
    Table s;
    s.formClass = QString::fromLatin1(kUlvan110.calibration);
    s.caption = QStringLiteral("Метрологическая настройка Ulvan-110");
    s.points = {
        Output20mA("lc20ma"),
        Output4mA("lc4mA"),
        Resistance(QStringLiteral("4800 Ом"), "lc4800", 0, kFourWire, "edCLBU4800", {4320, 5280}, cmd::kReference),
        Resistance(QStringLiteral("2400 Ом"), "lc2400", 1, kFourWire, "edCLBU2400", {2160, 2640}, cmd::kReference),
        Resistance(QStringLiteral("1200 Ом"), "lc1200", 2, kFourWire, "edCLBU1200", {1080, 1320}, cmd::kReference),
        Resistance(QStringLiteral("600 Ом"), "lc600", 3, kFourWire, "edCLBU600", {540, 660}, cmd::kReference),
        Resistance(QStringLiteral("300 Ом"), "lc300", 4, kFourWire, "edCLBU300", {270, 330}, cmd::kReference),
        Resistance(QStringLiteral("150 Ом"), "lc150", 5, kFourWire, "edCLBU150", {135, 165}, cmd::kReference),
        Resistance(QStringLiteral("150 Ом"), "lc150_3", 5, kThreeWire, "edCLBU150_3", {135, 165}, kCmdTakeThreeWire),
    };
    const QString ohm = QStringLiteral("Ом");
    s.groups = {InputGroup({{"edCLBU4800", Reference(4800, 3), ohm},
                            {"edCLBU2400", Reference(2400, 3), ohm},
                            {"edCLBU1200", Reference(1200, 3), ohm},
                            {"edCLBU600", Reference(600, 3), ohm},
                            {"edCLBU300", Reference(300, 3), ohm},
                            {"edCLBU150", Reference(150, 3), ohm},
                            {"edCLBU150_3", Reference(150, 3), ohm}})};
    s.displays = {{"edInputT", QStringLiteral("Измеренное значение:")},
                  {"edInputOhm", QStringLiteral("Сопротивление, Ом:")},
                  {"edOutputC", QStringLiteral("Расчетный ток, мА:")},
                  // The first letter is a Latin C, as the instrument's makers wrote it.
                  {"edConnResistance", QStringLiteral("Cопротивление проводов:")}};
    s.readings = {{"INPUTT", "edInputT", 1, InputStatus()},
                  {"INPUTOHM", "edInputOhm", 3, InputStatus()},
                  {"IOUT", "edOutputC", 3},
                  {"CONNRESISTANCE", "edConnResistance", 3, {}, page::Focus::Frozen}};
    s.addition = AdditionOf({.notes = {{"lc150_3", Note{"st3Wire", QStringLiteral("(3-проводн.)")}}}});
    s.saved = kChangedForWork;
    s.moments.opening = {dlg::Set(ConnMode, kFourWire), PlainOutput(), Put("SENSORTYPE", 0).then(kInputSettleMs),
                         Put("FILTER", 0)};
    return s;
}

} // namespace

QDialog* converters::MakeUlvan110Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, Ulvan110Table());
}
