// The meters' check dialogs: a fixed test set-up on the 0 ... 50 mV range,
// the live values, the sensor type and the cold-junction compensation at
// the operator's hand, the factory settings on a button, and the settings
// found on opening written back on closing unless the factory settings
// were written meanwhile.

#include "devices/meters/MetersCheck.h"
#include "core/dialogs/CheckDialog.h"
#include "core/features/SensorList.h"
#include "devices/meters/MetersDialogs.h"
#include "devices/meters/prTarkel6X.h"

#include <QComboBox>

using namespace check;

namespace {

// The first sensor types are ranges, shown with two decimals; the sensors
// after them show whole degrees, or tenths where the model says so.
constexpr int kFirstSensor = 6;

struct Model {
    const char* formClass;
    const char* caption;
    bool output;
    int firstSensorDecimals;
};

Display display(const char* name, const char* label, const char* key, int decimals)
{
    return {QString::fromUtf8(label), {key, name, decimals}};
}

Display outputDisplay(int decimals, qint64 offValue)
{
    Display d = display("edOutputmA", "Выходной ток, мА:", "IOUT", decimals);
    d.live.switched = dlg::Switch{"IOUTFUNC", offValue, QStringLiteral("Выход отключен")};
    return d;
}

Display coldJunction()
{
    Display d = display("edCoolJunction", "Температура ХС, °C:", "CJCT", 1);
    d.live.focus = page::Focus::Frozen;
    return d;
}

// What every meter's dialog shares: the lists' and the box's place in the
// tick, the remembered settings, and no beep on closing.
Table common(const char* caption, const QStringList& items, const Toggle& toggle)
{
    Table t;
    t.caption = QString::fromUtf8(caption);
    Lists lists;
    lists.sensor = Choice{"cbSensor", QStringLiteral("Тип датчика:"), items, "INPUTTYPE", {}, false, false, {}, {}};
    Values values;
    values.groupLabels = false;
    values.statusKey.clear();
    // The list and a box that follows its register before the values.
    t.panels = {lists, toggle, values, Buttons{}};
    t.saved = {"SQRTENABLE", "CORRECTIONVALUE", "FILTER", "INPUTTYPE", "DECIMALPOINT", "SCALEBEGIN", "SCALEEND"};
    return t;
}

// The compensation the opening switches is a setting like the others: it
// is read first and given back first, as found, unless the factory
// settings were kept.
void keepsCompensation(Table& t) { t.saved.insert(t.saved.begin(), PanelOf<Toggle>(t)->key); }

// The panels of a meter's check.
struct Panels {
    Lists& lists;
    Values& values;
    Buttons& buttons;
};

Panels PanelsOf(Table& t) { return {*PanelOf<Lists>(t), *PanelOf<Values>(t), *PanelOf<Buttons>(t)}; }

Steps puts(std::initializer_list<std::pair<const char*, qint64>> values)
{
    Steps steps;
    for (const auto& [key, value] : values)
        steps.push_back(Put(key, value));
    return steps;
}

template <class... Lists>
Steps join(Steps first, Lists... rest)
{
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

Table tarkel6X(const Model& m)
{
    Table t = common(
        m.caption, page::InputTypes(QStringLiteral("+")),
        {"chbEnableCJC", QStringLiteral("Включить компенсацию температуры холодного спая"), "ENABLECJC", true, false});
    auto [lists, values, buttons] = PanelsOf(t);
    lists.sensor->toIndex = [](qint64 code) { return TprMeter::CodeToIndex(int(code)); };
    lists.sensor->chosen = [](int index) {
        return Steps{PutText("INPUTTYPE", Number(TprMeter::IndexToCode(index))), KeepDefaults(false)};
    };
    Display value = display("edInputValue", "Измеренное значение:", "INPUTVALUE", 2);
    const auto sensor = t.controls.add<QComboBox>(lists.sensor->name);
    value.live.decimalsNow = [sensor, first = m.firstSensorDecimals](const dlg::Host& d) {
        const int index = sensor.in(d).currentIndex();
        return index < kFirstSensor ? 2 : index == kFirstSensor ? first : 0;
    };
    values.inputs = {value, display("edInputmV", "Напряжение, мВ:", "INPUTMV", 2),
                     display("edInputOhm", "Сопротивление, Ом:", "INPUTOHM", 1),
                     display("edInputmA", "Входной ток, мА:", "INPUTMA", 2)};
    if (m.output)
        values.inputs.push_back(outputDisplay(2, 1));
    values.inputs.push_back(coldJunction());
    const Toggle toggle = *PanelOf<Toggle>(t);
    t.moments.opening = join(Steps{SetToggle(toggle, true)}, puts({{"SQRTENABLE", 2},
                                                                   {"CORRECTIONVALUE", 0},
                                                                   {"FILTER", 4},
                                                                   {"INPUTTYPE", 1},
                                                                   {"DECIMALPOINT", 3},
                                                                   {"SCALEBEGIN", 0},
                                                                   {"SCALEEND", 50}}));
    Steps factory = join(Steps{SetToggle(toggle, true)}, puts({{"SQRTENABLE", 2},
                                                               {"CORRECTIONVALUE", 0},
                                                               {"FILTER", 5},
                                                               {"INPUTTYPE", 9},
                                                               {"DECIMALPOINT", 1},
                                                               {"SCALEBEGIN", 0},
                                                               {"SCALEEND", 0}}));
    if (m.output) {
        t.saved.insert(t.saved.end(), {"IOUTFUNC", "IOUTREVERSE", "IOUTTYPE"});
        t.moments.opening = join(t.moments.opening, puts({{"IOUTFUNC", 2}, {"IOUTREVERSE", 1}, {"IOUTTYPE", 2}}));
        factory = join(factory, puts({{"IOUTFUNC", 2}, {"IOUTREVERSE", 1}, {"IOUTTYPE", 1}}));
    }
    // A set-up written in full is followed by a read of the sensor list.
    t.moments.opening.push_back(Perform(dlg::Verb::ShowSensor));
    buttons.buttons = {FactoryButton(factory)};
    keepsCompensation(t);
    return t;
}

// On the Tarkel-64 ENABLECJC = 1 switches the compensation off; the box
// follows the register, and the list position is the register value.
Table tarkel64()
{
    Table t = common(
        "Поверка Tarkel-64", page::InputTypes(QString()),
        {"chbEnableCJC", QStringLiteral("Выключить компенсацию температуры холодного спая"), "ENABLECJC", false, true});
    auto [lists, values, buttons] = PanelsOf(t);
    lists.sensor->chosen = [](int index) { return Steps{PutText("INPUTTYPE", Number(index)), KeepDefaults(false)}; };
    values.inputs = {display("edInputValue", "Измеренное значение:", "INPUTVALUE", 3),
                     display("edInputmV", "Напряжение, мВ:", "INPUTMV", 3),
                     display("edInputOhm", "Сопротивление, Ом:", "INPUTOHM", 3),
                     display("edInputmA", "Входной ток, мА:", "INPUTMA", 3),
                     outputDisplay(3, 0),
                     coldJunction()};
    t.saved.insert(t.saved.end(), {"IOUTFUNC", "IOUTTYPE"});
    const Toggle toggle = *PanelOf<Toggle>(t);
    t.moments.opening = join(Steps{SetToggle(toggle, false)}, puts({{"SQRTENABLE", 0},
                                                                    {"CORRECTIONVALUE", 0},
                                                                    {"FILTER", 0},
                                                                    {"INPUTTYPE", 0},
                                                                    {"DECIMALPOINT", 3},
                                                                    {"SCALEBEGIN", 0},
                                                                    {"SCALEEND", 50},
                                                                    {"IOUTFUNC", 3},
                                                                    {"IOUTTYPE", 1}}));
    buttons.buttons = {FactoryButton(join(Steps{SetToggle(toggle, false)}, puts({{"SQRTENABLE", 0},
                                                                                 {"CORRECTIONVALUE", 0},
                                                                                 {"FILTER", 4},
                                                                                 {"INPUTTYPE", 6},
                                                                                 {"DECIMALPOINT", 0},
                                                                                 {"SCALEBEGIN", 0},
                                                                                 {"SCALEEND", 50},
                                                                                 {"IOUTFUNC", 3},
                                                                                 {"IOUTTYPE", 0}})))};
    keepsCompensation(t);
    return t;
}

} // namespace

QDialog* meters::MakeTarkel60Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, tarkel6X({meters::kTarkel60.check, "Поверка Tarkel-60", false, 0}));
}

QDialog* meters::MakeTarkel61Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, tarkel6X({meters::kTarkel61.check, "Поверка Tarkel-61", true, 0}));
}

QDialog* meters::MakeTarkel62Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, tarkel6X({meters::kTarkel62.check, "Поверка Tarkel-62", false, 0}));
}

QDialog* meters::MakeTarkel63CCheck(const dialogs::Context& page)
{
    return new TCheckDialog(page, tarkel6X({meters::kTarkel63C.check, "Поверка Tarkel-63", true, 1}));
}

QDialog* meters::MakeTarkel64Check(const dialogs::Context& page) { return new TCheckDialog(page, tarkel64()); }
