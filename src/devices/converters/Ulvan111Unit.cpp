/*
 * Builds the settings page of the thermocouple converter by tying registers to widgets in the
 * constructor. The page adds cold-junction compensation to what the shared helpers give: its state
 * and temperature on the input tab, its switch among the parameters and its calibration data on
 * the service tab. Starting a calibration is left to the base class.
 */
#include "devices/converters/Ulvan111Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/ConvertersParts.h"

#include <QCheckBox>

using namespace converters;
using namespace page;

// DIAGNOSTICS is read first on the input tab because its status bits give the guard that the
// measured values need.
TUlvan111Form::TUlvan111Form(TprNode& node, QWidget* host) : TConverterForm(node, host)
{
    setObjectName(QStringLiteral("Ulvan111Form"));
    CalibrateFormClass = QString::fromLatin1(kUlvan111.calibration);
    CheckFormClass = QString::fromLatin1(kUlvan111.check);
    BuildInterfaceTab();

    TabSheet& io = Tab(1);
    ReadBuilder diag = io.read(QStringLiteral("DIAGNOSTICS"));
    const Guard status = diag.guard(StatusBits(InputStatus()));
    // The compensation indicator lights when its bit is set, so a set bit means that compensation
    // is off.
    diag.indicator("lcOutBreaks", QStringLiteral("Обрыв выхода"), BitSet(6))
        .indicator("lcCJCOff", QStringLiteral("Компенсация отключена"), BitSet(kCompensationOffBit));
    AddMeasuredValues(io, status, "INPUTMV", "edInputmV", QStringLiteral("Напряжение, мВ:"));
    AddOutputIndicators(io);
    io.read(QStringLiteral("CJCTEMPERATURE"))
        .display("edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1));
    AddDialogButtons(io);

    TabSheet& params = Tab(2);
    auto function = params.read(QStringLiteral("DEVICEFUNCTION"));
    AddFunctionSwitches(function);
    AddOutputType(function);
    // Asks for the numbered list with the dash, so position 12 reads "13: ВР(А-3) -
    // Вольфрам-рений".
    AddSensorAndSubrange(params, ThermocoupleSensors(true, true), 9);
    AddFilter(params);
    AddHostCurrent(params);
    AddPassword(params);
    // The calibration dialog is given the same DIAGNOSTICS key for turning compensation on, so the
    // two must change together.
    AddCompensationSwitch(params, "DIAGNOSTICS");

    BuildStatusTab(QStringLiteral(" - Ulvan-111"), true, 0x7547);

    TabSheet& service = Tab(4);
    AddSerialNumber(service);
    service.read(QStringLiteral("ADCGAIN")).display("edADCGain", QStringLiteral("Коэффициент усиления АЦП:"));
    service.read(QStringLiteral("CJCTEMPERATURECALIBRATION"))
        .display("edTCal", QStringLiteral("Температура калибровки, °C:"), Fixed(1));
    service.read(QStringLiteral("CJCVOLTAGECALIBRATION"))
        .display("edVCal", QStringLiteral("Напряжение калибровки, мВ:"), Fixed(1));
    AddDac(service);
    service.read(QStringLiteral("ADC0OFFSET")).display("edADCOffset", QStringLiteral("Смещение АЦП:"));
    service.read(QStringLiteral("CJCDIODE"))
        .display("edCJCDiodeVoltage", QStringLiteral("Напряжение на датчике ХС, mV:"), Fixed(3));
}

QWidget* converters::MakeUlvan111Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan111Form>(node, host);
}
