// Metrological adjustment of the Tarkel-64. Unlike the smaller meters it
// sets nothing up on the instrument: each point sends its commands behind
// the calibration unlock value and then waits for the instrument to report the
// point taken or failed in the point's state register.

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/meters/MetersCalibration.h"
#include "devices/meters/MetersCalibrationSteps.h"
#include "devices/meters/MetersDialogs.h"

using namespace calib;
using namespace meters;

namespace {

const Unlock kUnlock{"CALENABLE", "CALCOMMAND", "CALVALUE", chosen::kMeterCalibrationGuard};

// The instrument measures a range's reference for this long before it reports.
constexpr int kMeasureMs = 14000;
// A command that only stores what the instrument already holds.
constexpr int kStoreMs = 10;
// Switches the instrument's RS-485 interface off for good.
constexpr int kSwitchOffCommand = 126;

QString offsetError(const char* range)
{
    return QStringLiteral("Ошибка калибровки смещения диапазона %1").arg(QString::fromUtf8(range));
}
QString gainError(const char* range)
{
    return QStringLiteral("Ошибка калибровки усиления диапазона %1").arg(QString::fromUtf8(range));
}
QString reference(const QString& what) { return QStringLiteral("Установите калибровочн%1\r\nи нажмите OK").arg(what); }

Point point(const QString& item, const char* led, Steps take)
{
    return SequencePoint(item, led, std::move(take), "bbCal");
}

Step measure(const char* state, int command, const QString& failure)
{
    return PolledCalibrate(kUnlock, state, command, kMeasureMs, failure);
}

// An input range's gain: the operator sets the reference, the instrument measures it.
Point gain(const QString& item, const char* led, const QString& prompt, const char* state, int command,
           const char* range)
{
    return point(item, led, {Prompt(prompt), measure(state, command, gainError(range))});
}

// The output enters its calibration mode; the operator sets the current from
// the front panel and the instrument stores it.
Point output(const QString& item, const char* led, int mode, const QString& modeFailure, const QString& prompt,
             const QString& failure)
{
    return point(item, led,
                 {PreCalibrate(kUnlock, mode, modeFailure), Prompt(prompt),
                  PolledCalibrate(kUnlock, "CALSTATEO20MA", mode + 2, kStoreMs, failure)});
}

std::vector<Point> points()
{
    // With the input shorted, one run takes the offsets of the voltage and current ranges.
    Point zero = point(QStringLiteral("0"), "lc0mV",
                       {Prompt(QStringLiteral("Закоротите вход датчика прибора\r\nи нажмите OK")),
                        measure("CALSTATE50MV", 112, offsetError("50 мВ")),
                        measure("CALSTATE1000MV", 114, offsetError("1000 мВ")),
                        measure("CALSTATEI20MA", 116, offsetError("20 мА"))});
    zero.heading = QStringLiteral("Измерительный канал:");
    Point out0 = output(QStringLiteral("0,02 мА"), "lcOut0mA", 120,
                        QStringLiteral("Ошибка перехода в режим калибровки смещения выхода 20 мА"),
                        QStringLiteral("С передней панели установите выходной ток (20 ± 3) мкА\r\nи нажмите OK"),
                        QStringLiteral("Ошибка калибровки смещения выхода 20 мА"));
    out0.heading = QStringLiteral("Выходной канал:");
    Point cjc = point(QStringLiteral("Колба"), "lcCJC",
                      {PolledWriteCalValue(kUnlock, EditText("edCJC"), "CALSTATECJC", 124, kStoreMs,
                                           QStringLiteral("Ошибка записи или неверное значение CALVALUE")),
                       measure("CALSTATECJC", 125, QStringLiteral("Ошибка калибровки датчика ХС"))});
    cjc.heading = QStringLiteral("Холодный спай:");
    std::get<Sequenced>(cjc.kind).reference = {.edit = "edCJC", .coldJunction = true};
    return {zero,
            gain(QStringLiteral("50 мВ"), "lc50mV", reference(QStringLiteral("ое напряжение 50,0 мВ")), "CALSTATE50MV",
                 113, "50 мВ"),
            gain(QStringLiteral("1000 мВ"), "lc1000mV", reference(QStringLiteral("ое напряжение 1000,0 мВ")),
                 "CALSTATE1000MV", 115, "1000 мВ"),
            gain(QStringLiteral("20 мА"), "lcIn20mA", reference(QStringLiteral("ый ток 20,0 мА")), "CALSTATEI20MA", 117,
                 "20 мА"),
            point(QStringLiteral("0 Ом"), "lc0Ohm",
                  {Prompt(reference(QStringLiteral("ое сопротивление 0 Ом"))),
                   measure("CALSTATE500OHM", 118, offsetError("500 Ом"))}),
            gain(QStringLiteral("500 Ом"), "lc500Ohm", reference(QStringLiteral("ое сопротивление 500,0 Ом")),
                 "CALSTATE500OHM", 119, "500 Ом"),
            out0,
            output(QStringLiteral("20 мА"), "lcOut20ma", 121,
                   QStringLiteral("Ошибка перехода в режим калибровки усиления выхода 20 мА"),
                   QStringLiteral("С передней панели установите выходной ток (20 ± 0,003) мА\r\nи нажмите OK"),
                   QStringLiteral("Ошибка калибровки усиления выхода 20 мА")),
            cjc};
}

// Both writes go out whatever becomes of them: the interface may be gone
// before the instrument answers.
Closer switchOff()
{
    return {"bbPesec",
            QStringLiteral("Отключить RS-485!"),
            QStringLiteral("Внимание!\r\nНеобратимая операция\r\nОкно будет закрыто"),
            {Act([](dlg::Host& d) {
                d.Write(QString::fromLatin1(kUnlock.enableKey), QString::number(kUnlock.value));
                d.Write(QString::fromLatin1(kUnlock.commandKey), QString::number(kSwitchOffCommand));
                return QString();
            })}};
}

Table table()
{
    Table t;
    t.formClass = QString::fromLatin1(kTarkel64Calibration);
    t.caption = QStringLiteral("Метрологическая настройка Tarkel-64");
    t.points = points();
    t.groups = {{QString(),
                 {{"edCJC", numtext::fixed(20.0, 1), QStringLiteral("°C")}},
                 {"bbCal", QStringLiteral("Настроить"), true}}};
    t.displays = {{"edInputValue", QStringLiteral("Измеренное значение:")},
                  {"edInputmV", QStringLiteral("Напряжение, мВ:")},
                  {"edInputOhm", QStringLiteral("Сопротивление, Ом:")},
                  {"edInputmA", QStringLiteral("Входной ток, мА:")},
                  {"edOutputmA", QStringLiteral("Выходной ток, мА:")},
                  {"edCoolJunction", QStringLiteral("Температура ХС, °C:")}};
    t.readings = {{"INPUTVALUE", "edInputValue", 3},
                  {"INPUTMV", "edInputmV", 3},
                  {"INPUTOHM", "edInputOhm", 3},
                  {"INPUTMA", "edInputmA", 3},
                  {"CJCT", "edCoolJunction", 1, {}, page::Focus::Frozen},
                  {"IOUT",
                   "edOutputmA",
                   3,
                   {},
                   page::Focus::Ignored,
                   dlg::Switch{"IOUTFUNC", 0, QStringLiteral("Выход отключен"), true}}};
    t.statusKey.clear();
    t.entryRange = Range{10, 40};
    t.bracket.dtr = false;
    t.trim.reset();
    t.entryExit = EntryExit::OnlyChecks;
    // Every run ends with fresh values, also one that failed.
    t.moments.taken = {Perform(Verb::Refresh).runsAlways()};
    t.moments.closing.clear();
    t.closer = switchOff();
    return t;
}

} // namespace

QDialog* meters::MakeTarkel64Calibration(const dialogs::Context& page) { return new TCalibrationDialog(page, table()); }
