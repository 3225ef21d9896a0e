#include "devices/converters/Ossimo2Unit.h"

#include "core/registers/NumberText.h"
#include "core/ui/PageControls.h"
#include "devices/converters/SensorLists.h"

using namespace converters;
using namespace page;

namespace {

constexpr int kCompensationOffBit = 4;
constexpr int kJunctionSensorFault = 14;

} // namespace

TOssimo2Form::TOssimo2Form(TprNode& node, QWidget* host)
    : TOssimoForm(node, host)
{
    setObjectName(QStringLiteral("Ossimo2Form"));
    CalibrateFormClass = QStringLiteral("TOssimo2CalibrateForm");
    CheckFormClass = QStringLiteral("TOssimo2CheckForm");

    TabSheet& io = Tab(1);
    io.read(QStringLiteral("DIAGNOSTICS"))
        .status(InputStatus())
        .indicator("lcSmartSenseFault", QStringLiteral("Замыкание датчика"), BitSet(3))
        .indicator("lcCJCOff", QStringLiteral("Компенсация отключена"), BitSet(kCompensationOffBit));
    io.read(QStringLiteral("INPUTT")).gated().display("edInputT", QStringLiteral("Измеренное значение:"), Fixed(1));
    io.read(QStringLiteral("INPUTMV")).gated().display("edInputmV", QStringLiteral("Напряжение, мВ:"), Fixed(3));
    io.read(QStringLiteral("IOUT")).display("edOutputC", QStringLiteral("Расчетный ток, мА:"), Fixed(3));
    AddInsulation(io);
    io.read(QStringLiteral("CJCTEMPERATURE"))
        .gated({{{kJunctionSensorFault, QStringLiteral("Датчик неисправен")}}})
        .display("edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(2));
    AddHostIndicator(io);
    AddDialogButtons(io);

    TabSheet& params = Tab(2);
    auto function = params.read(QStringLiteral("DEVICEFUNCTION"));
    AddSwitches(function);
    AddSensorAndSubrange(params, ThermocoupleSensors(true, false), 9, true);
    AddFilter(params);
    params.read(QStringLiteral("DEVICESTATUS"))
        .functionBit("chbCJCOn", QStringLiteral("Отключить компенсацию термоЭДС холодного спая"), kCompensationOffBit)
        .onClick([](TDevicePage& p) { static_cast<TOssimo2Form&>(p).chbCJCOnClick(); });
    AddCurrents(params);

    BuildOssimoStatus(QStringLiteral(" - Ossimo-2"), 0xF9EF);

    TabSheet& service = Tab(4);
    AddSerialNumber(service);
    Service(service, "ADC0OFFSET", "edADCOffset", QStringLiteral("Смещение АЦП:"));
    Service(service, "ADCGAIN", "edADCGain", QStringLiteral("Коэффициент усиления АЦП:"));
    Service(service, "CJCVOLTAGECALIBRATION", "edVCal", QStringLiteral("Напряжение калибровки, мВ:"), Fixed(3));
    Service(service, "CJCTEMPERATURECALIBRATION", "edTCal", QStringLiteral("Температура калибровки, °C:"), Fixed(2));
    AddDac(service, true);
}

void TOssimo2Form::chbCJCOnClick()
{
    const QString cached = Cached(QStringLiteral("DEVICESTATUS"));
    if (cached.isEmpty())
        return;
    // The cached text stays: the next tick shows what the instrument did.
    const bool off = (numtext::toInt64(cached) >> kCompensationOffBit) & 1;
    ServiceCommand(off ? kCmdCompensationOn : kCmdCompensationOff);
    FocusParent(findChild<QWidget*>(QStringLiteral("chbCJCOn")));
}

QWidget* converters::MakeOssimo2Page(TprNode& node, QWidget* host)
{
    auto* page = new TOssimo2Form(node, host);
    page->show();
    return page;
}
