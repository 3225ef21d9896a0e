// Metrological adjustment of the Brensa-440 and -441: each point's commands
// behind the family's guard, the point's state then polled until the module
// reports it taken or failed. The operator moves the output current with
// two of the module's discrete inputs while the dialog waits.

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/PolledCalibration.h"
#include "core/registers/ChosenValues.h"
#include "devices/brensa44x/Brensa44XDialogs.h"

using namespace calib;

namespace {

const Unlock kUnlock{"CALENABLE", "CALCOMMAND", "CALVALUE", chosen::kBrensa44XCalibrationGuard};

PolledModel model(const char* formClass, const QString& inputs)
{
    PolledModel m;
    m.formClass = QString::fromLatin1(formClass);
    m.caption = QStringLiteral("Метрологическая настройка Brensa-44");
    m.unlock = kUnlock;
    m.outputOffsetPrompt = QStringLiteral("По входам %1 установите выходной ток (20 ± 3) мкА").arg(inputs);
    m.outputGainPrompt = QStringLiteral("По входам %1 установите выходной ток (20 ± 0,003) мА").arg(inputs);
    m.output = {"IOUT", "edOutputmA", 3};
    m.adcCode = true;
    return m;
}

} // namespace

QDialog* brensa44x::MakeBrensa440Calibration(const dialogs::Context& page)
{
    PolledModel m = model(kBrensa440.calibration, QStringLiteral("СТАРТ/СТОП и ПАУЗА"));
    // An output switched off shows as such, and its current is not read.
    m.output.switched = dlg::Switch{"IOUTFUNC", 0, QStringLiteral("Выход отключен"), true};
    return new TCalibrationDialog(page, PolledTable(m));
}

QDialog* brensa44x::MakeBrensa441Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, PolledTable(model(kBrensa441.calibration, QStringLiteral("DI0 и DI1"))));
}
