/*
 * Builds one settings page that serves four meter models. A factory at the end fills a
 * MeterPageModel, and the constructor turns its flags into tabs and rows, so a model differs only
 * in data. The constructor first registers a read of DECIMALPOINT for every tick; scaled rows
 * fetch the result through Point() whenever they convert a value. AddScaled and AddChoice bind one
 * register to one control each. Tabs take their help topics from a running counter, so the order
 * of the builder calls matters.
 */
#include "devices/meters/Tarkel6XUnit.h"

#include "core/features/SensorList.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/meters/MetersDialogs.h"
#include "devices/meters/MetersParts.h"
#include "devices/meters/prTarkel6X.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <climits>

using namespace page;

namespace {

// Length limit of the read-only fields; the editable ones take kEntryLength.
constexpr int kDisplayLength = 16;
constexpr int kEntryLength = 14;
// Both limits fit in four characters, sign included. They are the same numbers that
// AddLoggerResets writes as text, so a change here has to be carried over there.
constexpr int kScaledLow = -999;
constexpr int kScaledHigh = 9999;
// The code a box's register holds before anyone set the box, shown as its
// clear state: a configuration file saved from the instrument may carry it
// back, though a click never writes it.
constexpr qint64 kUnset = 0;

// Both pairs are used with offset 1, so the first item is code 1 and the second is code 2; 0 is
// not the code of either.
const QStringList kInversion = {QStringLiteral("Без инверсии"), QStringLiteral("С инверсией")};
const QStringList kPermissions = {QStringLiteral("Без пароля"), QStringLiteral("Защищен паролем")};

// The measured value, or the instrument's text for a value that is no number.
QString inputValue(const QString& v)
{
    static const QStringList special = {QStringLiteral("NAN"), QStringLiteral("-NAN"), QStringLiteral("INF"),
                                        QStringLiteral("-INF")};
    if (special.contains(v))
        return rsNotANumber;
    return numtext::fixed(numtext::toDouble(v), 3);
}

// Test for the indicators: 1 lights the lamp, while 0 and negative values leave it dark.
std::function<bool(qint64)> positive()
{
    return [](qint64 v) { return v > 0; };
}

// The resets of the logger's extremes write the register's own bounds,
// whatever the decimal point.
void AddLoggerResets(TabSheet& tab)
{
    // The maximum is reset to the lowest value of the range, so that any higher reading can
    // replace it. Writing 0 would hide a peak that stays below zero.
    tab.button("bbLoggerMaxReset", QStringLiteral("Сброс max"), QStringLiteral("Сброс максимального значения"),
               [](TDevicePage& p) { p.Write(QStringLiteral("LOGGERMAX"), QStringLiteral("-999")); })
        .help(224)
        .leavesFocus();
    // The mirror case: the minimum starts again from the top of the range, so that any lower
    // reading can replace it.
    tab.button("bbLoggerMinReset", QStringLiteral("Сброс min"), QStringLiteral("Сброс минимального значения"),
               [](TDevicePage& p) { p.Write(QStringLiteral("LOGGERMIN"), QStringLiteral("9999")); })
        .help(225)
        .leavesFocus();
}

} // namespace

TMeterForm::TMeterForm(TprNode& node, QWidget* host, const meters::MeterPageModel& model) : TDevicePage(node, host)
{
    setObjectName(QString::fromLatin1(model.formName));
    SetHelpContext(model.help);
    OwnsContextHelp = true;
    // Both names must match the buttons declared in BuildInputsTab. The first is listed to be
    // shown only in protected mode, the second to be usable only then.
    ProtectedOnly.shown = {QStringLiteral("bbPesec")};
    ProtectedOnly.controls = {QStringLiteral("bbCalibrate")};
    // Must be set before the first NextTab call. Tarkel61, for example, has form topic 264, so its
    // five tabs take 265 to 269, and the block of Tarkel62 starts right after at 270.
    nextTabHelp_ = model.help + 1;
    // Registered before the tabs are built, so that the point is read ahead of the values that are
    // scaled by it.
    EveryTick(QStringLiteral("DECIMALPOINT"), [this](const QString* value) {
        qint64 n = 0;
        // A failed read arrives as a null pointer, which is tested before it is dereferenced. The
        // bounds keep the cast below from narrowing: 4294967297 would otherwise turn into 1 and
        // pass for a real code. Any such case gives 0, so a point from an earlier tick is not
        // kept.
        const bool ok = value && numtext::tryInt64(*value, n) && n >= INT_MIN && n <= INT_MAX;
        DecimalPoint = ok ? int(n) : 0;
    });
    BuildInterfaceTab();
    BuildInputsTab(model);
    BuildInputParamsTab(model);
    // Tarkel60 has neither output and ends up with four tabs; Tarkel61 adds the output tab and has
    // five; Tarkel62 and Tarkel63C add the comparator tab as well and have six.
    if (model.comparator)
        BuildComparatorTab(model);
    if (model.currentOutput || model.comparator)
        BuildOutputParamsTab(model);
    BuildGeneralTab(model);
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

TMeterForm::~TMeterForm() = default;

// Each call uses up one help topic. Adding, dropping or moving a tab therefore shifts the topics
// of all tabs built after it, and the help has to match.
TabSheet& TMeterForm::NextTab(const QString& caption) { return AddTab(caption, nextTabHelp_++); }

// Returns a function that looks up DecimalPoint at the time of the call. While the tabs are being
// built the field is still 0, so passing its value would fix the scaled rows at that. The function
// holds this and must not be called after the form is gone.
std::function<int()> TMeterForm::Point() const
{
    return [this] { return DecimalPoint; };
}

// Binds an editable number whose decimal places follow the instrument's current point. The limits
// are passed on with Point(), so the row adapts when the point changes and need not be rebuilt.
void TMeterForm::AddScaled(TabSheet& tab, const char* key, const char* name, const QString& label, int low, int high,
                           int help)
{
    meters::ScaledInput(tab.read(QString::fromLatin1(key)), name, label, low, high, Point())
        .maxLength(kEntryLength)
        .help(help);
}

// The offset is the code of the first item, and item i stands for code i + offset. The order of a
// list is thus part of the register's meaning, and a new item may only go at the end unless the
// codes change with it.
void TMeterForm::AddChoice(TabSheet& tab, const char* key, const char* name, const QString& label,
                           const QStringList& items, int offset, int help)
{
    tab.read(QString::fromLatin1(key)).choice(name, label, items, Offset(offset)).help(help);
}

void TMeterForm::BuildInterfaceTab()
{
    TabSheet& tab = NextTab(QStringLiteral("Интерфейс связи"));
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>."));
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).help(13);
    // The offset is 2, so "4800" is code 2, "9600" is code 3 and "115200" is code 7.
    AddChoice(tab, "DEVICEBAUDRATE", "cbBaud", QStringLiteral("Скорость обмена:"),
              {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
               QStringLiteral("57600"), QStringLiteral("115200")},
              2, 14);
    AddChoice(tab, "DEVICEPARITY", "cbParity", QStringLiteral("Формат передачи:"),
              {QStringLiteral("8-N-2"), QStringLiteral("8-N-1"), QStringLiteral("8-E-1"), QStringLiteral("8-O-1")}, 1,
              211);
}

// The order of the two keys matters: firstDecides judges the first, IOUTFUNC, and t.back() takes
// the last, IOUT, as the value to show.
void TMeterForm::AddOutputCurrent(TabSheet& tab)
{
    // The output current means nothing while the output is off, so it is not read then.
    tab.read(
           {QStringLiteral("IOUTFUNC"), QStringLiteral("IOUT")}, [](const QStringList& t) { return t.back(); },
           KeyReads::UntilFirstFailure)
        .firstDecides(Unless([](const QString& function) {
            // Code 1 is the "off" item of the IOUTFUNC list in BuildOutputParamsTab. Returning a
            // text settles the field with that text; nullopt lets the read go on to IOUT.
            return numtext::toInt64(function) == 1 ? std::optional<QString>(rsOutputOff) : std::nullopt;
        }))
        .display("edOutputmA", QStringLiteral("Выходной ток, мА:"), Fixed(3))
        .maxLength(kDisplayLength)
        .help(218);
}

void TMeterForm::BuildInputsTab(const meters::MeterPageModel& model)
{
    TabSheet& tab = NextTab(QStringLiteral("Входы и выходы"));
    // Captures tab by reference, which holds because the helper is used only inside this method.
    // It returns the builder so that single rows can add a focus rule.
    auto display = [&tab](const char* key, const char* name, const QString& label, Format format, int help) {
        return tab.read(QString::fromLatin1(key))
            .display(name, label, std::move(format))
            .maxLength(kDisplayLength)
            .help(help);
    };
    tab.heading(QStringLiteral("Вход:"));
    display("INPUTVALUE", "edInputValue", QStringLiteral("Измеренное значение:"), inputValue, 212);
    display("INPUTMV", "edInputmV", QStringLiteral("Напряжение, мВ:"), Fixed(3), 213);
    display("INPUTOHM", "edInputOhm", QStringLiteral("Сопротивление, Ом:"), Fixed(3), 214);
    display("INPUTMA", "edInputmA", QStringLiteral("Входной ток, мА:"), Fixed(3), 215);
    if (model.comparator) {
        tab.read(QStringLiteral("DINPUTBLOCKSTATE"))
            .indicator("lcBlockState", QStringLiteral("Состояние входа БЛОК."), positive())
            .help(216);
        tab.read(QStringLiteral("DINPUTPRESETSTATE"))
            .indicator("lcPresetState", QStringLiteral("Состояние входа ПРЕДУСТ."), positive())
            .help(217);
    }
    // The heading covers the current and the discrete output, so either one calls for it. On
    // Tarkel60 it is absent and the cold-junction row follows the input rows directly.
    if (model.currentOutput || model.comparator)
        tab.heading(QStringLiteral("Выход:"));
    if (model.currentOutput)
        AddOutputCurrent(tab);
    if (model.comparator)
        tab.read(QStringLiteral("DOUTSTATE"))
            .indicator("lcDigOutput", QStringLiteral("Состояние дискретного выхода"), positive())
            .help(219);
    display("CJCT", "edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1), 221)
        .focus(Focus::Frozen);
    tab.heading(QStringLiteral("Логгер:"));
    // The logger's extremes are scaled by the instrument's decimal point, whereas the measured
    // value above is converted as a plain number and shown with three decimals.
    display("LOGGERMAX", "edLoggerMax", QStringLiteral("Максимальное значение:"), Scaled(Point()), 222)
        .focus(Focus::Frozen);
    display("LOGGERMIN", "edLoggerMin", QStringLiteral("Минимальное значение:"), Scaled(Point()), 223)
        .focus(Focus::Frozen);

    AddLoggerResets(tab);
    tab.newButtonRow();
    // The click handlers run long after the constructor has returned, and the model is a temporary
    // made by the factory. The names are therefore copied into strings that the lambdas own;
    // capturing model by reference would leave them dangling.
    const QString calibration = QString::fromLatin1(model.dialogs.calibration);
    const QString check = QString::fromLatin1(model.dialogs.check);
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [calibration](TDevicePage& p) { p.OpenDialog(calibration); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QStringLiteral("Внимание! Операция изменяет настройки!"),
               [check](TDevicePage& p) { p.OpenDialog(check); })
        .help(220);
    // The cast relies on this button being declared by TMeterForm alone, so the page handed to the
    // handler is that form.
    ButtonDecl pesec =
        tab.button("bbPesec", QStringLiteral("Убить RS-485!!!"), QStringLiteral("Внимание! Эта операция необратима!"),
                   [](TDevicePage& p) { static_cast<TMeterForm&>(p).bbPesecClick(); });
    // The button starts hidden and disabled, so it cannot be clicked before protected mode has
    // been established. bbPesecClick checks the mode again.
    pesec->setVisible(false);
    pesec.disabled().leavesFocus().silencesInstrument();
}

void TMeterForm::BuildInputParamsTab(const meters::MeterPageModel& model)
{
    TabSheet& tab = NextTab(QStringLiteral("Параметры входов"));
    tab.compact();
    // Sensor codes do not map to items by a fixed offset, so a pair of functions translates them,
    // one for showing a code and one for writing a choice. The two must stay inverse to each other
    // and in step with the items of InputTypes.
    tab.read(QStringLiteral("INPUTTYPE"))
        .choice("cbSensor", QStringLiteral("Тип датчика:"), page::InputTypes(QStringLiteral("+")),
                CodeTable(TprMeter::CodeToIndex, TprMeter::IndexToCode))
        .help(226);
    // The 0 in the first caption is a time, not a code: with offset 1 "filter off" is code 1,
    // "0,1" is code 2 and "50,0" is code 10.
    AddChoice(tab, "FILTER", "cbFilter", QStringLiteral("Постоянная времени фильтра, с:"),
              {QStringLiteral("0 - Фильтр отключен"), QStringLiteral("0,1"), QStringLiteral("0,2"),
               QStringLiteral("0,5"), QStringLiteral("1,0"), QStringLiteral("2,0"), QStringLiteral("5,0"),
               QStringLiteral("10,0"), QStringLiteral("20,0"), QStringLiteral("50,0")},
              1, 227);
    // This list writes the same register that the constructor reads on every tick. After a change
    // to "00,00", code 3, the scaled rows use the new point once a later tick has read it back.
    AddChoice(tab, "DECIMALPOINT", "cbDecimalPoint", QStringLiteral("Положение десятичной точки:"),
              {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")}, 1,
              228);
    AddScaled(tab, "SCALEBEGIN", "edScaleLow", QStringLiteral("Масштабирование - начало шкалы:"), kScaledLow,
              kScaledHigh, 229);
    AddScaled(tab, "SCALEEND", "edScaleHigh", QStringLiteral("Масштабирование - конец шкалы:"), kScaledLow, kScaledHigh,
              230);
    AddScaled(tab, "CORRECTIONVALUE", "edCorrectionValue", QStringLiteral("Корректирующее слагаемое:"), kScaledLow,
              kScaledHigh, 231);
    // The code pair is 2, 1 here but 1, 2 for DELAYEDALARM on the comparator tab, so the two boxes
    // code their states the opposite way round. EitherCode must repeat the pair of its own
    // switchBox; kUnset adds the third code that a configuration file may hold.
    tab.read(QStringLiteral("SQRTENABLE"))
        .switchBox("chbSquare", QStringLiteral("Извлечение квадратного корня"), 2, 1)
        .stores(EitherCode(2, 1, kUnset))
        .help(232);
    if (model.comparator) {
        AddChoice(tab, "DINPUTBLOCKACTIVESTATE", "cbActiveBlockState",
                  QStringLiteral("Активное состояние входа БЛОК.:"), kInversion, 1, 233);
        AddChoice(tab, "DINPUTPRESETACTIVESTATE", "cbActivePresetState",
                  QStringLiteral("Активное состояние входа ПРЕДУСТ.:"), kInversion, 1, 234);
    }
    // The timer has a point of its own: the constant 2 stands for "000,0", one decimal, so a
    // register value of 15 reads as 1,5 minutes whatever DECIMALPOINT says.
    if (model.currentOutput || model.comparator) {
        // Minutes kept in tenths.
        meters::ScaledInput(tab.read(QStringLiteral("INPUTERRTIMER")), "edInputErrTimer",
                            QStringLiteral("Таймер ошибки входа, мин:"), 0, 600, [] { return 2; })
            .maxLength(kEntryLength)
            .help(235);
        tab.read(QStringLiteral("STARTBLOCKTIME"))
            .input("edStartBlockTime", QStringLiteral("Время блокировки при включении, c:"), IntRange(1, 100))
            .maxLength(kEntryLength)
            .focus(Focus::Frozen)
            .help(258);
    }
}

// Shared by two tabs: the comparator tab of a model with bounds and the output tab of a model that
// has a current output but no comparator. The proportional band starts at 2, which keeps zero and
// negative widths out, while the setpoint may use the full range.
void TMeterForm::AddRegulator(TabSheet& tab)
{
    AddScaled(tab, "PBAND", "edPBand", QStringLiteral("Зона пропорциональности:"), 2, kScaledHigh, 245);
    AddScaled(tab, "PSETPOINT", "edPSetPoint", QStringLiteral("Уставка П-регулятора:"), kScaledLow, kScaledHigh, 246);
}

void TMeterForm::BuildComparatorTab(const meters::MeterPageModel& model)
{
    TabSheet& tab = NextTab(QStringLiteral("Компаратор и регулятор"));
    tab.compact();
    if (model.bounds) {
        AddScaled(tab, "COMPLOW", "edCompLow", QStringLiteral("Нижняя граница уставки:"), kScaledLow, kScaledHigh, 236);
        AddScaled(tab, "COMPHIGH", "edCompHigh", QStringLiteral("Верхняя граница уставки:"), kScaledLow, kScaledHigh,
                  237);
    }
    // With offset 1 the number at the start of each caption equals its register code, so the
    // numbering and the order must be changed together.
    AddChoice(tab, "COMPFUNC", "cbCompFunc", QStringLiteral("Функция компаратора:"),
              {QStringLiteral("1: Прямая с независимым заданием порогов"),
               QStringLiteral("2: Прямая с заданием центра и ширины гистерезиса"),
               QStringLiteral("3: Обратная с независимым заданием порогов"),
               QStringLiteral("4: Обратная с заданием центра и ширины гистерезиса"),
               QStringLiteral("5: Попадание в интервал с независимым заданием границ"),
               QStringLiteral("6: Попадание в интервал с заданием центра и ширины гистерезиса"),
               QStringLiteral("7: Попадание вне интервала с независимым заданием границ"),
               QStringLiteral("8: Попадание вне интервала с заданием центра и ширины гистерезиса")},
              1, 238);
    // In the keys a doubled H stands for the capital letter on the label and a single H for the
    // small one: COMPHH is H and COMPH is h. The preset pair COMPPREHH and COMPPREH follows the
    // same rule, so the two are easily swapped.
    AddScaled(tab, "COMPHH", "edCompHH", QStringLiteral("Уставка H:"), kScaledLow, kScaledHigh, 239);
    AddScaled(tab, "COMPH", "edCompH", QStringLiteral("Уставка h (гистерезис):"), kScaledLow, kScaledHigh, 240);
    AddScaled(tab, "COMPPREHH", "edCompPHH", QStringLiteral("Предуставка PH:"), kScaledLow, kScaledHigh, 241);
    AddScaled(tab, "COMPPREH", "edCompPH", QStringLiteral("Предуставка Ph:"), kScaledLow, kScaledHigh, 242);
    tab.read(QStringLiteral("DELAYEDALARM"))
        .switchBox("chbDelayedAlarm", QStringLiteral("Отложенная сигнализация"), 1, 2)
        .stores(EitherCode(1, 2, kUnset))
        .help(243);
    // Whole seconds, not subject to the decimal point, hence the plain integer range in place of
    // AddScaled.
    tab.read(QStringLiteral("COMPDELAY"))
        .input("edCompDelay", QStringLiteral("Время задержки срабатывания компаратора, с:"), IntRange(0, 9999))
        .maxLength(kEntryLength)
        .focus(Focus::Frozen)
        .help(244);
    if (model.bounds)
        AddRegulator(tab);
}

void TMeterForm::BuildOutputParamsTab(const meters::MeterPageModel& model)
{
    TabSheet& tab = NextTab(QStringLiteral("Параметры выходов"));
    if (model.currentOutput) {
        AddChoice(tab, "IOUTTYPE", "cbIOutType", QStringLiteral("Тип токового выхода:"),
                  {QStringLiteral("4 ... 20 мA"), QStringLiteral("0 ... 20 мA"), QStringLiteral("0 ... 5 мA")}, 1, 247);
        AddChoice(tab, "IOUTREVERSE", "cbIOutReverse", QStringLiteral("Наклон токовой характеристики:"),
                  {QStringLiteral("Прямой (увеличение значения = увеличение тока)"),
                   QStringLiteral("Обратный (увеличение значения = уменьшение тока)")},
                  1, 248);
        // These two items are codes 3 and 4 in both lists below. With the comparator they follow
        // two other items that start at code 1; without it they stand alone and the offset of 3
        // keeps the codes the same.
        const QStringList translation = {QStringLiteral("Трансляция входного сигнала"),
                                         QStringLiteral("Трансляция рассогласования (уставка - входной сигнал)")};
        // Without the comparator the output can only translate: its list starts at code 3.
        if (model.comparator)
            AddChoice(tab, "IOUTFUNC", "cbIOutFunc", QStringLiteral("Назначение токового выхода:"),
                      QStringList{QStringLiteral("Отключен"), QStringLiteral("Дискретный выход компаратора")}
                          + translation,
                      1, 249);
        else
            AddChoice(tab, "IOUTFUNC", "cbIOutFunc", QStringLiteral("Назначение токового выхода:"), translation, 3,
                      249);
        AddChoice(tab, "IOUTERRSTATE", "cbIOutErrState",
                  QStringLiteral("Состояние токового выхода при срабатывании сигнализации:"),
                  {QStringLiteral("Текущее значение"), QStringLiteral("Верхняя границе диапазона"),
                   QStringLiteral("Нижняя граница диапазона"), QStringLiteral("Верхняя границе диапазона + 10 %"),
                   QStringLiteral("Нижняя граница диапазона - 10 % (только для 4 ... 20 мА)")},
                  1, 250);
    }
    if (model.comparator) {
        AddChoice(tab, "DOUTFUNC", "cbDOutFunc", QStringLiteral("Назначение дискретного выхода:"),
                  {QStringLiteral("Выход компаратора"), QStringLiteral("Функциональная сигнализация"),
                   QStringLiteral("Компаратор и сигнализация (приоритет сигнализации)")},
                  1, 251);
        AddChoice(tab, "DOUTERRSTATE", "cbDOutErrState",
                  QStringLiteral("Состояние дискретного выхода при срабатывании сигнализации:"),
                  {QStringLiteral("Включен"), QStringLiteral("Отключен")}, 1, 252);
    }
    // Only Tarkel61 meets this condition. It has no comparator tab, so its regulator rows go here;
    // the extra test keeps Tarkel63C from getting them twice.
    if (model.currentOutput && !model.comparator)
        AddRegulator(tab);
}

void TMeterForm::BuildGeneralTab(const meters::MeterPageModel& model)
{
    TabSheet& tab = NextTab(QStringLiteral("Общие"));
    tab.compact();
    AddChoice(tab, "PERMISSIONSCONFIG", "cbPermissionsConfig", QStringLiteral("Доступ к меню Конфигурирование:"),
              kPermissions, 1, 253);
    AddChoice(tab, "PERMISSIONSCONTROL", "cbPermissionsControl", QStringLiteral("Доступ к оперативным параметрам:"),
              kPermissions, 1, 254);
    // The same items serve the main and the operative parameters with offset 1, so a code depends
    // on the model. The logger maximum is code 1 on Tarkel60, 3 on Tarkel61, 7 on Tarkel62 and 9
    // on Tarkel63C.
    AddChoice(tab, "MAINPARAM", "cbMainParam", QStringLiteral("Основной параметр:"), model.params, 1, 255);
    const int operParams = (model.currentOutput || model.comparator) ? 5 : 4;
    for (const Unit& u : repeat(operParams))
        tab.read(u.key("OPERPARAM"))
            .choice(u.name("cbOperParam"), u.text(QStringLiteral("Оперативный параметр %1:")), model.params, Offset(1))
            .help(256);
    tab.read(QStringLiteral("DAYSONLINESTATE"))
        .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
        .maxLength(kDisplayLength)
        .focus(Focus::Frozen)
        .help(257);
}

void TMeterForm::bbPesecClick()
{
    // Protected mode may have gone since the last tick showed the button.
    auto* meter = qobject_cast<TprMeter*>(&Model());
    // All three conditions are needed: protected mode still on, a model of type TprMeter, for
    // which qobject_cast otherwise gives null, and a register that is set. If one fails, the click
    // does nothing.
    if (ProtectedMode() && meter && meter->KillRS485Reg) {
        // The guard lives until the end of the block and so spans the write.
        platform::BusyCursorGuard busy;
        Model().WriteReg(meter->KillRS485Reg, QStringLiteral("1"));
    }
}

namespace {

// These texts and lists are built during static initialization. The factories read them, so they
// must not be called from the static initializers of another source file, where the order is not
// defined.
const QString kMax = QStringLiteral("Максимальное значение параметра");
const QString kMin = QStringLiteral("Минимальное значение параметра");
const QString kPoint = QStringLiteral("Положение десятичной точки");
const QString kDays = QStringLiteral("Счетчик наработанного времени");
const QString kNone = QStringLiteral("[параметр отстутствует]");
// The order gives the codes: these six come first on Tarkel62 and Tarkel63C and take codes 1 to 6.
// An item inserted here moves every later parameter of both models.
const QStringList kComparatorParams = {
    QStringLiteral("Активная уставки компаратора AH"), QStringLiteral("Активная уставки компаратора Ah"),
    QStringLiteral("Уставка компаратора H"),           QStringLiteral("Уставка компаратора h"),
    QStringLiteral("Предуставка компаратора PH"),      QStringLiteral("Предуставка компаратора Ph")};
const QStringList kRegulatorParams = {QStringLiteral("Зона пропорциональности П-регулятора"),
                                      QStringLiteral("Уставка П-регулятора")};
const QStringList kCurrentParams = {QStringLiteral("Значение тока в токовом выходе, мА"),
                                    QStringLiteral("Значение тока в токовом выходе, %")};

} // namespace

// The three flags are left out and keep their false defaults, which makes this the plain indicator
// without outputs or comparator.
QWidget* meters::MakeTarkel60Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TMeterForm>(node, host,
                                               MeterPageModel{.formName = "Tarkel60Form",
                                                              .dialogs = kTarkel60,
                                                              .help = 259,
                                                              .params = {kMax, kMin, kPoint, kDays, kNone}});
}

QWidget* meters::MakeTarkel61Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TMeterForm>(node, host,
                                               MeterPageModel{.formName = "Tarkel61Form",
                                                              .dialogs = kTarkel61,
                                                              .help = 264,
                                                              .currentOutput = true,
                                                              .params = kRegulatorParams + QStringList{kMax, kMin}
                                                                        + kCurrentParams
                                                                        + QStringList{kPoint, kDays, kNone}});
}

QWidget* meters::MakeTarkel62Page(TprNode& node, QWidget* host)
{
    // Leaving out bounds drops the two setpoint limits and the regulator rows from the comparator
    // tab, and the parameter list accordingly has no regulator items.
    return registration::ShownPage<TMeterForm>(
        node, host,
        MeterPageModel{.formName = "Tarkel62Form",
                       .dialogs = kTarkel62,
                       .help = 270,
                       .comparator = true,
                       .params = kComparatorParams + QStringList{kMax, kMin, kPoint, kDays, kNone}});
}

QWidget* meters::MakeTarkel63CPage(TprNode& node, QWidget* host)
{
    // With all three flags set this page shows every optional row. Its form topic 204 is the one
    // TTarkel64Form uses, and its six tabs take 205 to 210.
    return registration::ShownPage<TMeterForm>(node, host,
                                               MeterPageModel{.formName = "Tarkel63CForm",
                                                              .dialogs = kTarkel63C,
                                                              .help = 204,
                                                              .currentOutput = true,
                                                              .comparator = true,
                                                              .bounds = true,
                                                              .params = kComparatorParams + kRegulatorParams
                                                                        + QStringList{kMax, kMin} + kCurrentParams
                                                                        + QStringList{kPoint, kDays, kNone}});
}
