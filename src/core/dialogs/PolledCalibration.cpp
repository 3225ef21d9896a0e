/*
 * Builds the dialog table for instruments that report each calibration point through a state
 * register. PolledTable fills the table's fields from the model, and Points turns the model into
 * the list of points, each a sequence of prompts and guarded commands. Nothing is sent while the
 * table is built: the steps run later, when the operator takes a point. A failed step stops the
 * ones after it, so within a point a later command relies on the earlier ones having succeeded.
 */
#include "core/dialogs/PolledCalibration.h"

namespace calib {

namespace {

const QString kAskOk = QStringLiteral("\r\nи нажмите OK");

QString offsetError(const char* range)
{
    return QStringLiteral("Ошибка калибровки смещения диапазона %1").arg(QString::fromUtf8(range));
}
QString gainError(const char* range)
{
    return QStringLiteral("Ошибка калибровки усиления диапазона %1").arg(QString::fromUtf8(range));
}
// The stem stops before its ending so that the caller can match the noun: "ое напряжение 50,0 мВ"
// gives "Установите калибровочное напряжение 50,0 мВ", then the line asking for OK. Callers must
// not add that line again.
QString reference(const QString& what) { return QStringLiteral("Установите калибровочн%1").arg(what) + kAskOk; }

Point point(const QString& item, const char* led, Steps take)
{
    return SequencePoint(item, led, std::move(take), "bbCal");
}

class Points {
public:
    explicit Points(const PolledModel& model) : m_(model) {}

    std::vector<Point> all() const
    {
        // With the input shorted, one run takes the offsets of the voltage and current ranges.
        Point zero = point(QStringLiteral("0"), "lc0mV",
                           {Prompt(QStringLiteral("Закоротите вход датчика прибора") + kAskOk),
                            measure("CALSTATE50MV", 112, offsetError("50 мВ")),
                            measure("CALSTATE1000MV", 114, offsetError("1000 мВ")),
                            measure("CALSTATEI20MA", 116, offsetError("20 мА"))});
        zero.heading = QStringLiteral("Измерительный канал:");
        Point out0 = output(QStringLiteral("0,02 мА"), "lcOut0mA", 120,
                            QStringLiteral("Ошибка перехода в режим калибровки смещения выхода 20 мА"),
                            m_.outputOffsetPrompt, QStringLiteral("Ошибка калибровки смещения выхода 20 мА"));
        out0.heading = QStringLiteral("Выходной канал:");
        // Command 124 stores the typed temperature, so it waits only 10 ms before polling; command
        // 125 then measures the sensor and waits 14 s. Both report through CALSTATECJC, so the
        // order of the two steps matters.
        Point cjc = point(QStringLiteral("Колба"), "lcCJC",
                          {PolledWriteCalValue(m_.unlock, EditText("edCJC"), "CALSTATECJC", 124, kPolledStoreMs,
                                               QStringLiteral("Ошибка записи или неверное значение CALVALUE")),
                           measure("CALSTATECJC", 125, QStringLiteral("Ошибка калибровки датчика ХС"))});
        cjc.heading = QStringLiteral("Холодный спай:");
        std::get<Sequenced>(cjc.kind).reference = {.edit = "edCJC", .coldJunction = true};
        // An input range's offset and gain share one state register, the gain's command being one
        // above the offset's (112 and 113 for 50 mV). Headings sit on the first point of each
        // group, so reordering this list means moving them too.
        return {zero,
                gain(QStringLiteral("50 мВ"), "lc50mV", reference(QStringLiteral("ое напряжение 50,0 мВ")),
                     "CALSTATE50MV", 113, "50 мВ"),
                gain(QStringLiteral("1000 мВ"), "lc1000mV", reference(QStringLiteral("ое напряжение 1000,0 мВ")),
                     "CALSTATE1000MV", 115, "1000 мВ"),
                gain(QStringLiteral("20 мА"), "lcIn20mA", reference(QStringLiteral("ый ток 20,0 мА")), "CALSTATEI20MA",
                     117, "20 мА"),
                point(QStringLiteral("0 Ом"), "lc0Ohm",
                      {Prompt(reference(QStringLiteral("ое сопротивление 0 Ом"))),
                       measure("CALSTATE500OHM", 118, offsetError("500 Ом"))}),
                gain(QStringLiteral("500 Ом"), "lc500Ohm", reference(QStringLiteral("ое сопротивление 500,0 Ом")),
                     "CALSTATE500OHM", 119, "500 Ом"),
                out0,
                output(QStringLiteral("20 мА"), "lcOut20ma", 121,
                       QStringLiteral("Ошибка перехода в режим калибровки усиления выхода 20 мА"), m_.outputGainPrompt,
                       QStringLiteral("Ошибка калибровки усиления выхода 20 мА")),
                cjc};
    }

private:
    Step measure(const char* state, int command, const QString& failure) const
    {
        // The first look at the state comes after 14 s, so the zero point, with three of these in
        // a row, takes at least 42 s when all succeed.
        return PolledCalibrate(m_.unlock, state, command, kPolledMeasureMs, failure);
    }

    // An input range's gain: the operator sets the reference, the instrument measures it.
    Point gain(const QString& item, const char* led, const QString& prompt, const char* state, int command,
               const char* range) const
    {
        return point(item, led, {Prompt(prompt), measure(state, command, gainError(range))});
    }

    // The output enters its calibration mode before the operator is asked,
    // so the operator moves it by the instrument's own means while the
    // dialog waits; the instrument then stores it.
    Point output(const QString& item, const char* led, int mode, const QString& modeFailure, const QString& prompt,
                 const QString& failure) const
    {
        // If the mode command fails, the operator is not asked to adjust an output that is not in
        // calibration mode. The storing command is the mode's number plus 2: 120 is followed by
        // 122 for the offset, 121 by 123 for the gain.
        return point(item, led,
                     {PreCalibrate(m_.unlock, mode, modeFailure), Prompt(prompt + kAskOk),
                      PolledCalibrate(m_.unlock, "CALSTATEO20MA", mode + 2, kPolledStoreMs, failure)});
    }

    // A reference is enough because Points lives only within one expression of PolledTable, while
    // the model is still there.
    const PolledModel& m_;
};

} // namespace

Table PolledTable(const PolledModel& model)
{
    Table t;
    t.formClass = model.formClass;
    t.caption = model.caption;
    t.points = Points(model).all();
    t.groups = {ColdJunctionGroup()};
    AddUniversalInputs(t, 3);
    t.displays.push_back({"edOutputmA", QStringLiteral("Выходной ток, мА:")});
    t.displays.push_back({"edCoolJunction", QStringLiteral("Температура ХС, °C:")});
    t.readings.push_back({"CJCT", "edCoolJunction", 1, {}, page::Focus::Frozen});
    t.readings.push_back(model.output);
    if (model.adcCode) {
        t.displays.push_back({"edADC", QStringLiteral("Код АЦП:")});
        t.readings.push_back({"ADCCODE", "edADC", 0, {}, page::Focus::Frozen});
    }
    // These fields are emptied explicitly so that nothing from the defaults of Table remains in
    // them.
    t.statusKey.clear();
    t.entryRange = Range{10, 40};
    t.bracket.dtr = false;
    t.trim.reset();
    t.entryExit = EntryExit::OnlyChecks;
    // Every run ends with fresh values, also one that failed.
    t.moments.taken = {Perform(Verb::Refresh).runsAlways()};
    // Opening and closing leave the instrument as it is.
    t.moments.closing.clear();
    t.closer = model.closer;
    return t;
}

} // namespace calib
