// Metrological adjustment of the Ossimo-1 resistance converter. Its points
// stay armed (every refresh writes the chosen point's set-up again), the
// refresh takes its status texts from DEVICESTATUS, and each handler ends
// its bracket with the cursor first and DTR lowered without a pause.

#include "core/registers/ChosenValues.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace calib;
using namespace converters;

namespace {

// A resistance point: its sub-range, the reference within ±10 % of the nominal.
Point Resistance(const QString& item, const char* led, int subrange, const char* edit, Range range)
{
    return InputPoint(item, led, {Put("SUBRANGE", subrange).then(kInputSettleMs)}, edit, range, chosen::kInputEnable,
                      cmd::kReference);
}

Table Ossimo1Table()
{
    Table s;
    s.formClass = QString::fromLatin1(kOssimo1.calibration);
    s.caption = QStringLiteral("Метрологическая настройка Ossimo-1");
    s.points = {
        Output20mA("lc20ma"),
        Output4mA("lc4mA"),
        Resistance(QStringLiteral("4800 Ом"), "lc4800", 0, "edCLBU4800", {4320, 5280}),
        Resistance(QStringLiteral("2400 Ом"), "lc2400", 1, "edCLBU2400", {2160, 2640}),
        Resistance(QStringLiteral("1200 Ом"), "lc1200", 2, "edCLBU1200", {1080, 1320}),
        Resistance(QStringLiteral("600 Ом"), "lc600", 3, "edCLBU600", {540, 660}),
        Resistance(QStringLiteral("300 Ом"), "lc300", 4, "edCLBU300", {270, 330}),
        Resistance(QStringLiteral("150 Ом"), "lc150", 5, "edCLBU150", {135, 165}),
    };
    const QString ohm = QStringLiteral("Ом");
    s.groups = {InputGroup({{"edCLBU4800", Reference(4800, 3), ohm},
                            {"edCLBU2400", Reference(2400, 3), ohm},
                            {"edCLBU1200", Reference(1200, 3), ohm},
                            {"edCLBU600", Reference(600, 3), ohm},
                            {"edCLBU300", Reference(300, 3), ohm},
                            {"edCLBU150", Reference(150, 3), ohm}})};
    s.displays = {{"edInputT", QStringLiteral("Измеренное значение:")},
                  {"edInputOhm", QStringLiteral("Сопротивление, Ом:")},
                  {"edOutputC", QStringLiteral("Расчетный ток, мА:")}};
    s.readings = {{"INPUTT", "edInputT", 1, InputStatus()},
                  {"INPUTOHM", "edInputOhm", 3, InputStatus()},
                  {"IOUT", "edOutputC", 3}};
    s.saved = kChangedForWork;
    s.moments.opening = {PlainOutput(), Put("SENSORTYPE", 0).then(kInputSettleMs), Put("FILTER", 0)};
    s.statusKey = kOssimoStatusKey;
    StayArmed(s);
    return s;
}

} // namespace

QDialog* converters::MakeOssimo1Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, Ossimo1Table());
}
