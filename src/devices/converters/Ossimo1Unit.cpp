/*
 * Builds the Ossimo-1 settings page by filling numbered tabs with controls bound to register keys.
 * The constructor sets the dialog names, then lays out measurements on tab 1, parameters on tab 2,
 * the status tab and service values on tab 4, mostly through helpers of the two base forms.
 * Calibration is held back until the instrument reports four-wire wiring.
 */
#include "devices/converters/Ossimo1Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/platform/Platform.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/ConvertersParts.h"

using namespace converters;
using namespace page;

TOssimo1Form::TOssimo1Form(TprNode& node, QWidget* host) : TOssimoForm(node, host)
{
    setObjectName(QStringLiteral("Ossimo1Form"));
    CalibrateFormClass = QString::fromLatin1(kOssimo1.calibration);
    CheckFormClass = QString::fromLatin1(kOssimo1.check);

    TabSheet& io = Tab(1);
    ReadBuilder diag = io.read(QStringLiteral("DIAGNOSTICS"));
    // The guard made from DIAGNOSTICS is handed to AddMeasuredValues, so the temperature and the
    // resistance give way to the fault texts of one and the same status word.
    const Guard status = diag.guard(StatusBits(InputStatus()));
    diag.indicator("lcSmartSenseFault", QStringLiteral("Замыкание датчика"), BitSet(3));
    AddWiringShown(diag);
    AddMeasuredValues(io, status, "INPUTOHM", "edInputOhm", QStringLiteral("Сопротивление, Ом:"));
    AddInsulation(io);
    AddHostIndicator(io);
    AddDialogButtons(io);

    TabSheet& params = Tab(2);
    auto function = params.read(QStringLiteral("DEVICEFUNCTION"));
    AddSwitches(function);
    // The wiring field shares the DEVICEFUNCTION word with the switches of AddSwitches, which take
    // bits 0 to 2 and 4 to 8. Automatic detection is put in front as item 0, which moves the named
    // schemes to item 1 onwards.
    function.bitField("cbSensorConnection", QStringLiteral("Схема подключения датчика:"),
                      QStringList{QStringLiteral("Автоопределение")} + WiringSchemes(), {14, 2, 0});
    AddSensorAndSubrange(params, ResistanceSensors(), 13, true);
    AddFilter(params);
    AddCurrents(params);
    // This key exists for Ossimo-1 alone: on Ossimo-2 the same register holds CJCTEMPERATURE.
    params.read(QStringLiteral("WIRERESISTANCE2W"))
        .input("edWireResistance", QStringLiteral("Сопротивление проводов, Ом для двухпроводной схемы подключения:"),
               DecimalRange(0, 100), Fixed(3));

    BuildOssimoStatus(QStringLiteral(" - Ossimo-1"), 0x39FF);

    TabSheet& service = Tab(4);
    AddSerialNumber(service);
    Service(service, "R0OFFSET", "edR0Offset", QStringLiteral("Смещение нуля:"));
    Service(service, "RGAIN", "edRGain", QStringLiteral("Коэффициент преобразования:"));
    Service(service, "IEXC", "edIExc", QStringLiteral("Ток возбуждения датчика, мкА:"), Fixed(1));
    Service(service, "VREF", "edVRef", QStringLiteral("Опорное напряжение, мВ:"), Fixed(1));
    AddDac(service, true);
}

void TOssimo1Form::bbCalibrateClick()
{
    // The test goes by the wiring that AddWiringShown displays from DIAGNOSTICS, not by the choice
    // in cbSensorConnection, so the constructor must have added that display. When it fails, the
    // refusal is shown and the base handler is not called.
    if (FourWireShown(QStringLiteral("Метрологическая настройка возможна только при\r\n"
                                     "четырехпроводной схеме подключения датчика.\r\n"
                                     "Включите четырехпроводную схему и повторите попытку!")))
        TOssimoForm::bbCalibrateClick();
}

QWidget* converters::MakeOssimo1Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TOssimo1Form>(node, host);
}
