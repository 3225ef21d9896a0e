#pragma once
// What the pages of the single-channel PID instruments (the Tarkel-64
// meter-controller, the Brensa-440/441 modules) declare alike: the kinds of
// row they declare again and again (every list holds the register value as
// its position, every decimal entry takes a single-precision value against
// its bounds and is written as typed), the interface tab, the live values,
// the input's and outputs' settings, the functional alarm and the logger,
// and the regulator's, timers' and four comparators' rows, which only their
// lists' last items tell apart.

#include "core/page/DevicePage.h"

#include <functional>

namespace singlechannel {

// The instrument's scaled values and set points.
inline constexpr double kDecimalLow = -999.9;
inline constexpr double kDecimalHigh = 9999.9;
inline constexpr int kEntryLength = 14;

page::DisplayDecl Display(page::TabSheet& tab, const char* key, const char* name, const QString& label,
                          page::Format format, int help);
page::ChoiceDecl Choice(page::TabSheet& tab, const char* key, const char* name, const QString& label,
                        const QStringList& items, int help);
page::EntryDecl Decimal(page::TabSheet& tab, const char* key, const char* name, const QString& label, int help,
                        double low = kDecimalLow, double high = kDecimalHigh, int decimals = 3);
// Written as typed, or as the converted integer (007 goes as 7).
enum class Sent { AsTyped, AsInteger };
page::EntryDecl Integer(page::TabSheet& tab, const char* key, const char* name, const QString& label, int low, int high,
                        Sent sent, int help);

// The interface tab: the hint on Enter, the address, the rate, the format
// and the restart button (restartTip its tooltip).
void InterfaceRows(page::TabSheet& tab, const QString& restartTip);

// The analog input's four live values.
void AnalogValues(page::TabSheet& tab);
// The four discrete inputs' lamps (START/STOP, PAUSE, TIMER, PRESET) and
// beside each its virtual input's box, with the cold junction's temperature
// read between them. lit: whether an input's bit of DINPUTS shows it active;
// the first helpedFirst lamps carry the start input's help. boxesTagged: a
// box carries its bit as its Tag and follows the instrument even under the
// user's focus.
struct DiscreteInputs {
    std::function<std::function<bool(qint64)>(int bit)> lit;
    int helpedFirst;
    bool boxesTagged;
};
void DiscreteInputRows(page::TabSheet& tab, const DiscreteInputs& inputs);
// What the regulator works towards now: the active timer's time left, the
// current and the active set points and the deviation.
void RegulatorValues(page::TabSheet& tab);
// The current output's value in mA and in per cent, not read while the
// output is switched off.
void CurrentOutputValues(page::TabSheet& tab);

// The analog input's scale, filter, correction and square root, in the
// instrument's read order.
void InputScaleRows(page::TabSheet& tab);
// The discrete inputs' active levels.
void ActiveStates(page::TabSheet& tab);
// The current output's range, and its state in alarm.
void OutputType(page::TabSheet& tab);
void OutputAlarmState(page::TabSheet& tab);
// A heading and three lists for each of the first discrete outputs: its
// function, inversion and state in alarm.
void DiscreteOutputRows(page::TabSheet& tab, int outputs);

// The functional alarm's input-error timer and start blocking time.
void AlarmTimers(page::TabSheet& tab);
// The control loop's break diagnosis: its mode, time and zone.
void LoopDiagnosisRows(page::TabSheet& tab);
// The logger's extremes and the operating time, left alone while in use;
// the extremes' resets beside them (LoggerResets, once the rows stand).
void LoggerRows(page::TabSheet& tab);
void LoggerResets(page::TabSheet& tab);

// The regulator's rows in the instrument's read order, its work modes as
// the model lists them.
void RegulatorRows(page::TabSheet& tab, const QStringList& workModes);
// The start, hold and ready timers' rows, the ready timer's start modes as
// the model lists them.
void TimerRows(page::TabSheet& tab, const QStringList& readyStartModes);
// The four comparators, a heading and eight rows each; each control reads
// and writes its comparator's register and carries its number as its Tag.
void ComparatorRows(page::TabSheet& tab);

} // namespace singlechannel
