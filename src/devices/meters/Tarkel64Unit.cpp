#include "devices/meters/Tarkel64Unit.h"

#include "core/features/SensorList.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/meters/MetersDialogs.h"
#include "kits/singlechannel/SingleChannelParts.h"

#include <QPushButton>
#include <QTabWidget>

using namespace page;
using namespace meters;
using namespace singlechannel;

namespace {

// Written to the virtual inputs, it restarts the instrument; the virtual
// inputs themselves are cleared with it.
constexpr int kRestartCommand = 16384;

const QStringList kDiscreteInputs = {QStringLiteral("СТАРТ/СТОП"), QStringLiteral("ПАУЗА"), QStringLiteral("ТАЙМЕР"),
                                     QStringLiteral("ПРЕДУСТАВКА")};
const char* const kLights[] = {"lcStartStop", "lcPause", "lcTimer", "lcPreset"};
const char* const kVirtualBoxes[] = {"chbVirtualStart", "chbVirtualPause", "chbVirtualTimer", "chbVirtualPreset"};

const QStringList kActiveStates = {QStringLiteral("Логический 0"), QStringLiteral("Логическая 1")};

} // namespace

TTarkel64Form::TTarkel64Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Tarkel64Form"));
    SetHelpContext(204);
    OwnsContextHelp = true;
    ProtectedOnly.controls = {QStringLiteral("bbCalibrate")};
    BuildInterfaceTab();
    BuildInputsTab();
    BuildOutputsTab();
    BuildInputParamsTab();
    BuildRegulatorTab();
    BuildTimersTab();
    BuildComparatorsTab();
    BuildOutputParamsTab();
    BuildAlarmTab();
    BuildMenuTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TTarkel64Form::BuildInterfaceTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Интерфейс связи"), 205, "pPort");
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).help(13);
    Choice(tab, "DEVICEBAUDRATE", "cbBaud", QStringLiteral("Скорость обмена:"),
           {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
            QStringLiteral("57600"), QStringLiteral("115200")},
           14);
    Choice(tab, "DEVICEPARITY", "cbParity", QStringLiteral("Формат передачи:"),
           {QStringLiteral("8-N-2"), QStringLiteral("8-N-1"), QStringLiteral("8-E-1"), QStringLiteral("8-O-1")}, 211);
    tab.buttonRow("bbResetDevice", QStringLiteral("Перезапустить устройство:"), QStringLiteral("Перезапуск"),
                  QStringLiteral("Перезапуск устройства"),
                  [](TDevicePage& p) { p.Write(QStringLiteral("VIRTUALINPUTS"), QString::number(kRestartCommand)); })
        .help(224)
        .leavesFocus();
}

void TTarkel64Form::BuildInputsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы"), 206, "pInOut");
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Аналоговые входы:"));
    Display(tab, "INPUTVALUE", "edInputValue", QStringLiteral("Измеренное значение:"), Fixed(3), 212);
    Display(tab, "INPUTMV", "edInputmV", QStringLiteral("Напряжение, мВ:"), Fixed(3), 213);
    Display(tab, "INPUTOHM", "edInputOhm", QStringLiteral("Сопротивление, Ом:"), Fixed(3), 214);
    Display(tab, "INPUTMA", "edInputmA", QStringLiteral("Входной ток, мА:"), Fixed(3), 215);
    tab.heading(QStringLiteral("Дискретные входы:"), QStringLiteral("Виртуальные входы:"));
    ReadBuilder inputs = tab.read(QStringLiteral("DINPUTS"));
    for (int bit = 0; bit < 4; ++bit)
        inputs.indicator(kLights[bit], kDiscreteInputs[bit], BitSet(bit)).help(bit < 2 ? 216 : 217);
    Display(tab, "CJCT", "edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1), 221)
        .focus(Focus::Frozen);
    ReadBuilder virtuals = tab.read(QStringLiteral("VIRTUALINPUTS"));
    // Each virtual input stands in the row of its discrete input, which names it.
    for (int bit = 0; bit < 4; ++bit)
        virtuals.functionBit(kVirtualBoxes[bit], QString(), bit)
            .beside(kLights[bit])
            .help(243)
            .toolTip(kDiscreteInputs[bit]);
    Display(tab, "ACTIVETIMER", "edActiveTimer", QStringLiteral("Время осталось активн. таймера:"), AsText(), 221);
    Display(tab, "ACTIVETIMERS", "edActiveTimerS", QStringLiteral("Время осталось акт. таймера, с:"), Fixed(0), 221);
    Display(tab, "CURRENTSP", "edCurrentSP", QStringLiteral("Текущая уставка:"), Fixed(3), 221);
    Display(tab, "ACTIVESP", "edActiveSP", QStringLiteral("Активная уставка:"), Fixed(3), 221);
    Display(tab, "CURRENTDEVIATION", "edCurrentDeviation", QStringLiteral("Текущее отклонение:"), Fixed(3), 221);
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(kTarkel64Calibration)); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(kTarkel64Check)); })
        .help(220);
}

void TTarkel64Form::BuildOutputsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Выходы"), 0, "Panel3");
    tab.heading(QStringLiteral("Аналоговый выход:"));
    // The output's values mean nothing while it is switched off, so they are not read then.
    const Guard function = tab.read(QStringLiteral("IOUTFUNC")).guard(Unless([](const QString& value) {
        return numtext::toInt64(value) == 0 ? std::optional<QString>(rsOutputOff) : std::nullopt;
    }));
    Display(tab, "IOUT", "edOutputmA", QStringLiteral("Выходной ток, мА:"), Fixed(3), 218).guardedBy(function);
    Display(tab, "IOUTNORM", "edOutputPerc", QStringLiteral("Выходной ток, %:"), Fixed(3), 218).guardedBy(function);
    tab.heading(QStringLiteral("Дискретные выходы:"));
    ReadBuilder outputs = tab.read(QStringLiteral("DOUTPUTS"));
    for (const Unit& u : repeat(4))
        outputs.functionBit(u.name("chbDo"), u.text(QStringLiteral("Состояние выхода %1")), u.index()).help(243);
}

void TTarkel64Form::BuildInputParamsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры входов"), 207, "pInParam");
    tab.compact();
    tab.heading(QStringLiteral("Аналоговый вход"));
    Choice(tab, "INPUTTYPE", "cbSensor", QStringLiteral("Тип датчика:"), page::InputTypes(), 226);
    Choice(tab, "DECIMALPOINT", "cbDecimalPoint", QStringLiteral("Положение десятичной точки:"),
           {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")}, 228);
    Decimal(tab, "SCALEBEGIN", "edScaleLow", QStringLiteral("Масштабирование - начало шкалы:"), 229);
    Decimal(tab, "SCALEEND", "edScaleHigh", QStringLiteral("Масштабирование - конец шкалы:"), 230);
    Choice(tab, "FILTER", "cbFilter", QStringLiteral("Постоянная времени фильтра, с:"),
           {QStringLiteral("0 - Фильтр отключен"), QStringLiteral("0,1"), QStringLiteral("0,2"), QStringLiteral("0,5"),
            QStringLiteral("1,0"), QStringLiteral("2,0"), QStringLiteral("5,0"), QStringLiteral("10,0"),
            QStringLiteral("20,0"), QStringLiteral("50,0")},
           227);
    Decimal(tab, "CORRECTIONVALUE", "edCorrectionValue", QStringLiteral("Корректирующее слагаемое:"), 231);
    tab.read(QStringLiteral("SQRTENABLE"))
        .switchBox("chbSquare", QStringLiteral("Извлечение квадратного корня"), 1, 0)
        .help(232);
    tab.heading(QStringLiteral("Дискретные входы"));
    Choice(tab, "DINPUTSTARTACTIVESTATE", "cbActiveStartStopState",
           QStringLiteral("Активное состояние входа СТАРТ/СТОП:"), kActiveStates, 233);
    Choice(tab, "DINPUTPAUSEACTIVESTATE", "cbActivePauseState", QStringLiteral("Активное состояние входа ПАУЗА:"),
           kActiveStates, 234);
    Choice(tab, "DINPUTTIMERACTIVESTATE", "cbActiveTimerState", QStringLiteral("Активное состояние входа ТАЙМЕР:"),
           kActiveStates, 233);
    Choice(tab, "DINPUTPRESETACTIVESTATE", "cbActivePredustState",
           QStringLiteral("Активное состояние входа ПРЕДУСТАВКА:"), kActiveStates, 234);
}

QWidget* meters::MakeTarkel64Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TTarkel64Form>(node, host);
}
