// Metrological adjustment of the Tarkel-64. Unlike the smaller meters it
// sets nothing up on the instrument: each point sends its commands behind
// the calibration unlock value and then waits for the instrument to report the
// point taken or failed in the point's state register. The operator sets
// the output from the front panel; a button of its own switches the
// meter's interface off for good.

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/PolledCalibration.h"
#include "core/registers/ChosenValues.h"
#include "devices/meters/MetersCalibration.h"
#include "devices/meters/MetersDialogs.h"

using namespace calib;
using namespace meters;

namespace {

const Unlock kUnlock{"CALENABLE", "CALCOMMAND", "CALVALUE", chosen::kMeterCalibrationGuard};

// Switches the instrument's RS-485 interface off for good.
constexpr int kSwitchOffCommand = 126;

// Both writes go out whatever becomes of them: the interface may be gone
// before the instrument answers, which is what the command announces.
// Nothing can bring it back from here, so the operator says yes to it
// first.
Closer switchOff()
{
    Closer c{"bbPesec",
             QStringLiteral("Отключить RS-485!"),
             QStringLiteral("Внимание!\r\nНеобратимая операция\r\nОкно будет закрыто"),
             {Put(kUnlock.enableKey, kUnlock.value), Put(kUnlock.commandKey, kSwitchOffCommand).silencing()}};
    c.question = [](const dlg::Host&) {
        return QStringLiteral("Интерфейс RS-485 прибора будет отключен, и прибор перестанет отвечать по "
                              "сети.\r\nЭта операция необратима.\r\nОтключить?");
    };
    return c;
}

} // namespace

QDialog* meters::MakeTarkel64Calibration(const dialogs::Context& page)
{
    PolledModel m;
    m.formClass = QString::fromLatin1(kTarkel64.calibration);
    m.caption = QStringLiteral("Метрологическая настройка Tarkel-64");
    m.unlock = kUnlock;
    m.outputOffsetPrompt = QStringLiteral("С передней панели установите выходной ток (20 ± 3) мкА");
    m.outputGainPrompt = QStringLiteral("С передней панели установите выходной ток (20 ± 0,003) мА");
    m.output = {"IOUT", "edOutputmA", 3};
    m.output.switched = dlg::Switch{"IOUTFUNC", 0, QStringLiteral("Выход отключен"), true};
    m.closer = switchOff();
    return new TCalibrationDialog(page, PolledTable(m));
}
