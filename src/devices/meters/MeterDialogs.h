#pragma once
// The meters' calibration and check dialogs, registered by their form
// class names for the meter pages to open.

void registerMeterCalibrationDialogs();
void registerTarkel64CalibrationDialog();
void registerMeterCheckDialogs();
