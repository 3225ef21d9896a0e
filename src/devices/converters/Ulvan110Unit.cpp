/*
 * Builds the settings page of the resistance converter and decides when its calibration may start.
 * The constructor ties instrument registers to widgets tab by tab, mostly through helpers shared
 * with the other converters. The calibrate button passes through a wiring check before the base
 * class handles it.
 */
#include "devices/converters/Ulvan110Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/ConvertersParts.h"

using namespace converters;
using namespace page;

// Tabs 1, 2 and 4 are filled here; the interface and status tabs come from their own helpers,
// called in between.
TUlvan110Form::TUlvan110Form(TprNode& node, QWidget* host) : TConverterForm(node, host)
{
    setObjectName(QStringLiteral("Ulvan110Form"));
    // The calibration table takes its form class from the same constant, so the page and the
    // dialog agree on the name.
    CalibrateFormClass = QString::fromLatin1(kUlvan110.calibration);
    CheckFormClass = QString::fromLatin1(kUlvan110.check);
    RaiseDtrAfterCalibration = true;
    BuildInterfaceTab();

    TabSheet& io = Tab(1);
    ReadBuilder diag = io.read(QStringLiteral("DIAGNOSTICS"));
    // The guard comes from the DIAGNOSTICS read and is handed to the measured values, so it has to
    // be made before them.
    const Guard status = diag.guard(StatusBits(InputStatus()));
    diag.indicator("lcOutBreaks", QStringLiteral("Обрыв выхода"), BitSet(6));
    AddWiringShown(diag);
    AddMeasuredValues(io, status, "INPUTOHM", "edInputOhm", QStringLiteral("Сопротивление, Ом:"));
    AddOutputIndicators(io);
    io.read(QStringLiteral("CONNRESISTANCE"))
        .display("edConnResistance", QStringLiteral("Сопротивление линии связи, Ом:"), Fixed(3));
    AddDialogButtons(io);

    TabSheet& params = Tab(2);
    auto function = params.read(QStringLiteral("DEVICEFUNCTION"));
    AddFunctionSwitches(function);
    // Automatic detection is put in front of the shared wiring list, which moves each scheme up by
    // one: two-wire becomes 1, three-wire 2 and four-wire 3, the same numbers the calibration
    // uses.
    function.bitField("cbSensorConnection", QStringLiteral("Схема подключения датчика:"),
                      QStringList{QStringLiteral("Автоопределение")} + WiringSchemes(), {14, 2, 0});
    AddOutputType(function);
    AddSensorAndSubrange(params, ResistanceSensors(), 13);
    AddFilter(params);
    AddHostCurrent(params);
    params.read(QStringLiteral("COMPRESISTANCE"))
        .input("edCompResistance", QStringLiteral("Компенсация сопротивления линии, Ом:"), DecimalRange(0, 100),
               Fixed(3));
    AddPassword(params);

    BuildStatusTab(QStringLiteral(" - Ulvan-110"), true, 0x3547);

    TabSheet& service = Tab(4);
    AddSerialNumber(service);
    service.read(QStringLiteral("RGAIN")).display("edRGain", QStringLiteral("Коэффициент преобразования:"));
    service.read(QStringLiteral("IEXC")).display("edIExc", QStringLiteral("Ток возбуждения датчика, мкА:"), Fixed(1));
    service.read(QStringLiteral("VREF")).display("edVRef", QStringLiteral("Опорное напряжение, мВ:"), Fixed(1));
    AddDac(service);
    service.read(QStringLiteral("EXCURCOEFF")).display("edExCurCoeff", QStringLiteral("Коэффициент поправки:"));
    service.read(QStringLiteral("DIODEVOLTAGE"))
        .display("edDiodeVoltage", QStringLiteral("Напряжение на диоде, mV:"), Fixed(3));
}

// The calibration dialog opens with four-wire recorded as the confirmed wiring without asking the
// instrument, and its four-wire points skip the rewiring step while that record stands. This check
// before opening is therefore what ties the record to the sensor's real connection.
void TUlvan110Form::bbCalibrateClick()
{
    if (FourWireShown(QStringLiteral("Метрологическая настройка возможна только при\r\n"
                                     "четырехпроводной схеме подключения датчика")))
        TConverterForm::bbCalibrateClick();
}

QWidget* converters::MakeUlvan110Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan110Form>(node, host);
}
