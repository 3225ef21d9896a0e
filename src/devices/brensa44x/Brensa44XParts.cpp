#include "devices/brensa44x/Brensa44XParts.h"

#include "core/features/SensorList.h"
#include "core/nodes/prModel.h"
#include "core/page/ConfigFileUnit.h"
#include "core/registers/NumberText.h"

#include <QPushButton>

using namespace page;
using namespace singlechannel;

namespace {

// Written to the virtual inputs, it restarts the module.
constexpr int kRestartCommand = 16384;
constexpr int kPageHelp = 204;
constexpr int kOutputs = 6;

void BuildInterfaceTab(TabSheet& tab)
{
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).help(13);
    singlechannel::Choice(tab, "DEVICEBAUDRATE", "cbBaud", QStringLiteral("Скорость обмена:"),
                          {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                           QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")},
                          14);
    singlechannel::Choice(
        tab, "DEVICEPARITY", "cbParity", QStringLiteral("Формат передачи:"),
        {QStringLiteral("8-N-2"), QStringLiteral("8-N-1"), QStringLiteral("8-E-1"), QStringLiteral("8-O-1")}, 211);
    tab.buttonRow("bbResetDevice", QStringLiteral("Перезапустить устройство:"), QStringLiteral("Перезапуск"),
                  QStringLiteral("Перезапуск модуля"),
                  [](TDevicePage& p) { p.Write(QStringLiteral("VIRTUALINPUTS"), QString::number(kRestartCommand)); })
        .help(224)
        .leavesFocus();
}

// The module sets and clears its outputs itself: a click asks it afresh
// and changes only the box's bit of what it says now.
write::Click FreshBit(const QString& key, int bit)
{
    return {[key, bit](TDevicePage& p, QWidget& box) {
        if (TprDevReg* word = p.Reg(key))
            p.Model().ReadReg(word);
        const QString fresh = p.Cached(key);
        if (fresh.isEmpty())
            return;
        const qint64 mask = qint64(1) << bit;
        const qint64 now = numtext::toInt64(fresh);
        const bool on = static_cast<QAbstractButton&>(box).isChecked();
        p.Write(key, QString::number(on ? now | mask : now & ~mask));
        TDevicePage::FocusParent(&box);
    }};
}

// A logger extreme is reset by writing the opposite end of the range into
// it, in the locale's form, which the register converts.
void ResetLogger(TDevicePage& p, const char* key, double value)
{
    p.Write(QString::fromLatin1(key), numtext::fixed(value, 1));
}

} // namespace

namespace brensa44x {

void BuildFrame(TDevicePage& page, std::span<const TabDef> tabs)
{
    page.SetHelpContext(kPageHelp);
    page.OwnsContextHelp = true;
    page.CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    page.ProtectedOnly.controls = {QStringLiteral("bbCalibrate")};
    page.UseConfigFiles(confignotice::kInterface, page.MainTimer);
    for (const TabDef& t : tabs)
        page.AddTab(QString::fromUtf8(t.caption), t.help, t.name);
    BuildInterfaceTab(page.Tab(0));
}

void AnalogValues(TabSheet& tab)
{
    Display(tab, "INPUTVALUE", "edInputValue", QStringLiteral("Измеренное значение:"), Fixed(3), 212);
    Display(tab, "INPUTMV", "edInputmV", QStringLiteral("Напряжение, мВ:"), Fixed(3), 213);
    Display(tab, "INPUTOHM", "edInputOhm", QStringLiteral("Сопротивление, Ом:"), Fixed(3), 214);
    Display(tab, "INPUTMA", "edInputmA", QStringLiteral("Входной ток, мА:"), Fixed(3), 215);
}

void AnalogParameters(TabSheet& tab)
{
    Choice(tab, "INPUTTYPE", "cbSensor", QStringLiteral("Тип датчика:"), InputTypes(), 226);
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
}

void ActiveStates(TabSheet& tab)
{
    const QStringList states = {QStringLiteral("Логический 0"), QStringLiteral("Логическая 1")};
    Choice(tab, "DINPUTSTARTACTIVESTATE", "cbActiveStartStopState",
           QStringLiteral("Активное состояние входа СТАРТ/СТОП:"), states, 233);
    Choice(tab, "DINPUTPAUSEACTIVESTATE", "cbActivePauseState", QStringLiteral("Активное состояние входа ПАУЗА:"),
           states, 234);
    Choice(tab, "DINPUTTIMERACTIVESTATE", "cbActiveTimerState", QStringLiteral("Активное состояние входа ТАЙМЕР:"),
           states, 233);
    Choice(tab, "DINPUTPRESETACTIVESTATE", "cbActivePredustState",
           QStringLiteral("Активное состояние входа ПРЕДУСТАВКА:"), states, 234);
}

void OutputStates(TabSheet& tab)
{
    tab.heading(QStringLiteral("Дискретные выходы:"));
    const QString key = QStringLiteral("DOUTPUTS");
    ReadBuilder outputs = tab.read(key);
    for (const Unit& u : repeat(kOutputs))
        outputs.functionBit(u.name("chbDo"), u.text(QStringLiteral("Состояние выхода %1")), u.index())
            .focus(Focus::Ignored)
            .tag(u.index())
            .writes(FreshBit(key, u.index()))
            .help(243);
}

void OutputType(TabSheet& tab)
{
    Choice(tab, "IOUTTYPE", "cbIOutType", QStringLiteral("Диапазон:"),
           {QStringLiteral("4 ... 20 мA"), QStringLiteral("0 ... 20 мA"), QStringLiteral("0 ... 5 мA")}, 247);
}

void OutputAlarmState(TabSheet& tab)
{
    Choice(tab, "IOUTERRSTATE", "cbIOutErrState", QStringLiteral("Аварийное состояние:"),
           {QStringLiteral("Текущее значение"), QStringLiteral("Верхняя границе диапазона"),
            QStringLiteral("Нижняя граница диапазона"), QStringLiteral("Верхняя границе диапазона + 10 %"),
            QStringLiteral("Нижняя граница диапазона - 10 % (только для 4 ... 20 мА)")},
           250);
}

void OutputHost(TabSheet& tab, const QString& label, double high)
{
    // Its bounds are exact in single precision, so both ends pass.
    Decimal(tab, "IOUTHOST", "edIOutHost", label, 258, 0, high);
}

void AlarmTimers(TabSheet& tab)
{
    Integer(tab, "INPUTERRTIME", "edInputErrTimer", QStringLiteral("Таймер ошибки входа, c:"), 0, 100, Sent::AsInteger,
            235);
    Integer(tab, "STARTBLOCKTIME", "edStartBlockTime", QStringLiteral("Время блокировки при включении, c:"), 1, 100,
            Sent::AsTyped, 258);
}

void LoggerAndErrors(TabSheet& tab)
{
    Display(tab, "LOGGERMAX", "edLoggerMax", QStringLiteral("Максимальное значение логгера:"), Fixed(3), 222)
        .focus(Focus::Frozen);
    Display(tab, "LOGGERMIN", "edLoggerMin", QStringLiteral("Минимальное значение логгера:"), Fixed(3), 223)
        .focus(Focus::Frozen);
    Display(tab, "DAYSONLINE", "edDaysOnline", QStringLiteral("Счетчик наработанного времени, часы:"), AsText(), 257)
        .focus(Focus::Frozen);
    Choice(tab, "ERRORCODE", "cbErrorCode", QStringLiteral("Контроль ошибок:"),
           {QStringLiteral("Нет ошибок"), QStringLiteral("Обрыв контура регулирования"),
            QStringLiteral("Обрыв датчика или нарушение границ диапазона"),
            QStringLiteral("Ошибка датчика холодного спая"), QStringLiteral("Ошибка EEPROM")},
           234)
        .disabled();
    tab.buttonBeside("edLoggerMax", "bbLoggerMaxReset", QStringLiteral("Сброс"),
                     QStringLiteral("Сброс максимального значения"),
                     [](TDevicePage& p) { ResetLogger(p, "LOGGERMAX", -999.0); })
        .help(224)
        .leavesFocus();
    tab.buttonBeside("edLoggerMin", "bbLoggerMinReset", QStringLiteral("Сброс"),
                     QStringLiteral("Сброс минимального значения"),
                     [](TDevicePage& p) { ResetLogger(p, "LOGGERMIN", 9999.0); })
        .help(225)
        .leavesFocus();
}

void DialogButtons(TabSheet& tab, const char* calibration, const char* check)
{
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [calibration](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(calibration)); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QStringLiteral("Внимание! Операция изменяет настройки!"),
               [check](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(check)); })
        .help(220);
}

} // namespace brensa44x
