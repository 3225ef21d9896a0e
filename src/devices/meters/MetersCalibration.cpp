// Metrological adjustment of the Tarkel-60 to Tarkel-63 meters. The meter
// measures and stores its own corrections; the dialog switches it to the
// input type of a point, sends the commands behind the calibration unlock value,
// asks the operator for each reference and reads the point's state back.
// What the dialog changes is written back on closing.

#include "devices/meters/MetersCalibration.h"
#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/GuardedCommands.h"
#include "core/registers/ChosenValues.h"
#include "devices/meters/MetersDialogs.h"

using namespace calib;
using namespace meters;

namespace {

// With nothing chosen the take button only refreshes the values.
class IdleRefresh final : public Addition {
public:
    Steps idleTake() const override { return {Perform(Verb::Refresh)}; }
};

struct Model {
    const char* formClass;
    const char* caption;
    bool output;
    // After every write of the unlock value.
    int unlockPauseMs;
    // Between the cold junction's reference and its two commands.
    int coldJunctionPauseMs;
};

const QString kDecalibrateFailed = QStringLiteral("Ошибка раскалибровки");

QString voltage(const char* value)
{
    return QStringLiteral("Установите калибровочное напряжение %1 мВ\r\nи нажмите OK").arg(QLatin1String(value));
}
QString current(const char* value)
{
    return QStringLiteral("Установите калибровочный ток %1 мА\r\nи нажмите OK").arg(QLatin1String(value));
}
QString resistance(const char* value)
{
    return QStringLiteral("Установите калибровочное сопротивление %1 Ом\r\nи нажмите OK").arg(QLatin1String(value));
}

// A point taken in two prompted steps: the lower command clears it first
// when it reads done, then takes the lower reference; the upper command
// takes the upper one and is checked by the point's state.
Point TwoStep(const Unlock& g, const QString& item, const char* led, const char* state, Steps setup,
              const QString& lower, const QString& upper, int lowerCommand, int upperCommand)
{
    Point p =
        SequencePoint(item, led,
                      {Decalibrate(g, state, lowerCommand, kDecalibrateFailed), Prompt(lower),
                       PreCalibrate(g, lowerCommand, QStringLiteral("Ошибка калибровки нижней границы")), Prompt(upper),
                       Calibrate(g, state, upperCommand, QStringLiteral("Ошибка калибровки верхней границы"))},
                      "bbCal");
    p.choice = std::move(setup);
    return p;
}

Point Input(const Unlock& g, const QString& item, const char* led, const char* state, int inputType, int decimals,
            const QString& lower, const QString& upper, int lowerCommand)
{
    return TwoStep(g, item, led, state, {Put("INPUTTYPE", inputType), Put("DECIMALPOINT", decimals)}, lower, upper,
                   lowerCommand, lowerCommand + 1);
}

// The current output follows the 0 ... 50 mV input; the operator adjusts
// the input until the output shows each reference current.
Point Output(const Unlock& g)
{
    return TwoStep(
        g, QStringLiteral("20 мА"), "lcOut20ma", "CALSTATEO22MA",
        {Put("INPUTTYPE", 1), Put("DECIMALPOINT", 3), Put("SCALEBEGIN", 0), Put("SCALEEND", 50), Put("IOUTFUNC", 3),
         Put("IOUTREVERSE", 1), Put("IOUTTYPE", 2)},
        QStringLiteral(
            "Регулировкой входного напряжения ~0,25 мВ\r\nустановите значение выходного тока 0,1 мА\r\nи нажмите OK"),
        QStringLiteral(
            "Регулировкой входного напряжения ~48,7 мВ\r\nустановите значение выходного тока 19,0 мА\r\nи нажмите OK"),
        2, 3);
}

// The cold junction takes the temperature typed in edCJC, with no prompts.
Point ColdJunction(const Unlock& g, int pauseMs)
{
    Point p =
        SequencePoint(QStringLiteral("Колба"), "lcCJC",
                      {Decalibrate(g, "CALSTATECJC", 112, kDecalibrateFailed),
                       WriteCalValue(g, EditText("edCJC"), QStringLiteral("Ошибка записи CALVALUE")), Wait(pauseMs),
                       PreCalibrate(g, 112, QStringLiteral("Ошибка калибровки ХС ($70)")), Wait(pauseMs),
                       Calibrate(g, "CALSTATECJC", 113, QStringLiteral("Ошибка калибровки ХС ($71)"))},
                      "bbCal");
    p.choice = {Put("INPUTTYPE", 9), Put("DECIMALPOINT", 2)};
    std::get<Sequenced>(p.kind).reference = {"edCJC", Range{0, 75}, true};
    p.heading = QStringLiteral("Холодный спай:");
    return p;
}

std::vector<Point> points(const Model& m)
{
    const Unlock g{"CALENABLE", "CALCOMMAND", "CALVALUE", chosen::kMeterCalibrationGuard, m.unlockPauseMs};
    // clang-format off
    std::vector<Point> p = {
        Input(g, QStringLiteral("50 мВ"), "lc80mV", "CALSTATE80MV", 1, 3, voltage("0,0"), voltage("50,0"), 128),
        Input(g, QStringLiteral("1000 мВ"), "lc1000mV", "CALSTATE1000MV", 2, 2, voltage("0,0"), voltage("900,0"), 64),
        Input(g, QStringLiteral("20 мА"), "lcIn20mA", "CALSTATEI22MA", 4, 3, current("0,0"), current("20,0"), 32),
        Input(g, QStringLiteral("100 Ом"), "lc100Ohm", "CALSTATE100OHM", 6, 2, resistance("0,0"), resistance("100,0"), 16),
        Input(g, QStringLiteral("250 Ом"), "lc250Ohm", "CALSTATE250OHM", 7, 2, resistance("0,0"), resistance("250,0"), 8),
        Input(g, QStringLiteral("500 Ом"), "lc500Ohm", "CALSTATE500OHM", 8, 2, resistance("0,0"), resistance("500,0"), 4),
    };
    // clang-format on
    p.front().heading = QStringLiteral("Измерительный канал:");
    if (m.output) {
        p.push_back(Output(g));
        p.back().heading = QStringLiteral("Выходной канал:");
    }
    p.push_back(ColdJunction(g, m.coldJunctionPauseMs));
    return p;
}

Table table(const Model& m)
{
    Table t;
    t.formClass = QString::fromLatin1(m.formClass);
    t.caption = QString::fromUtf8(m.caption);
    t.points = points(m);
    t.groups = {ColdJunctionGroup()};
    AddUniversalInputs(t, 2);
    if (m.output) {
        t.displays.push_back({"edOutputmA", QStringLiteral("Выходной ток, мА:")});
        t.readings.push_back({"IOUT",
                              "edOutputmA",
                              2,
                              {},
                              page::Focus::Ignored,
                              dlg::Switch{"IOUTFUNC", 1, QStringLiteral("Выход отключен")}});
    }
    t.displays.push_back({"edCoolJunction", QStringLiteral("Температура ХС, °C:")});
    t.readings.push_back({"CJCT", "edCoolJunction", 1, {}, page::Focus::Frozen});
    t.statusKey.clear();
    t.moments.opening = {Put("SQRTENABLE", 2), Put("CORRECTIONVALUE", 0), Put("FILTER", 4)};
    t.saved = {"SQRTENABLE", "CORRECTIONVALUE", "FILTER", "INPUTTYPE", "DECIMALPOINT", "SCALEBEGIN", "SCALEEND"};
    if (m.output)
        t.saved.insert(t.saved.end(), {"IOUTFUNC", "IOUTREVERSE", "IOUTTYPE"});
    t.entryRange = Range{0, 75};
    t.bracket.dtr = false;
    t.trim.reset();
    t.entryExit = EntryExit::OnlyChecks;
    t.addition = std::make_shared<IdleRefresh>();
    t.moments.closing.clear();
    return t;
}

} // namespace

QDialog* meters::MakeTarkel60Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page,
                                  table({kTarkel60.calibration, "Метрологическая настройка Tarkel-60", false, 0, 500}));
}

QDialog* meters::MakeTarkel61Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page,
                                  table({kTarkel61.calibration, "Метрологическая настройка Tarkel-61", true, 0, 500}));
}

QDialog* meters::MakeTarkel62Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page,
                                  table({kTarkel62.calibration, "Метрологическая настройка Tarkel-62", false, 0, 500}));
}

QDialog* meters::MakeTarkel63CCalibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(
        page, table({kTarkel63C.calibration, "Метрологическая настройка Tarkel-63", true, 100, 1000}));
}
