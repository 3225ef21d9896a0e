// Metrological adjustment of the Ossimo-2 thermocouple converter: the
// thermocouple converters' dialog with its status texts from DEVICESTATUS.

#include "devices/converters/ConvertersCalibration.h"

using namespace calib;

QDialog* converters::MakeOssimo2Calibration(const dialogs::Context& page)
{
    Table s = ThermocoupleCalibration(QStringLiteral("TOssimo2CalibrateForm"),
                                      QStringLiteral("Метрологическая настройка Ossimo-2"));
    s.refreshStatusKey = kOssimoStatusKey;
    return new TCalibrationDialog(page, std::move(s));
}
