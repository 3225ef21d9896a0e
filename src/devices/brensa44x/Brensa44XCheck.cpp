// The check of the Brensa-440 and -441: a fixed test set-up on the
// 0 ... 50 mV range with the current output under network control, the live
// values and the software version, the input type, the cold-junction
// compensation and the output value at the operator's hand, the factory
// settings on a button, and the settings found on opening (the compensation
// among them) written back on closing unless the factory settings were
// written meanwhile.

#include "core/dialogs/CheckDialog.h"
#include "core/features/SensorList.h"
#include "devices/brensa44x/Brensa44XDialogs.h"
#include "kits/checkparts/CheckParts.h"

using namespace check;

namespace {

struct Model {
    const char* formClass;
    bool outputFunction;
    // The test set-up's output range: 4 ... 20 mA on the Brensa-440,
    // 0 ... 20 mA on the Brensa-441.
    int outputType;
    QString outputLabel;
    double outputHigh;
};

// ENABLECJC = 1 switches the compensation off; the box follows the register.
const Toggle kCompensationOff{"chbEnableCJC", QStringLiteral("Выключить компенсацию температуры холодного спая"),
                              "ENABLECJC", false, true};

Display display(const char* name, const char* label, const char* key, int decimals)
{
    return {QString::fromUtf8(label), {key, name, decimals}};
}

// Each test value in turn; the first the module refuses stops the rest and
// is named.
Step testValue(const char* key, qint64 value)
{
    return Put(key, value).failing(QStringLiteral("Ошибка записи ") + QString::fromLatin1(key));
}

// The output value the operator types: written as typed on Enter within 0
// and the model's top, shown as the module holds it otherwise.
Own outputEntry(const Model& m)
{
    RegisterEntry e{"IOUTHOST", "edOutputmA", "lbScaleHigh", m.outputLabel};
    e.lowest = 0;
    e.highest = m.outputHigh;
    e.decimals = 3;
    e.maxLength = 14;
    return EntryOfItsOwn(e);
}

Table table(const Model& m)
{
    Table t;
    t.caption = QStringLiteral("Поверка Brensa-44");
    Lists lists;
    lists.sensor =
        Choice{"cbSensor", QStringLiteral("Тип датчика:"), page::InputTypes(), "INPUTTYPE", {}, false, false, {}, {}};
    lists.sensor->chosen = [](int index) { return Steps{PutText("INPUTTYPE", Number(index)), KeepDefaults(false)}; };
    Values values;
    values.groupLabels = false;
    values.statusKey.clear();
    values.inputs = {display("edInputValue", "Измеренное значение:", "INPUTVALUE", 3),
                     display("edInputmV", "Напряжение, мВ:", "INPUTMV", 3),
                     display("edInputOhm", "Сопротивление, Ом:", "INPUTOHM", 3),
                     display("edInputmA", "Входной ток, мА:", "INPUTMA", 3)};
    // The software version shows below the inputs but is read after the
    // output value.
    Values version = values;
    version.inputs = {display("edVersion", "Версия ПО:", "MVERSION", 0)};
    t.panels = {lists, kCompensationOff, values, outputEntry(m), version};
    // The compensation is part of the test set-up: switched on for the check
    // (the operator may switch it in the check too), given back as found.
    t.saved = {"ENABLECJC", "SQRTENABLE", "CORRECTIONVALUE", "FILTER", "INPUTTYPE", "SCALEBEGIN", "SCALEEND"};
    t.moments.opening = {
        SetToggle(kCompensationOff, false), testValue("SQRTENABLE", 0), testValue("CORRECTIONVALUE", 0),
        // A time constant of 1 s.
        testValue("FILTER", 4), testValue("INPUTTYPE", 0), testValue("SCALEBEGIN", 0), testValue("SCALEEND", 50)};
    if (m.outputFunction) {
        t.saved.push_back("IOUTFUNC");
        // The output under network control.
        t.moments.opening.push_back(testValue("IOUTFUNC", 5));
    }
    t.saved.push_back("IOUTTYPE");
    t.moments.opening.push_back(testValue("IOUTTYPE", m.outputType));
    // The module restores its factory settings itself: the question says so
    // in words, and the check's set-up goes back first.
    t.panels.emplace_back(Buttons{{FactoryButton(
        {Put("ENABLECJC", 0),
         Put("SETDEFAULTS", 1)
             .saying(QStringLiteral("Модуль вернёт свои настройки к заводским значениям (SETDEFAULTS)"))})}});
    return t;
}

QDialog* make(const dialogs::Context& page, const Model& m)
{
    auto* dialog = new TCheckDialog(page, table(m));
    dialog->setObjectName(QString::fromLatin1(m.formClass));
    return dialog;
}

} // namespace

QDialog* brensa44x::MakeBrensa440Check(const dialogs::Context& page)
{
    return make(page, {kBrensa440.check, true, 0, QStringLiteral("Выходной ток, мА:"), 22});
}

QDialog* brensa44x::MakeBrensa441Check(const dialogs::Context& page)
{
    return make(page, {kBrensa441.check, false, 1, QStringLiteral("Выходной ток, %:"), 110});
}
