// Metrological adjustment of the Ossimo-2 thermocouple converter: the
// thermocouple converters' dialog with its status texts from DEVICESTATUS.

#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace calib;

QDialog* converters::MakeOssimo2Calibration(const dialogs::Context& page)
{
    Table s = ThermocoupleCalibration(QString::fromLatin1(converters::kOssimo2.calibration),
                                      QStringLiteral("Метрологическая настройка Ossimo-2"), "DEVICESTATUS");
    s.statusKey = kOssimoStatusKey;
    return new TCalibrationDialog(page, std::move(s));
}
