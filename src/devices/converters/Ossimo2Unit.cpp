/*
 * Builds the Ossimo-2 settings page on the same tab plan as Ossimo-1, for a voltage or
 * thermocouple input. Measurements and the cold-junction temperature go on tab 1, parameters with
 * the compensation switch on tab 2, and the converter's calibration values on tab 4. The
 * DIAGNOSTICS word supplies the fault texts for the measurements. The inherited calibration click
 * is kept, as there is no wiring scheme to check.
 */
#include "devices/converters/Ossimo2Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/ConvertersParts.h"

using namespace converters;
using namespace page;

namespace {

// A bit number, not a mask: bit 14 is 0x4000 in the word.
constexpr int kJunctionSensorFault = 14;

} // namespace

TOssimo2Form::TOssimo2Form(TprNode& node, QWidget* host) : TOssimoForm(node, host)
{
    setObjectName(QStringLiteral("Ossimo2Form"));
    CalibrateFormClass = QString::fromLatin1(kOssimo2.calibration);
    CheckFormClass = QString::fromLatin1(kOssimo2.check);

    TabSheet& io = Tab(1);
    ReadBuilder diag = io.read(QStringLiteral("DIAGNOSTICS"));
    const Guard status = diag.guard(StatusBits(InputStatus()));
    diag.indicator("lcSmartSenseFault", QStringLiteral("Замыкание датчика"), BitSet(3))
        .indicator("lcCJCOff", QStringLiteral("Компенсация отключена"), BitSet(kCompensationOffBit));
    AddMeasuredValues(io, status, "INPUTMV", "edInputmV", QStringLiteral("Напряжение, мВ:"));
    AddInsulation(io);
    // The cold-junction reading uses the same guard as the measured values but brings its own
    // rule, so its text depends on the junction sensor's bit and not on the input faults of
    // InputStatus.
    io.read(QStringLiteral("CJCTEMPERATURE"))
        .guardedBy(status, StatusBits({{{kJunctionSensorFault, QStringLiteral("Датчик неисправен")}}}))
        .display("edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(2));
    AddHostIndicator(io);
    AddDialogButtons(io);

    TabSheet& params = Tab(2);
    auto function = params.read(QStringLiteral("DEVICEFUNCTION"));
    AddSwitches(function);
    AddSensorAndSubrange(params, ThermocoupleSensors(true, false), 9, true);
    AddFilter(params);
    // Compensation is switched by a service command and has no flag among the DEVICEFUNCTION
    // switches, so the box learns its state from DEVICESTATUS.
    AddCompensationSwitch(params, "DEVICESTATUS");
    AddCurrents(params);

    // The mask has bits 4, 9 and 10 clear; the Ossimo-1 mask 0x39FF has 9, 10, 14 and 15 clear, so
    // the two are not interchangeable.
    BuildOssimoStatus(QStringLiteral(" - Ossimo-2"), 0xF9EF);

    TabSheet& service = Tab(4);
    AddSerialNumber(service);
    Service(service, "ADC0OFFSET", "edADCOffset", QStringLiteral("Смещение АЦП:"));
    Service(service, "ADCGAIN", "edADCGain", QStringLiteral("Коэффициент усиления АЦП:"));
    Service(service, "CJCVOLTAGECALIBRATION", "edVCal", QStringLiteral("Напряжение калибровки, мВ:"), Fixed(3));
    Service(service, "CJCTEMPERATURECALIBRATION", "edTCal", QStringLiteral("Температура калибровки, °C:"), Fixed(2));
    AddDac(service, true);
}

QWidget* converters::MakeOssimo2Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TOssimo2Form>(node, host);
}
