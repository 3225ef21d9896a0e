#include "devices/converters/ConvertersCheck.h"

#include "core/dialogs/CheckDialog.h"
#include "core/platform/Platform.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersParts.h"
#include "devices/converters/prRangedConverter.h"

#include <QPointer>

using namespace check;
using namespace converters;

namespace {

// The check needs a live output: no reversed characteristic, no control
// of the output over the network (the unified-signal models keep those
// switches in bits 0 and 2).
constexpr quint32 kTemperatureTestBits = 0x104;
constexpr quint32 kUnifiedTestBits = 0x5;

constexpr int kDefaultsPauseMs = 1000;
constexpr int kUnifiedDefaultsPauseMs = 500;
constexpr int kOutTypeSettleMs = 500;

check::Display Measured(const char* name, const char* key, int decimals, page::StatusRule status)
{
    return {QStringLiteral("Измеренное значение:"), {key, name, decimals, std::move(status)}};
}

page::StatusRule Limits() { return TConverterForm::InputStatus(); }

// The restart that makes a new output type take effect, behind the guard
// that opens it; the guard goes back as found on closing (the table's
// guards hold it), as the operator never chose it.
Step Restart(quint32 guard)
{
    return dlg::Sequence(dlg::WithFailure({Enable(guard), Command(kCmdRestart)}, dlg::OnFailure::Ignore))
        .saying(QStringLiteral("Рестарт устройства: новый тип выхода вступит в силу"));
}
page::StatusRule BreakOnly() { return {{{0, rsSensorBreak}}}; }

check::Display CurrentOutput() { return {QStringLiteral("Расчетный ток, мА:"), {"IOUT", "edOutputC", 3}}; }

// The sub-range captions the page filled when it opened.
std::function<QString(int, int)> Captions(TprModel& node)
{
    QPointer<TprRangedConverter> model(qobject_cast<TprRangedConverter*>(&node));
    return [model](int sensor, int subrange) { return model ? model->RangeTexts.Text(sensor, subrange) : QString(); };
}

// The function word's bits cleared, the compensation on where a status
// word tells it (compensationKey), the zeroed register at 0.
Steps TestSetup(quint32 bits, const char* compensationKey, const char* zeroed = "FILTER")
{
    Steps steps{ClearBits("DEVICEFUNCTION", bits)};
    if (compensationKey)
        steps.push_back(CompensationOn(compensationKey));
    steps.push_back(Put(zeroed, 0));
    return steps;
}

// A converter says with a beep on closing that the check is over; what the
// test set-up changed goes back as it was (the function word and the
// zeroed register, and the sensor type and sub-range unless the operator
// chose them). What the operator chooses in the lists stays as chosen.
Table ConverterTable(const QString& caption, Steps setup, std::vector<const char*> saved = kChangedForWork)
{
    Table t;
    t.caption = caption;
    t.saved = std::move(saved);
    t.moments.opening = std::move(setup);
    t.moments.closing = {dlg::Beep()};
    t.panels = {Values{}, Lists{}, Buttons{}};
    return t;
}

// The panels of a converter's check, in the order the tick reads them.
struct Panels {
    Values& values;
    Lists& lists;
    Buttons& buttons;
};

Panels PanelsOf(Table& t) { return {*PanelOf<Values>(t), *PanelOf<Lists>(t), *PanelOf<Buttons>(t)}; }

Table OperatorsLists(Table t)
{
    Lists& lists = *PanelOf<Lists>(t);
    lists.sensor->operatorsChoice = true;
    if (lists.subrange)
        lists.subrange->operatorsChoice = true;
    if (lists.outType)
        lists.outType->operatorsChoice = true;
    return t;
}

// The thermocouple converters' set-up switches the compensation on; it
// goes back off where it was off.
Table CompensatedTable(const QString& caption, const char* compensationKey)
{
    return ConverterTable(caption, TestSetup(kTemperatureTestBits, compensationKey));
}

// Resistance input: Ossimo-1 and Ulvan-110.
Table ResistanceTable(TprModel& node, const QString& caption, Steps defaults)
{
    Table t = ConverterTable(caption, TestSetup(kTemperatureTestBits, nullptr));
    auto [values, lists, buttons] = PanelsOf(t);
    lists.sensor = SensorChoice(ResistanceSensors());
    lists.subrange = SubrangeChoice(13);
    values.inputs = {{QStringLiteral("Сопротивление, Ом:"), {"INPUTOHM", "edInputOhm", 3, BreakOnly()}},
                     Measured("edInputT", "INPUTT", 1, Limits())};
    values.output = CurrentOutput();
    buttons.buttons = {DefaultsButton(std::move(defaults))};
    lists.subrangeNames = NumberedRanges{Captions(node)};
    return t;
}

// Voltage and thermocouple input: Ossimo-2 and Ulvan-111.
Table ThermocoupleTable(TprModel& node, const QString& caption, bool dashedA3, const char* compensationKey)
{
    Table t = CompensatedTable(caption, compensationKey);
    auto [values, lists, buttons] = PanelsOf(t);
    lists.sensor = SensorChoice(ThermocoupleSensors(false, dashedA3));
    lists.subrange = SubrangeChoice(9);
    values.inputs = {Measured("edInputT", "INPUTT", 1, Limits()),
                     {QStringLiteral("Напряжение, мВ:"), {"INPUTMV", "edInputmV", 3, Limits()}}};
    values.output = CurrentOutput();
    buttons.buttons = {DefaultsButton({Put("DEVICEFUNCTION", 1), Put("SENSORTYPE", 1), Put("SUBRANGE", 4)})};
    lists.subrangeNames = NumberedRanges{Captions(node)};
    return t;
}

// Unified signals: Ulvan-112 and Ulvan-113.
Table UnifiedTable(TprModel& node, const QString& caption)
{
    std::vector<const char*> saved = kChangedForWork;
    saved.push_back("OUTTYPE");
    Table t = ConverterTable(caption, TestSetup(kUnifiedTestBits, nullptr), std::move(saved));
    t.guards = {"CALIBRATIONENABLE"};
    auto [values, lists, buttons] = PanelsOf(t);
    lists.sensor = SensorChoice({QStringLiteral("1: Напряжение"), QStringLiteral("2: Ток")});
    lists.subrange = SubrangeChoice(4);
    lists.outType = Choice{
        "cbOutType",
        QStringLiteral("Тип выхода:"),
        {QStringLiteral("J1: Ток 0 ... 5 мА"), QStringLiteral("J2: Ток 0 ... 20 мА"),
         QStringLiteral("J3: Ток 4 ... 20 мА"), QStringLiteral("U1: Напряжение 0 ... 1 В"),
         QStringLiteral("U2: Напряжение 0 ... 2,5 В"), QStringLiteral("U3: Напряжение 0 ... 5 В"),
         QStringLiteral("U4: Напряжение 0 ... 10 В")},
        "OUTTYPE",
        {},
        false,
        false,
        // The new output type takes effect after a restart.
        [](int index) {
            return Steps{PutText("OUTTYPE", Number(index)).then(kOutTypeSettleMs), Restart(chosen::kServiceEnable)};
        }};
    values.inputs = {Measured("edInputValue", "INPUTVALUE", 4, Limits())};
    values.output = check::Display{QStringLiteral("Расчетное значение выхода:"), {"IOUT", "edOutputC", 3}};
    values.groupLabels = false;
    const int pause = kUnifiedDefaultsPauseMs;
    buttons.buttons = {DefaultsButton({Put("SENSORTYPE", 1).then(pause), Put("SUBRANGE", 2).then(pause),
                                       Put("OUTTYPE", 2).then(pause), Put("DEVICEFUNCTION", 2).then(pause),
                                       Put("ALERTTHRESHOLD1", 75).then(pause), Put("ALERTTHRESHOLD2", 0).then(pause),
                                       Put("ALERTFUNC", 0).then(pause), Restart(chosen::kServiceEnable)})};
    lists.subrangeNames = NumberedRanges{Captions(node)};
    return t;
}

// The first-generation RMS converters: Ulvan-120 and Ulvan-121. A new output
// type takes effect after a restart, which the restart guard opens.
Table RmsTable(TprModel& node, const QString& caption)
{
    Table t = ConverterTable(caption, TestSetup(kUnifiedTestBits, nullptr, "WINFUNC"));
    auto [values, lists, buttons] = PanelsOf(t);
    // The output's network control, its slope and the window function are
    // the check's and go back as they were.
    t.saved = {"DEVICEFUNCTION", "WINFUNC"};
    t.guards = {"CALIBRATIONENABLE"};
    lists.sensor = SensorChoice({QStringLiteral("1: Напряжение"), QStringLiteral("2: Ток")});
    lists.subrange = SubrangeChoice(3);
    lists.outType =
        Choice{"cbOutType",
               QStringLiteral("Тип выхода:"),
               {QStringLiteral("Ток 0 ... 5 мА"), QStringLiteral("Ток 0 ... 20 мА"), QStringLiteral("Ток 4 ... 20 мА"),
                QStringLiteral("Напряжение 0 ... 1 В"), QStringLiteral("Напряжение 0 ... 2,5 В"),
                QStringLiteral("Напряжение 0 ... 5 В"), QStringLiteral("Напряжение 0 ... 10 В")},
               "OUTTYPE",
               {},
               false,
               false,
               [](int index) {
                   return Steps{PutText("OUTTYPE", Number(index)), Restart(chosen::kRestartGuard)};
               }};
    values.inputs = {Measured("edInputValue", "INPUTVALUE", 4, Limits())};
    values.output = check::Display{QStringLiteral("Расчетное значение выхода:"), {"IOUT", "edOutputC", 3}};
    values.groupLabels = false;
    // Voltage input, its first sub-range, a 0 ... 5 mA output; the restart
    // that makes the output type take effect is opened by its guard, as on
    // every other way to it.
    buttons.buttons = {
        DefaultsButton({Put("SENSORTYPE", 0).then(kDefaultsPauseMs), Put("SUBRANGE", 0).then(kDefaultsPauseMs),
                        Put("OUTTYPE", 0), Restart(chosen::kRestartGuard)})};
    lists.subrangeNames = NumberedRanges{Captions(node)};
    return t;
}

// A border taken where the position stands: what the converter stores is
// what the button is for; the guard that opens the command goes back as
// found on closing (the table's guards hold it).
Button BorderButton(const char* name, const QString& caption, int command)
{
    return {name, caption, {Enable(chosen::kServiceEnable), Command(command)}};
}

Table PositionTable()
{
    // The output type is the operator's choice and lives in the function
    // word: a choice keeps the word as the operator left it.
    Table t = ConverterTable(QStringLiteral("Поверка Ulvan-114"),
                             TestSetup(kTemperatureTestBits, nullptr, "SHIFTOFPOS"), {"DEVICEFUNCTION", "SHIFTOFPOS"});
    t.guards = {"CALIBRATIONENABLE"};
    auto [values, lists, buttons] = PanelsOf(t);
    lists.sensor = Choice{"cbSensor",
                          QStringLiteral("Тип датчика:"),
                          {QStringLiteral("Линейная шкала (тип А)")},
                          "SCALETYPE",
                          {},
                          true,
                          false,
                          {}};
    const page::BitField outType{10, 2, 0};
    lists.outType = Choice{"cbOutType",
                           QStringLiteral("Тип выхода:"),
                           {QStringLiteral("4-20 mA"), QStringLiteral("0-20 mA"), QStringLiteral("0-5 mA")},
                           "DEVICEFUNCTION",
                           outType,
                           false,
                           false,
                           [](int index) {
                               return Steps{Act([index](dlg::Host& d) {
                                   const QString key = QStringLiteral("DEVICEFUNCTION");
                                   const QString cached = d.Cached(key);
                                   if (cached.isEmpty())
                                       return QString();
                                   const QString text =
                                       QString::number((qint64(index) << 10) | (numtext::toInt64(cached) & 0xF3FF));
                                   if (d.Write(key, text))
                                       d.Node().Reg(key)->Value = text;
                                   return QString();
                               })};
                           }};
    values.inputs = {
        {QStringLiteral("Измеренное положение, %:"), {"LOCALPOS", "edLocalPos", 2, TConverterForm::PositionStatus()}},
        {QStringLiteral("Абсолютное положение, %:"),
         {"ABSPOS", "edAbsPos", 2, TConverterForm::AbsolutePositionStatus()}}};
    values.output = CurrentOutput();
    buttons.buttons = {BorderButton("bbLowBorder", QStringLiteral("Нижняя граница\nпреобразования"), kCmdLowBorder),
                       BorderButton("bbHighBorder", QStringLiteral("Верхняя граница\nпреобразования"), kCmdHighBorder)};
    return t;
}

} // namespace

namespace converters {

QDialog* MakeOssimo1Check(const dialogs::Context& page)
{
    return new TCheckDialog(
        page, OperatorsLists(ResistanceTable(
                  page.node, QStringLiteral("Поверка Ossimo-1"),
                  {Put("DEVICEFUNCTION", 1), Put("SENSORTYPE", 1).then(kDefaultsPauseMs), Put("SUBRANGE", 5)})));
}

QDialog* MakeUlvan110Check(const dialogs::Context& page)
{
    // 0xC200: scale indication on, four-wire sensor connection.
    return new TCheckDialog(page, OperatorsLists(ResistanceTable(page.node, QStringLiteral("Поверка Ulvan-110"),
                                                                 {Put("SENSORTYPE", 3).then(kDefaultsPauseMs),
                                                                  Put("SUBRANGE", 8).then(kDefaultsPauseMs),
                                                                  Put("DEVICEFUNCTION", 0xC200).keeping()})));
}

QDialog* MakeOssimo2Check(const dialogs::Context& page)
{
    return new TCheckDialog(
        page, OperatorsLists(ThermocoupleTable(page.node, QStringLiteral("Поверка Ossimo-2"), false, "DEVICESTATUS")));
}

QDialog* MakeUlvan111Check(const dialogs::Context& page)
{
    return new TCheckDialog(
        page, OperatorsLists(ThermocoupleTable(page.node, QStringLiteral("Поверка Ulvan-111"), true, "DIAGNOSTICS")));
}

QDialog* MakeUlvan112Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, OperatorsLists(UnifiedTable(page.node, QStringLiteral("Поверка Ulvan-112"))));
}

QDialog* MakeUlvan113Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, OperatorsLists(UnifiedTable(page.node, QStringLiteral("Поверка Ulvan-113"))));
}

QDialog* MakeUlvan114Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, OperatorsLists(PositionTable()));
}

QDialog* MakeUlvan120Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, RmsTable(page.node, QStringLiteral("Поверка Ulvan-120")));
}

QDialog* MakeUlvan121Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, RmsTable(page.node, QStringLiteral("Поверка Ulvan-121")));
}

} // namespace converters
