// A PID loop's tab of the Tarkel-80 page: its source, mode, set points,
// ramp, band, times, characteristic, PWM period, control-signal levels and
// auto-tuning offset. The two loops' tabs are one declaration, each control
// named and tagged by its loop and writing that loop's register alone.

#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "devices/regulators/RegulatorsParts.h"

using namespace regulators;
using namespace page;

namespace {

constexpr int kTextLength = 14;

// An entry of the loop: its register's stem, its name, caption and help.
struct Value {
    const char* stem;
    const char* name;
    const char* caption;
    int help;
};
} // namespace

const QStringList& TTarkel80_2AT_2TForm::LoopSources()
{
    static const QStringList items = Items({"Входное значение канала 1", "Входное значение канала 2",
                                            "Измеренное значение канала 1", "Измеренное значение канала 2"});
    return items;
}

void TTarkel80_2AT_2TForm::BuildLoopTab(TabSheet& tab, int loop)
{
    tab.compact();
    const Unit u(loop);
    const Range value = DecimalRange(-999.9, 9999.9);
    const auto list = [&](const char* stem, const char* name, const char* caption, const QStringList& items) {
        tab.read(u.key(stem)).choice(u.name(name), QString::fromUtf8(caption), items).whole().help(238).tag(loop);
    };
    // A set point or a band in the loop's units, written as typed.
    const auto real = [&](const Value& v) {
        tab.read(u.key(v.stem))
            .input(u.name(v.name), QString::fromUtf8(v.caption), value, Fixed(3))
            .maxLength(kTextLength)
            .help(v.help)
            .tag(loop);
    };
    // A time or a period, written as its integer.
    const auto whole = [&](const char* stem, const char* name, const char* caption, int low, int help) {
        tab.read(u.key(stem))
            .input(u.name(name), QString::fromUtf8(caption), IntRange(low, 9999))
            .writes(write::AsInteger{})
            .maxLength(kTextLength)
            .help(help)
            .tag(loop);
    };
    // A control-signal level, a whole per cent, written as the
    // single-precision value of the text.
    const auto level = [&](const Value& l) {
        tab.read(u.key(l.stem))
            .input(u.name(l.name), QString::fromUtf8(l.caption), DecimalRange(0, 100), Fixed(0))
            .writes(write::AsSingle{})
            .maxLength(kTextLength)
            .help(l.help)
            .tag(loop);
    };

    list("PIDINPUT", "cbPIDInput", "Источник сигнала:", LoopSources());
    list("WORKMODE", "cbWorkMode", "Режим работы:", Items({"СТОП", "АВТО", "РУЧНОЕ", "АВТОНАСТРОЙКА"}));
    real({"SETPOINT", "edSetPoint", "Уставка регулятора:", 241});
    real({"CURSETPOINT", "edCurSetPoint", "Оперативная уставка регулятора:", 246});
    real({"RAMP", "edRamp", "Скорость перехода на уставку, ед/мин:", 237});
    real({"PBAND", "edPBand", "Зона пропорциональности:", 245});
    whole("INTCOEFF", "edIntCoeff", "Время интегрирования, с:", 0, 245);
    whole("DIFFCOEFF", "edDiffCoeff", "Время дифференцирования, с:", 0, 245);
    list("PIDREVERSE", "cbPidReverse", "Характеристика регулирования:", Items({"Нагрев", "Охлаждение"}));
    whole("PWMPERIOD", "edPwmPeriod", "Период ШИМ:", 1, 239);
    level({"POWERMAX", "edPowerMax", "Максимальный уровень cигнала управления:", 241});
    level({"POWERMIN", "edPowerMin", "Минимальный уровень сигнала управления:", 242});
    level({"POWERALARM", "edPowerAlarm", "Аварийный уровень сигнала управления:", 242});
    real({"TUNINGCORRECTION", "edTuningCorrection", "Смещение уровня автонастройки:", 242});
}
