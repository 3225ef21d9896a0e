// Metrological adjustment of the Ossimo-2 thermocouple converter: the
// thermocouple converters' dialog with its status texts from DEVICESTATUS.

#include "devices/converters/ConvertersCalibration.h"

using namespace calib;

QDialog* converters::MakeOssimo2Calibration(TprModel& node)
{
    Table s = ThermocoupleCalibration(QStringLiteral("TOssimo2CalibrateForm"),
                                      QStringLiteral("Метрологическая настройка Ossimo-2"));
    s.refreshStatusKey = kOssimoStatusKey;
    return new TCalibrationDialog(node, std::move(s));
}
